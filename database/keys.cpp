#include "database/keys.h"

#include "database/schema/catalogue.h"

namespace orvane::db {
namespace {

qint64 draw(Driver& driver, const QString& counter, const Sql& lowest)
{
    return driver
        .value(Sql("insert into KeyCounter(Name,LastKey) values(?,", counter) + lowest
               + ") on conflict(Name) do update set LastKey=case when KeyCounter.LastKey<excluded.LastKey"
                 " then excluded.LastKey else KeyCounter.LastKey+1 end returning LastKey")
        .toLongLong();
}

} // namespace

qint64 drawKey(Driver& driver, const QString& table)
{
    const Relation& relation = relationNamed(table);
    if (!relation.drawsKeys)
        throw Error(QString("表“%1”不使用编号。").arg(relation.name));
    return draw(driver, relation.name, Sql("coalesce((select max(ID) from " + relation.name + "),0)+1"));
}

qint64 drawNumber(Driver& driver, const QString& counter)
{
    return draw(driver, '#' + counter, "1");
}

} // namespace orvane::db
