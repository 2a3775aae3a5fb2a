// A connection to a fresh archive, and short ways to ask it things.
#pragma once

#include "database/engine/driver.h"
#include "database/procedures.h"
#include "tests/support/test_database.h"

namespace orvane::test {

class DatabaseTest : public testing::TestWithParam<db::Engine> {
protected:
    void run(const QList<Sql>& statements)
    {
        for (const Sql& statement : statements)
            connection.execute(statement);
    }

    db::Parameters call(const QString& procedure, const db::Parameters& parameters)
    {
        return db::call(connection, procedure, parameters).outputs;
    }

    /// The rows as users would read them: "1|a 2|b".
    static QString shown(const RowPacket& packet)
    {
        QStringList rows;
        for (const Row& row : packet.rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells.append(displayText(cell));
            rows.append(cells.join('|'));
        }
        return rows.join(' ');
    }

    QString shown(const Sql& query) { return shown(connection.select(query)); }

    qint64 count(const QString& table) { return connection.value(Sql("select count(*) from " + table)).toLongLong(); }

    /// The message with which the work fails.
    static QString failureOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Error& failure) {
            return messageOf(failure);
        }
        return "(no failure)";
    }

    QString refusalOf(const Sql& statement)
    {
        const bool isQuery = statement.text().startsWith("select");
        return failureOf([&] { isQuery ? void(connection.select(statement)) : void(connection.execute(statement)); });
    }

    TestDatabase database{GetParam()};
    db::Connection connection{database.archive()};
};

} // namespace orvane::test
