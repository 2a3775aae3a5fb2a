// The archive's procedures, called by name.
#pragma once

#include "database/connection.h"

namespace orvane::db {

/// Values by name. Names are written without "@", and their case does not matter.
class Parameters {
public:
    using Entry = std::pair<QString, QVariant>;

    Parameters() = default;
    Parameters(std::initializer_list<Entry> entries);

    void set(const QString& name, const QVariant& value);
    bool contains(QStringView name) const;

    /// Null when there is none.
    QVariant value(QStringView name) const;
    QString text(QStringView name) const { return value(name).toString(); }
    /// 0 for Null; throws when the value is no whole number.
    qint64 integer(QStringView name) const;

    QList<Entry>::const_iterator begin() const { return entries_.begin(); }
    QList<Entry>::const_iterator end() const { return entries_.end(); }

private:
    QList<Entry> entries_;
};

struct ProcedureResult {
    Parameters outputs = {};
    RowPacket rows = {}; ///< the result set of `PhotoStatic`
};

/// The values of the parameter `SaveMode`.
enum SaveMode { ModifyRow = 0, InsertRow = 1 };

/// Runs the procedure as one transaction, or as a part of the caller's. Throws when it is unknown or fails. Every
/// output is always set, so none needs a preset.
///
/// A save procedure (`DocSave`, `StaffSave`, ...) takes `SaveMode`, the key under the name of its view's first column
/// (`DocID`), and columns of that view. An absent parameter leaves its column, Null clears it, and one that it does
/// not store is skipped. Its outputs are the columns that it stored otherwise than they were given, such as a number
/// that was taken meanwhile. Modifying a row that is gone fails.
///
/// `UserLogin` also gives `Token`, with which the login can be resumed (see logins.h). `UserLogout` takes `ID` and
/// that `Token`; without the token it ends all logins of the user.
///
/// `PhotoStatic` and `ImgRetrieval` see only the records that the guard lets through. The others do not ask it.
ProcedureResult call(Connection& connection, const QString& procedure, const Parameters& parameters = {},
                     const Guard* guard = nullptr);

} // namespace orvane::db
