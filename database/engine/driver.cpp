#include "database/engine/driver.h"

#include "database/engine/postgres_driver.h"
#include "database/engine/sqlite_driver.h"
#include "platform/base/turns.h"

#include <QDateTime>
#include <QDebug>

namespace orvane::db {
namespace {

constexpr std::pair<const char*, const char*> uniqueValues[] = {
    {"staff_loginname", "登录名"},        {"docdocm_docmno", "案卷号"}, {"docgroup_groupno", "组号"},
    {"doc_serialno", "流水号"},           {"docclass", "分类代码"},     {"dockeys", "主题词"},
    {"rightgroup_groupname", "权限组名"},
};

QString isoDate(QDate date)
{
    if (date.year() < 1 || date.year() > 9999)
        throw Error("日期超出了范围。");
    return date.toString(Qt::ISODate);
}

} // namespace

QList<Row> Driver::rows(const Sql& query)
{
    QList<Row> all;
    run(query, [&](const Row& row) { all.append(row); });
    return all;
}

QVariant Driver::value(const Sql& query)
{
    return rows(query).value(0).value(0);
}

QByteArray Driver::textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? "1" : "0";
    case QMetaType::QDate: return isoDate(value.toDate()).toUtf8();
    case QMetaType::QDateTime:
        return (isoDate(value.toDate()) + ' ' + value.toDateTime().time().toString(Qt::ISODate)).toUtf8();
    default: return value.toString().remove(QChar::Null).toUtf8(); // neither engine keeps text behind a NUL
    }
}

Error Driver::failure(const QString& reason)
{
    return Error("数据库操作失败：" + reason.simplified());
}

Error Driver::duplicateFailure(const QString& constraint)
{
    const QString name = constraint.toLower().replace('.', '_');
    for (const auto& [part, caption] : uniqueValues) {
        if (name.contains(part))
            return Error(QString("%1已存在。").arg(caption));
    }
    return Error("相同的名称或记录已存在。");
}

Error Driver::referenceFailure()
{
    return Error("所引用的记录不存在，或要删除的内容仍有使用。");
}

Error Driver::abortedFailure()
{
    return failure("事务已中止，修改没有保存。");
}

void Driver::begin()
{
    if (isInsideTransaction())
        runScript("savepoint nested");
    else
        beginWriting();
    ++depth_;
}

void Driver::commit()
{
    if (work() != Work::Sound)
        throw abortedFailure();
    if (depth_ > 1) {
        runScript("release savepoint nested");
    } else {
        const StepAside aside; // for the disk
        runScript("commit");
    }
    if (--depth_ == 0)
        endedWriting(true);
}

void Driver::rollBack() noexcept
{
    try {
        if (work() != Work::None)
            runScript(depth_ > 1 ? "rollback to savepoint nested; release savepoint nested" : "rollback");
    } catch (const std::exception& failure) {
        qWarning().noquote() << messageOf(failure); // the engine drops what was not committed
    }
    if (--depth_ == 0)
        endedWriting(false);
}

std::unique_ptr<Driver> openDriver(const ArchiveSettings& settings)
{
    if (settings.engine == Engine::SQLite)
        return std::make_unique<SqliteDriver>(settings.database);
    return std::make_unique<PostgresDriver>(settings);
}

} // namespace orvane::db
