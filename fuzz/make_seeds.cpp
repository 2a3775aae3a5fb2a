// Usage: make_seeds FOLDER SAMPLE_TEMPLATE
// Writes the first inputs of each target into FOLDER/TARGET: small files of the kinds that the tests make.

#include "platform/base/files.h"
#include "platform/printing/report/template_file.h"
#include "platform/rpc/frames.h"
#include "tests/imagemeta/exif_bytes.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>

namespace {

using namespace orvane;
using test::directory;
using test::Field;
using test::jpegWith;

void write(const QString& folder, const QString& target, const QList<QByteArray>& seeds)
{
    const QString place = ensureFolder(folder + '/' + target);
    for (qsizetype i = 0; i < seeds.size(); ++i)
        replaceFile(QString("%1/seed-%2").arg(place).arg(i), seeds[i]);
}

QList<QByteArray> jpegs()
{
    constexpr quint16 ascii = 2, shortType = 3, rational = 5;
    const QByteArray make = "Acme\0";
    // The main directory, a sub-directory of the photograph's settings at 44, and a GPS directory after it.
    const QByteArray main =
        directory({{0x010f, ascii, 4, 0x656d6341}, {0x0112, shortType, 1, 1}, {34665, 4, 1, 44}, {34853, 4, 1, 62}});
    const QByteArray photo = directory({{0x829d, rational, 1, 80}});
    const QByteArray gps = directory({{0x0001, ascii, 2, 'N'}, {0x0002, rational, 3, 80}});
    const QByteArray values = QByteArray::fromHex("1c000000 0a000000 1e000000 01000000 00000000 01000000");
    return {jpegWith(main + photo + gps + values), jpegWith(directory({{0x010f, ascii, 5, 26}}) + make),
            QByteArray::fromHex("ffd8ffd9")};
}

QList<QByteArray> frames()
{
    const auto content = [](const QByteArray& frame) { return frame.mid(4); };
    return {content(rpc::frameOf(rpc::Call{"UserLogin", {"admin", "secret", "host"}})),
            content(rpc::frameOf(rpc::Call{"SaveToFile", {"202601\\a.jpg", QByteArray(40, 'x')}})),
            content(rpc::frameOf(rpc::Answer{{1, 2.5, "文本", QVariant(), QVariantList{true, QDate(2026, 1, 2)}}})),
            content(rpc::frameOf(rpc::Answer{.failure = "拒绝"}))};
}

QList<QByteArray> statements()
{
    return {"select distinct top 5 ID,Title t from Doc d where ClassCode like '01%' and ID in (?) order by t desc",
            "select count(*) num,max(cast(substring(QueryNo,4,18) as int)) from Doc where ClassCode=? group by "
            "ClassCode",
            "select DocID from DocInpt where not exists (select ID from DocStatus s where s.ID=DocInpt.StatusID) and "
            "DateDiff(day,?,PicDate)>=0 and left(ClassCode,2)<>'01' or Title is not null",
            "insert into Doc(ID,Title,ClassCode) values (?,?,null)",
            "update Doc set Title=?,PicDate=getdate() where ID=?",
            "delete from DocAttrib where DocID in (select ID from Doc where ClassCode=?)"};
}

QList<QByteArray> templates(const QString& sample)
{
    const QString path = QDir::temp().filePath("seed.rtm");
    printing::saveTemplate(printing::ReportTemplate(), path);
    return {readFile(path), readFile(sample)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc != 3)
        qFatal("Usage: make_seeds FOLDER SAMPLE_TEMPLATE");
    const QString folder = QString::fromLocal8Bit(argv[1]);
    write(folder, "exif", jpegs());
    write(folder, "frame", frames());
    write(folder, "dialect", statements());
    write(folder, "template", templates(QString::fromLocal8Bit(argv[2])));
    return 0;
}
