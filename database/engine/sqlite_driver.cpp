#include "database/engine/sqlite_driver.h"

#include "platform/base/files.h"
#include "platform/base/turns.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace orvane::db {
namespace {

constexpr int stepsBetweenClockChecks = 100'000;
/// Far more than the texts that the dialect writes for one link's work, and far less memory than its page cache.
constexpr int mostPreparedStatements = 200;

/// Before the library starts. Counting memory would make every allocation of every link take one lock of the whole
/// process; nothing here reads the counts.
const bool isLibraryConfigured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
}();

bool isWholeNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool;
}

QVariant cell(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }
}

/// number_in(text): the number that the text's digits spell; Null for any other text.
void numberIn(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* characters = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    std::string_view text = characters ? characters : "";
    while (text.starts_with(' '))
        text.remove_prefix(1);
    while (text.ends_with(' '))
        text.remove_suffix(1);
    const auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    if (!text.empty() && text.size() <= 18 && std::ranges::all_of(text, isDigit))
        sqlite3_result_int64(context, sqlite3_value_int64(arguments[0]));
}

/// holds_any(word, text...): whether any of the texts holds the word as it stands, as instr finds it; Null for no word.
/// One call in place of a test of each column spares the engine most of its steps for each row.
void holdsAny(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    const void* word = sqlite3_value_text(arguments[0]);
    if (!word) {
        sqlite3_result_null(context);
        return;
    }
    const auto wordBytes = std::size_t(sqlite3_value_bytes(arguments[0]));
    for (int index = 1; index < count; ++index) {
        const void* text = sqlite3_value_text(arguments[index]);
        if (text && memmem(text, std::size_t(sqlite3_value_bytes(arguments[index])), word, wordBytes)) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

void actingUser(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int64(context, *static_cast<const qint64*>(sqlite3_user_data(context)));
}

int hasExpired(void* deadline)
{
    return static_cast<const QDeadlineTimer*>(deadline)->hasExpired();
}

/// Waits for the lock that another link holds, a little longer each time, and without a place at the cores. Zero once
/// the time limit has passed.
int waitWhileBusy(void*, int tries)
{
    using namespace std::chrono_literals;
    constexpr std::chrono::milliseconds pauses[] = {1ms,  2ms,  5ms,  10ms, 15ms, 20ms,
                                                    25ms, 25ms, 25ms, 50ms, 50ms, 100ms};
    constexpr auto last = std::size(pauses) - 1;
    std::chrono::milliseconds waited = 0ms;
    for (std::size_t step = 0; step < std::min<std::size_t>(tries, last); ++step)
        waited += pauses[step];
    if (std::size_t(tries) > last)
        waited += (tries - last) * pauses[last];
    const auto pause = std::min(pauses[std::min<std::size_t>(tries, last)], Driver::timeLimit - waited);
    if (pause <= 0ms)
        return 0;
    const StepAside aside;
    std::this_thread::sleep_for(pause);
    return 1;
}

} // namespace

void SqliteDriver::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

/// A prepared statement with its values, taken from the cache or prepared, for one run; it goes back reset and
/// without its values.
class SqliteDriver::Borrowed {
public:
    Borrowed(SqliteDriver& driver, const Sql& statement)
        : driver_(driver)
        , text_(statement.text().toUtf8())
    {
        driver.refuseIfAborted();
        driver.deadline_.setRemainingTime(timeLimit);
        if (const auto cached = driver.prepared_.find(text_); cached != driver.prepared_.end()) {
            statement_ = std::move(cached->second);
            driver.prepared_.erase(cached);
        } else {
            statement_ = driver.prepare(text_);
        }
        for (int index = 0; index < statement.values().size(); ++index)
            driver.bind(statement_.get(), index + 1, statement.values()[index]);
    }
    ~Borrowed()
    {
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
        if (driver_.prepared_.size() >= mostPreparedStatements)
            driver_.prepared_.clear();
        driver_.prepared_.insert_or_assign(text_, std::move(statement_));
    }
    Q_DISABLE_COPY_MOVE(Borrowed)

    sqlite3_stmt* get() const { return statement_.get(); }

private:
    SqliteDriver& driver_;
    const QByteArray text_;
    Prepared statement_;
};

void SqliteDriver::createDatabase(const QString& file)
{
    ensureFolder(QFileInfo(file).absolutePath());
    QFile empty(file);
    if (!empty.open(QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner) && !empty.exists())
        throw Error(QString("无法创建数据库文件“%1”：%2").arg(file, empty.errorString()));
}

SqliteDriver::SqliteDriver(const QString& file)
    : link_(nullptr, sqlite3_close_v2)
{
    if (!isLibraryConfigured)
        throw Error("SQLite无法初始化。");
    sqlite3* link = nullptr;
    const int outcome = sqlite3_open_v2(file.toUtf8(), &link, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    link_.reset(link);
    if (outcome != SQLITE_OK)
        throw Error(QString("无法打开数据库文件“%1”：%2").arg(file, sqlite3_errstr(outcome)));

    sqlite3_busy_handler(link, waitWhileBusy, nullptr);
    sqlite3_progress_handler(link, stepsBetweenClockChecks, hasExpired, &deadline_);
    addFunctions();
    runScript("pragma journal_mode=wal; pragma synchronous=full; pragma foreign_keys=on; pragma cache_size=-16384");
}

void SqliteDriver::addFunctions()
{
    constexpr int harmless = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    check(sqlite3_create_function(link_.get(), "acting_user", 0, harmless, &actingUser_, actingUser, nullptr, nullptr));
    check(sqlite3_create_function(link_.get(), "number_in", 1, harmless, nullptr, numberIn, nullptr, nullptr));
    check(sqlite3_create_function(link_.get(), "holds_any", -1, harmless | SQLITE_DETERMINISTIC, nullptr, holdsAny,
                                  nullptr, nullptr));
}

qint64 SqliteDriver::run(const Sql& statement, const RowSink& sink)
{
    const Borrowed prepared(*this, statement);
    Row row(sqlite3_column_count(prepared.get()));
    int outcome = 0;
    while ((outcome = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (int column = 0; column < row.size(); ++column)
            row[column] = cell(prepared.get(), column);
        if (sink)
            sink(row);
    }
    check(outcome);
    return sqlite3_stmt_readonly(prepared.get()) ? 0 : sqlite3_changes64(link_.get());
}

QList<qint64> SqliteDriver::keys(const Sql& query)
{
    const Borrowed prepared(*this, query);
    QList<qint64> keys;
    int outcome = 0;
    while ((outcome = sqlite3_step(prepared.get())) == SQLITE_ROW)
        keys.append(sqlite3_column_int64(prepared.get(), 0));
    check(outcome);
    return keys;
}

void SqliteDriver::runScript(const QString& script)
{
    refuseIfAborted();
    deadline_ = QDeadlineTimer::Forever;
    check(sqlite3_exec(link_.get(), script.toUtf8(), nullptr, nullptr, nullptr));
}

bool SqliteDriver::hasTable(const QString& name)
{
    return value(Sql("select count(*) from sqlite_schema where name=?", name)).toBool();
}

const Spelling& SqliteDriver::spelling() const
{
    static constexpr Spelling words{.like = "%1 like ?",
                                    .holds = "instr(%1, ?) > 0",
                                    .isIn = "%1 in (select value from json_each(?))",
                                    .sortedLast = "+%1",
                                    .holdsAny = "holds_any(?, %1)"};
    return words;
}

QList<SqliteDriver::ResultColumn> SqliteDriver::describe(const QString& query)
{
    const Prepared prepared = prepare(query.toUtf8());
    QList<ResultColumn> columns;
    for (int index = 0; index < sqlite3_column_count(prepared.get()); ++index) {
        columns.append({sqlite3_column_name(prepared.get(), index), sqlite3_column_table_name(prepared.get(), index),
                        sqlite3_column_origin_name(prepared.get(), index)});
    }
    return columns;
}

void SqliteDriver::beginWriting()
{
    runScript("begin immediate");
}

Driver::Work SqliteDriver::work() const
{
    return sqlite3_get_autocommit(link_.get()) ? Work::None : Work::Sound;
}

SqliteDriver::Prepared SqliteDriver::prepare(const QByteArray& text)
{
    sqlite3_stmt* statement = nullptr;
    const int outcome = sqlite3_prepare_v3(link_.get(), text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                           &statement, nullptr);
    Prepared prepared(statement);
    check(outcome);
    return prepared;
}

void SqliteDriver::bind(sqlite3_stmt* statement, int position, const QVariant& value)
{
    const auto bindText = [&](const QByteArray& text) {
        check(sqlite3_bind_text64(statement, position, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    };
    if (value.isNull()) {
        check(sqlite3_bind_null(statement, position));
    } else if (isWholeNumber(value)) {
        check(sqlite3_bind_int64(statement, position, value.toLongLong()));
    } else if (value.typeId() == QMetaType::Double) {
        check(sqlite3_bind_double(statement, position, value.toDouble()));
    } else if (value.typeId() == QMetaType::QVariantList) {
        QJsonArray elements;
        for (const QVariant& element : value.toList()) {
            const bool isNumber = isWholeNumber(element) || element.typeId() == QMetaType::Double;
            elements.append(isNumber ? QJsonValue::fromVariant(element) : QString::fromUtf8(textOf(element)));
        }
        bindText(QJsonDocument(elements).toJson(QJsonDocument::Compact));
    } else {
        bindText(textOf(value));
    }
}

/// A full disk makes the engine roll back by itself. What followed would then commit statement by statement.
void SqliteDriver::refuseIfAborted() const
{
    if (isInsideTransaction() && work() == Work::None)
        throw abortedFailure();
}

void SqliteDriver::check(int outcome) const
{
    if (outcome == SQLITE_OK || outcome == SQLITE_DONE)
        return;
    const QString reason = sqlite3_errmsg(link_.get());
    switch (sqlite3_extended_errcode(link_.get())) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: throw duplicateFailure(reason);
    case SQLITE_CONSTRAINT_FOREIGNKEY: throw referenceFailure();
    default: throw failure(reason);
    }
}

} // namespace orvane::db
