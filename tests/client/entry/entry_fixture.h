// The entry windows of records, volumes and groups, opened from the main window.
#pragma once

#include "client/core/common/globals.h"
#include "platform/widgets/form.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {

class EntryTest : public ClientTest {
protected:
    using ClientTest::ClientTest;
    ~EntryTest() override { client::MustInput = false; }

    /// The open window of that name. Throws when there is none.
    static Form& window(const QString& name)
    {
        Form* form = findForm(name);
        if (!form)
            throw Error("no window " + name);
        return *form;
    }
    static bool isOpen(const QString& name)
    {
        settle();
        return findForm(name) != nullptr;
    }

    /// The log of status changes, oldest first.
    QList<QStringList> statusLog()
    {
        QList<QStringList> rows;
        for (const Row& row : server.select("select DocID,PrevStatus,NextStatus from DocStatusChg order by ID").rows)
            rows.append({row[0].toString(), row[1].toString(), row[2].toString()});
        return rows;
    }
};

} // namespace orvane::test
