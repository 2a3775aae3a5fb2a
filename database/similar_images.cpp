#include "database/similar_images.h"

#include "database/connection.h"
#include "database/engine/driver.h"

#include <cmath>

namespace orvane::db {
namespace {

enum DocIDType { ListOfKeys = 1, RangeOfKeys = 2 };

QVariantList numbersIn(const QString& text, QChar separator, FieldType type)
{
    QVariantList numbers;
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        if (const QVariant number = converted(part, type); !number.isNull())
            numbers.append(number);
    }
    return numbers;
}

} // namespace

SimilarImageQuery similarImageQuery(const Parameters& in)
{
    SimilarImageQuery query{.staffId = in.integer(u"StaffID")};
    const QVariantList sample = numbersIn(in.text(u"His"), ' ', FieldType::Decimal);
    if (sample.size() != histogramSize)
        throw Error("相似图检索的直方图不正确。");
    for (int index = 0; index < histogramSize; ++index) {
        query.sample[index] = sample[index].toDouble();
        if (!std::isfinite(query.sample[index]))
            throw Error("相似图检索的直方图不正确。");
    }

    const QVariantList keys = numbersIn(in.text(u"DocIDs"), ',', FieldType::Integer);
    const qint64 type = in.integer(u"DocIDType");
    if (type != ListOfKeys && (type != RangeOfKeys || keys.size() != 2))
        throw Error("相似图检索的记录范围不正确。");
    if (type == RangeOfKeys) {
        query.records = {.isRange = true, .first = keys[0].toLongLong(), .last = keys[1].toLongLong()};
    } else {
        for (const QVariant& key : keys)
            query.records.keys.append(key.toLongLong());
    }
    return query;
}

double distanceOf(const QList<HistogramRow>& rows, const ColourShares& sample)
{
    double sum = 0;
    for (const HistogramRow& row : rows)
        sum += std::abs(row.his - sample[std::clamp<qint64>(row.ord, 0, histogramSize - 1)]);
    return sum;
}

void storeDistances(Driver& driver, qint64 staffId, const QList<Closeness>& closest)
{
    if (closest.isEmpty())
        return;
    // In one statement, which joins Doc since a record may have gone meanwhile. A list of values, as the engines plan
    // it at once, where a union of as many selects took longer to plan than to run.
    QStringList found;
    QVariantList values{staffId};
    for (const Closeness& record : closest) {
        found << "(?,?)";
        values << record.docId << record.distance;
    }
    driver.run(Sql::withValues("insert into ImgDis(StaffID,DocID,fDis) select ?,d.ID,f.column2 from Doc d join (values "
                                   + found.join(',')
                                   + ") f on d.ID=f.column1 where true"
                                     " on conflict(StaffID,DocID) do update set fDis=excluded.fDis",
                               values));
}

} // namespace orvane::db
