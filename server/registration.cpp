#include "server/registration.h"

#include "database/stored_files.h"
#include "platform/base/text.h"
#include "server/photo_facts.h"

#include <QDate>

#include <future>

namespace orvane::server {
namespace {

struct Attachment {
    QString Property;
    QString PhotoFile;
    QString FileFormat;
    qint64 FileSize = 0;
    ImageFigures figures;
};

/// Empty when there are to be no previews.
QSize ReadPreviewParam(db::Connection& database)
{
    const RowPacket settings = database.select("select pImgW,pImgH,pGenNailImg from DocPreviewParam", 1);
    if (settings.rows.isEmpty() || !settings.value(0, u"pGenNailImg").toBool())
        return {};
    const QSize box(settings.value(0, u"pImgW").toInt(), settings.value(0, u"pImgH").toInt());
    return box.isEmpty() ? QSize() : box;
}

QString newPreviewName(db::Connection& database)
{
    const QString bareName = db::call(database, "GetFileName", {{"KeyName", "Image"}}).outputs.text(u"KeyName");
    return QDate::currentDate().toString(u"yyyyMM") + '\\' + bareName + ".jpg";
}

/// The photograph's own date, where its EXIF data hold one, in place of the client's, which is its file's.
qint64 newRecord(db::Connection& database, const db::Parameters& arguments, const std::optional<QDate>& taken)
{
    db::Parameters fields;
    for (const QString name : {"Title", "ClassCode", "QueryNo", "PicDate", "DocmNo", "GroupNo", "DocType", "StaffID"})
        fields.set(name, arguments.value(name));
    if (taken)
        fields.set("PicDate", taken->toString(Qt::ISODate));
    const qint64 docId = db::call(database, "DocUpLoadClient", fields).outputs.integer(u"DocID");
    if (docId <= 0)
        throw Error("无法建立档案记录。");
    return docId;
}

void saveAttachment(db::Connection& database, qint64 docId, const Attachment& attachment)
{
    db::call(database, "DocUpLoadClientAttrib",
             {{"DocID", docId},
              {"FileFormat", attachment.FileFormat},
              {"DataRate", attachment.figures.DataRate},
              {"PicSize", attachment.figures.PicSize},
              {"FileSize", attachment.FileSize},
              {"Property", attachment.Property},
              {"PhotoFile", attachment.PhotoFile},
              {"IsDefault", 1}});
}

void SavePhotoExif(db::Connection& database, qint64 docId, const imagemeta::ExifShowDoc& entries)
{
    for (const imagemeta::ExifEntry& entry : entries) {
        db::call(database, "PhotoExifInput",
                 {{"DocID", docId},
                  {"TagValue", entry.tag},
                  {"ItemName", entry.tagName},
                  {"ItemValue", entry.valueShow},
                  {"ShowOrd", entry.showOrd}});
    }
}

void SaveImgHis(db::Connection& database, qint64 docId, const imagemeta::ImgHisVector& histogram)
{
    for (int ord = 0; ord < std::ssize(histogram); ++ord) {
        const double share = decimalText(histogram[ord]).toDouble();
        database.execute(Sql("insert into ImgHis(DocID,Ord,His) values(?,?,?)", docId, ord, share));
    }
}

HeldFile holdUpload(FileStore& files, const QString& name, const QString& sizeText)
{
    std::optional<HeldFile> upload = files.hold(name);
    if (!upload)
        throw missingFile(name);
    if (sizeText != QString::number(upload->size())) {
        throw Error(QString("文件“%1”上传不完整：应有 %2 字节，服务器上有 %3 字节。")
                        .arg(name, sizeText.left(40), QString::number(upload->size())));
    }
    return std::move(*upload);
}

/// Asks the database, since a commit whose answer was lost may yet have happened.
void withdrawPreview(Session& session, FileStore& files, const QString& name)
{
    try {
        files.DeleFile(name);
    } catch (const Error& failure) {
        session.note(messageOf(failure));
    }
}

} // namespace

QString registerPhotograph(Session& session, FileStore& files, const db::Parameters& arguments)
{
    db::Connection& database = session.database();
    const QString storedName = arguments.text(u"DestFileName");
    const HeldFile upload = holdUpload(files, storedName, arguments.text(u"DestFileSize"));
    if (db::isFileNamed(database, storedName)) {
        // Asked again after a lost answer: the answer is the same, damage and all, for one who sees the record.
        if (const Rights* rights = session.access().rights())
            rights->checkFile(storedName);
        const auto turn = takeTurn(session.service().imageDecodings);
        return damageOf(upload.path());
    }
    files.refuseIfOthers(storedName, Session::FileUse::Name);
    session.nameFile(storedName);

    // The image is decoded while this thread waits for the disk.
    const QSize previewBox = ReadPreviewParam(database);
    std::future<PhotoFacts> examination = std::async(std::launch::async, [&, path = upload.path()] {
        const auto turn = takeTurn(session.service().imageDecodings);
        const Turns::Turn place(&session.service().computing);
        return examinePhotograph(path, previewBox);
    });
    // Also when this call fails: the decoding may wait for a place that this thread would otherwise hold.
    const auto waitAside = qScopeGuard([&] {
        if (examination.valid()) {
            const StepAside aside;
            examination.wait();
        }
    });
    upload.flush();
    const QString previewName = previewBox.isEmpty() ? QString() : newPreviewName(database);
    const PhotoFacts facts = [&] {
        const StepAside aside; // the decoding takes a place of its own
        return examination.get();
    }();

    auto withdrawal = qScopeGuard([&] { withdrawPreview(session, files, previewName); });
    std::optional<HeldFile> preview;
    if (!facts.preview.isEmpty()) {
        files.SaveToFile(previewName, facts.preview);
        preview = files.holdForRow(previewName);
        if (!preview || preview->size() != facts.preview.size())
            throw Error("无法保存预览图：保存目录必须同时是读取目录，且其中不能已有同名文件。");
    }

    db::Transaction transaction(database);
    const qint64 docId = newRecord(database, arguments, facts.taken);
    // Its author must see the record, as one that is saved in the entry window.
    if (const Rights* rights = session.access().rights())
        rights->checkRecord(docId);
    saveAttachment(database, docId, {"存档", storedName, arguments.text(u"DestFileExt"), upload.size(), facts.figures});
    SavePhotoExif(database, docId, facts.exif);
    if (!arguments.text(u"GroupNo").isEmpty())
        db::call(database, "DocGroupNumUpd", {{"GroupNo", arguments.text(u"GroupNo")}});
    if (preview)
        saveAttachment(database, docId, {"预览", previewName, "jpg", preview->size(), facts.previewFigures});
    if (facts.histogram)
        SaveImgHis(database, docId, *facts.histogram);
    transaction.commit();
    withdrawal.dismiss();
    return facts.damage;
}

} // namespace orvane::server
