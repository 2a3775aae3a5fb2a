// What volumes and photo groups share: numbering, looking a number up, creating one and binding records into it, and
// renumbering with the records that follow. These need no window.
#pragma once

#include "platform/dataset/client_dataset.h"

#include <functional>

namespace orvane::client {

struct BindingKind {
    QString table;       ///< "DocDocm"
    QString numberField; ///< in the table and in the records
    QString nameField;
    QString scopeField;   ///< the numbers count up within its values: the volume type or the year
    bool emptyScopeIsAll; ///< else the empty value is a scope of its own
    QString firstCounter; ///< behind the prefix of the first number of a scope
    QString noNumber;     ///< the warnings
    QString noName;
    QString askNew;
    QString taken;
    QString emptied;
};

extern const BindingKind volumeBinding;
extern const BindingKind groupBinding;

/// The volume type letter of a record's `DocType`: "P" for "照片档案"; empty for any other text.
QString volumeTypeOf(const QString& docType);

/// One more than the largest number of the scope, or `first` when it has none; passed over while another scope holds
/// it.
QString nextNumber(const BindingKind& kind, const QString& scope, const QString& first);

/// The row of the volume or group of that number, of whatever scope; without one, every field reads as Null.
Record findBinding(const BindingKind& kind, const QString& number);

/// Creates it with the columns given; refused when the number is taken by then.
void insertBinding(const BindingKind& kind, const QVariantMap& columns);

/// Gives the records the number, the current one alone unless several are selected, and sends them. A failure is
/// shown, takes the numbers back and gives false.
bool bindRecords(const BindingKind& kind, ClientDataSet& records, const QList<RowId>& selected, const QString& number);

/// Gives the current row of the list the number that it shows now, in place of the one that the server holds, and
/// every record of the old number the new one, all in one transaction. Refused, and taken back, when the number is
/// empty or another holds it; a row that the server does not hold yet goes back to `shownBefore`. Gives whether
/// records may have moved.
bool renumber(const BindingKind& kind, ClientDataSet& list, const QString& shownBefore);

/// Appends a row to the list and gives it the next free number of its scope, or `first` of the scope when it has none.
/// `quiet` holds meanwhile, so that giving the number is no renumbering.
void appendNumbered(const BindingKind& kind, ClientDataSet& list,
                    const std::function<QString(const QString& scope)>& first, bool& quiet);

/// After the user changed the number of the current row: `renumber`, and `reload` when records may have moved. Gives
/// whether the row still shows the number that was typed.
bool renumberTyped(const BindingKind& kind, ClientDataSet& list, const QString& shownBefore,
                   const std::function<void()>& reload);

} // namespace orvane::client
