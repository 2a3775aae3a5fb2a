#include "client/archive/records/status_rule.h"

#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/commands.h"

namespace orvane::client {
namespace {

struct StatusFields {
    const QString& status;
    const char* staffId;
    const char* name;
    const char* date;
};

const StatusFields statusFields[] = {
    {ArchivedStatus, "ArchivesStaffID", "ArchivesName", "ArchivesDate"},
    {ProcessedStatus, "DealStaffID", "DealName", "DealDate"},
};

/// Lives as long as its dataset, as its child, and logs the noted changes that reach the server.
class StatusChangeLog : public QObject {
public:
    explicit StatusChangeLog(ClientDataSet& records)
        : QObject(&records)
    {
        setObjectName(name);
        records.afterApply.connect(this, [this](const QList<AppliedChange>& applied) { logStored(applied); });
        connect(&records, &ClientDataSet::reset, this, [this] { noted_.clear(); });
        records.afterCancel.connect(this, [this](const QList<RowId>& rows) {
            for (const RowId row : rows)
                noted_.remove(row); // a later save of the same status by other means is not the user's choice
        });
    }

    static constexpr const char* name = "StatusChangeLog";

    void note(RowId row, const QString& status) { noted_.insert(row, status); }

private:
    void logStored(const QList<AppliedChange>& applied)
    {
        for (const AppliedChange& change : applied) {
            const RowId row = change.before.id() != noRow ? change.before.id() : change.after.id();
            const std::optional<QString> noted = noted_.contains(row) ? std::optional(noted_.take(row)) : std::nullopt;
            const QString before = change.before.text("StatusName");
            const QString after = change.after.text("StatusName");
            // A change that was discarded, and then made again by other means, is not the user's.
            if (!noted || change.kind != UpdateKind::Modify || before == after || after != *noted)
                continue;
            // The record is stored by now: a log that fails is shown and must not undo that.
            runCommand([&] {
                dm().AppServer().DocStatusChgSave(LoginUser.ID, change.after.integer("DocID"), localComputerName(),
                                                  before, after);
            });
        }
    }

    QHash<RowId, QString> noted_; ///< with the status that the user chose
};

using FieldWriter = std::function<void(const QString& field, const QVariant& value)>;

void fill(const Record& record, const QString& status, const FieldWriter& write)
{
    for (const StatusFields& fields : statusFields) {
        if (status != fields.status || !record.text(fields.staffId).trimmed().isEmpty())
            continue;
        write(fields.staffId, LoginUser.ID);
        write(fields.name, LoginUser.UserName);
        write(fields.date, QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()));
    }
}

} // namespace

void fillStatusFields(ClientDataSet& records, const QString& status)
{
    fill(records.current(), status, [&](const QString& field, const QVariant& value) { records.set(field, value); });
}

void fillStatusFields(ClientDataSet& records, RowId row, const QString& status)
{
    fill(records.record(row), status,
         [&](const QString& field, const QVariant& value) { records.set(row, field, value); });
}

void noteStatusChange(ClientDataSet& records)
{
    auto* log =
        dynamic_cast<StatusChangeLog*>(records.findChild<QObject*>(StatusChangeLog::name, Qt::FindDirectChildrenOnly));
    if (!log)
        log = new StatusChangeLog(records);
    log->note(records.bookmark(), records.text("StatusName"));
}

} // namespace orvane::client
