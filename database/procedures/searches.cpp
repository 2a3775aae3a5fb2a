// Procedures that look through the archive: key words, statistics and similar images.

#include "database/procedures/bodies.h"

#include "database/dialect/parser.h"
#include "database/dialect/resolver.h"
#include "database/dialect/writer.h"
#include "database/similar_images.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvane::db {
namespace {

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

/// The sample's value for a row's `Ord`, found by halving.
Sql sampleValue(const ColourShares& sample, qsizetype first, qsizetype end)
{
    if (end - first == 1)
        return Sql("?", sample[first]);
    const qsizetype middle = (first + end) / 2;
    return Sql(QString("case when Ord<%1 then ").arg(middle)) + sampleValue(sample, first, middle) + " else "
           + sampleValue(sample, middle, end) + " end";
}

/// The histogram rows to compare, in the engine's SQL.
Sql comparedRows(const Call& call, const ComparedRecords& records)
{
    const Sql chosen = records.isRange ? Sql("DocID>=? and DocID<=?", records.first, records.last)
                                       : isIn("DocID", QVariantList(records.keys.begin(), records.keys.end()));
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

// The server ranks from its colour index instead, with the same result.
ProcedureResult ImgRetrieval(const Call& call)
{
    const SimilarImageQuery query = similarImageQuery(call.in);
    Driver& driver = call.connection.driver();
    QList<Closeness> closest;
    driver.run(
        "select DocID,sum(abs(His-" + sampleValue(query.sample, 0, histogramSize) + ")) from ("
            + comparedRows(call, query.records)
            + Sql(") as compared group by DocID having count(*)=? order by 2,1 limit ?", histogramSize, closestKept),
        [&](const Row& row) {
            closest.append({row[0].toLongLong(), row[1].toDouble()});
        });
    storeDistances(driver, query.staffId, closest);
    return {};
}

} // namespace orvane::db
