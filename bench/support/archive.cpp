#include "bench/support/archive.h"

#include "client/core/common/globals.h"
#include "database/engine/driver.h"
#include "tests/support/photos.h"

#include <malloc.h>

namespace orvane::bench {

namespace {

/// Drops the indexes that the query lists by name and definition, and gives their definitions to make them again.
QStringList dropIndexes(db::Driver& engine, const Sql& listed)
{
    QStringList definitions;
    for (const Row& index : engine.rows(listed)) {
        engine.runScript("drop index " + index[0].toString());
        definitions << index[1].toString();
    }
    return definitions;
}

/// Straight into the database file, in one statement, with the indexes of the records made again afterwards, and
/// with a cache that holds them meanwhile: seconds, where a million saves would take an hour.
void generateInSqlite(db::Driver& engine, int size, qint64 archived)
{
    const QVariant cache = engine.value("pragma cache_size");
    const QStringList indexes = dropIndexes(engine, "select name, sql from sqlite_schema where type='index' and "
                                                    "tbl_name='Doc' and sql is not null");
    engine.runScript("pragma cache_size=-1000000");
    engine.runScript(QString(R"(
        insert into Doc(ID, SerialNo, ClassCode, QueryNo, Title, StatusID, PicMan, PicDate, PicPlace, People, KeyWords,
                        Content)
        with recursive n(i) as (select 1 union all select i + 1 from n where i < %1),
             classed(i, code) as (
                 select i, case when i % 10 = 5 then '02' when i % 100 = 7 then '03' else '01' end from n)
        select i, i, code, code || '-' || printf('%07d', (i * 7919) % %1), '第' || i || '张照片：长城、故宫与颐和园',
               %2, '摄影者' || (i % 97), date('1990-01-01', '+' || (i % 12000) || ' days'), '北京市' || (i % 301),
               '张三、李四', '风景 建筑', '一段内容简介，写着拍摄的经过与照片上的人物。'
        from classed)")
                         .arg(size)
                         .arg(archived));
    engine.runScript(indexes.join(';'));
    engine.runScript("pragma cache_size=" + cache.toString());
}

/// The same rows in PostgreSQL's words.
void generateInPostgres(db::Driver& engine, int size, qint64 archived)
{
    const QStringList indexes = dropIndexes(engine, "select indexname, indexdef from pg_indexes where tablename='doc' "
                                                    "and indexname not like '%pkey'");
    engine.runScript("set statement_timeout=0");
    engine.runScript(QString(R"(
        insert into Doc(ID, SerialNo, ClassCode, QueryNo, Title, StatusID, PicMan, PicDate, PicPlace, People, KeyWords,
                        Content)
        select i, i, code, code || '-' || lpad(((i * 7919) % %1)::text, 7, '0'), '第' || i || '张照片：长城、故宫与颐和园',
               %2, '摄影者' || (i % 97), date '1990-01-01' + cast(i % 12000 as integer), '北京市' || (i % 301),
               '张三、李四', '风景 建筑', '一段内容简介，写着拍摄的经过与照片上的人物。'
        from (select i, case when i % 10 = 5 then '02' when i % 100 = 7 then '03' else '01' end code
              from generate_series(cast(1 as bigint), %1) i) classed)")
                         .arg(size)
                         .arg(archived));
    engine.runScript(indexes.join(';'));
    engine.runScript("analyze; reset statement_timeout");
}

} // namespace

void generateArchive(db::Driver& engine, int size, db::Engine kind)
{
    const qint64 archived =
        engine.value(Sql("select ID from DocStatus where Name=?", client::ArchivedStatus)).toLongLong();
    if (kind == db::Engine::SQLite)
        generateInSqlite(engine, size, archived);
    else
        generateInPostgres(engine, size, archived);
    malloc_trim(0); // what the cache held is not the client's
}

QByteArrayList cameraPhotographs(int count)
{
    QByteArrayList all;
    for (int i = 0; i < count; ++i) {
        const test::Photo photo{.size = {1024 + 16 * i, 768 + 12 * i}, .exif = test::cameraExif()};
        all << test::photoBytes(imaging::FileType::Jpeg, photo);
    }
    return all;
}

} // namespace orvane::bench
