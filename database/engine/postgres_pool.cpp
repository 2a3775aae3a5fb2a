#include "database/engine/postgres_pool.h"

#include "database/engine/driver.h"
#include "platform/base/turns.h"

#include <libpq-fe.h>

#include <algorithm>

namespace orvane::db {
namespace {

/// A server that went away has left its farewell and then the end of the stream.
bool isAlive(pg_conn* connection)
{
    return PQconsumeInput(connection) && PQconsumeInput(connection) && PQstatus(connection) == CONNECTION_OK
           && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

} // namespace

PostgresPool::Link::Link(pg_conn* connection)
    : connection(connection)
{
}

PostgresPool::Link::~Link()
{
    PQfinish(connection);
}

PostgresPool::PostgresPool(ArchiveSettings settings)
    : settings_(std::move(settings))
    , most_(std::max(1, settings_.connections))
{
}

std::unique_ptr<PostgresPool::Link> PostgresPool::take(qint64 actingUser, std::chrono::milliseconds wait)
{
    std::unique_ptr<Link> link;
    {
        std::unique_lock lock(mutex_);
        const auto isAvailable = [&] { return !idle_.empty() || open_ < most_; };
        if (!isAvailable()) {
            const StepAside aside;
            if (!returned_.wait_for(lock, wait, isAvailable))
                return nullptr;
        }
        if (idle_.empty()) {
            ++open_;
        } else {
            auto chosen = std::ranges::find(idle_, actingUser, [](const auto& idle) { return idle->actingUser; });
            if (chosen == idle_.end())
                chosen = idle_.end() - 1; // the one used last, whose pages are the warmest
            link = std::move(*chosen);
            idle_.erase(chosen);
        }
    }
    if (link && isAlive(link->connection))
        return link;
    link.reset(); // a lost one is made again, in its place
    try {
        return connect();
    } catch (...) {
        const std::lock_guard lock(mutex_);
        --open_;
        returned_.notify_one();
        throw;
    }
}

bool PostgresPool::takeWritersTurn(std::chrono::milliseconds wait)
{
    if (writing_.try_lock())
        return true;
    const StepAside aside;
    return writing_.try_lock_for(wait);
}

void PostgresPool::giveBack(std::unique_ptr<Link> link) noexcept
{
    const bool reusable =
        PQstatus(link->connection) == CONNECTION_OK && PQtransactionStatus(link->connection) == PQTRANS_IDLE;
    if (!reusable)
        link.reset();
    const std::lock_guard lock(mutex_);
    if (link)
        idle_.push_back(std::move(link));
    else
        --open_;
    returned_.notify_one();
}

std::unique_ptr<PostgresPool::Link> PostgresPool::connect() const
{
    const QByteArray host = settings_.host.toUtf8();
    const QByteArray port = settings_.port > 0 ? QByteArray::number(settings_.port) : QByteArray();
    const QByteArray database = settings_.database.toUtf8();
    const QByteArray user = settings_.user.toUtf8();
    const QByteArray password = settings_.password.toUtf8();
    // A server that dies inside a transaction must not keep the others from writing for ever. Byte strings come in the
    // hexadecimal form that the driver reads, whatever the database's own setting.
    const QByteArray options = "-c datestyle=ISO -c standard_conforming_strings=on -c client_min_messages=error "
                               "-c bytea_output=hex "
                               "-c jit=off -c idle_in_transaction_session_timeout=10min -c statement_timeout="
                               + QByteArray::number(qint64(Driver::timeLimit.count()));
    const char* const keys[] = {
        "host", "port", "dbname", "user", "password", "options", "client_encoding", "connect_timeout", nullptr};
    const char* const values[] = {host, port, database, user, password, options, "UTF8", "10", nullptr};

    auto link = std::make_unique<Link>(PQconnectdbParams(keys, values, false));
    if (PQstatus(link->connection) != CONNECTION_OK)
        throw Error("无法连接数据库：" + QString(PQerrorMessage(link->connection)).simplified());
    PQsetNoticeProcessor(
        link->connection, [](void*, const char*) {}, nullptr);
    return link;
}

} // namespace orvane::db
