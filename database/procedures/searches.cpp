// Procedures that look through the archive: key words, statistics and similar images.

#include "database/procedures/bodies.h"

#include "database/dialect/parser.h"
#include "database/dialect/resolver.h"
#include "database/dialect/writer.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvane::db {
namespace {

constexpr qsizetype histogramSize = 14;
constexpr qint64 closestKept = 100; ///< the most that the search window shows

enum DocIDType { ListOfKeys = 1, RangeOfKeys = 2 };

struct StatisticsItem {
    QStringView name;
    const char* shown;
    const char* grouped;
};

constexpr StatisticsItem statisticsItems[] = {
    {u"分类号", "ClassCode 分类号,ClassName 分类名", "ClassCode,ClassName"},
    {u"密级", "SecretName 密级", "SecretID,SecretName"},
    {u"保管期限", "PeriodName 保管期限", "PeriodID,PeriodName"},
    {u"载体形态", "MediaShape 载体形态", "MediaShape"},
};

QVariantList numbersIn(const QString& text, QChar separator, FieldType type)
{
    QVariantList numbers;
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        if (const QVariant number = converted(part, type); !number.isNull())
            numbers.append(number);
    }
    return numbers;
}

/// The sample's value for a row's `Ord`, found by halving.
Sql sampleValue(const QVariantList& sample, qsizetype first, qsizetype end)
{
    if (end - first == 1)
        return Sql("?", sample[first]);
    const qsizetype middle = (first + end) / 2;
    return Sql(QString("case when Ord<%1 then ").arg(middle)) + sampleValue(sample, first, middle) + " else "
           + sampleValue(sample, middle, end) + " end";
}

/// The histogram rows to compare, in the engine's SQL.
Sql comparedRows(const Call& call)
{
    const QVariantList keys = numbersIn(call.in.text(u"DocIDs"), ',', FieldType::Integer);
    const qint64 type = call.in.integer(u"DocIDType");
    if (type != ListOfKeys && (type != RangeOfKeys || keys.size() != 2))
        throw Error("相似图检索的记录范围不正确。");
    const Sql chosen = type == ListOfKeys ? isIn("DocID", keys) : Sql("DocID>=? and DocID<=?", keys[0], keys[1]);
    const Statement rows = resolve(parseStatement("select DocID,Ord,His from ImgHis" + where(chosen)), call.guard);
    return writeSubSelect(rows.query, call.connection.driver().spelling());
}

} // namespace

ProcedureResult GetKeyWords(const Call& call)
{
    const QString title = call.in.text(u"Title");
    QList<std::pair<qsizetype, QString>> found;
    for (const Row& row : call.connection.select("select Name from DocKeys").rows) {
        const QString word = row.first().toString().trimmed();
        if (const qsizetype position = title.indexOf(word, 0, Qt::CaseInsensitive); position >= 0 && !word.isEmpty())
            found.append({position, word});
    }
    std::ranges::sort(found);

    QStringList words;
    for (const auto& [position, word] : found)
        words.append(word);
    return {{{"KeyWords", words.join(' ')}}};
}

ProcedureResult InstKeyWords(const Call& call)
{
    static const QRegularExpression separators("[\\s,\u3000，、]");
    for (const QString& word : call.in.text(u"KeyWords").split(separators, Qt::SkipEmptyParts)) {
        if (!call.connection.value(Sql("select count(*) from DocKeys where Name=?", word)).toBool())
            call.connection.execute(Sql("insert into DocKeys(Name) values(?)", word));
    }
    return {};
}

ProcedureResult PhotoStatic(const Call& call)
{
    const QString name = call.in.text(u"sField");
    const auto* item = std::ranges::find(statisticsItems, QStringView(name), &StatisticsItem::name);
    if (item == std::end(statisticsItems))
        throw Error(QString("不能按“%1”统计。").arg(name.left(60)));

    const QString query = "select %1,count(*) 数目 from DocInpt where DocType=?"
                          " and DateDiff(day,?,ArchivesDate)>=0 and DateDiff(day,?,ArchivesDate)<=0 group by %2";
    const Sql counted(query.arg(item->shown, item->grouped), call.in.text(u"DocType"), call.in.value(u"FromDate"),
                      call.in.value(u"EndDate"));
    return {.rows = call.connection.select(counted, Connection::allRows, call.guard)};
}

ProcedureResult ImgRetrieval(const Call& call)
{
    const QVariantList sample = numbersIn(call.in.text(u"His"), ' ', FieldType::Decimal);
    if (sample.size() != histogramSize)
        throw Error("相似图检索的直方图不正确。");

    Driver& driver = call.connection.driver();
    const QList<Row> closest = driver.rows(
        "select DocID,sum(abs(His-" + sampleValue(sample, 0, histogramSize) + ")) from (" + comparedRows(call)
        + Sql(") as compared group by DocID having count(*)=? order by 2,1 limit ?", histogramSize, closestKept));

    Transaction transaction(driver);
    for (const Row& row : closest) { // from Doc, since a record may have gone meanwhile
        driver.run(Sql("insert into ImgDis(StaffID,DocID,fDis) select ?,ID,? from Doc where ID=?"
                       " on conflict(StaffID,DocID) do update set fDis=excluded.fDis",
                       call.in.integer(u"StaffID"), row[1], row[0]));
    }
    transaction.commit();
    return {};
}

} // namespace orvane::db
