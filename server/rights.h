// What a logged-in user may read, change and call: the menu tags and flags of the user's rights groups, and the
// secrecy levels and classes that they cover. Level 0 may do all, except what nobody may.
#pragma once

#include "database/guard.h"
#include "database/logins.h"
#include "database/procedures.h"
#include "platform/dataset/delta.h"

#include <QSet>

#include <functional>
#include <set>

namespace orvane::db {
class Connection;
}

namespace orvane::server {

/// The secrecy levels and classes of one rights group.
struct Coverage {
    bool allSecrets = true;
    bool allClasses = true;
    QVariantList secrets; ///< keys of `DocSecret`
    QVariantList classes; ///< codes, each covering only itself
};

/// What the rights groups hold, and who holds them.
struct Grants {
    struct Group {
        QSet<int> tags;
        QSet<QString> flags;
        bool allSecrets = false;
        bool allClasses = false;
        QSet<QString> secrets;
        QSet<QString> classes;
    };
    QHash<qint64, Group> groups;
    QSet<QString> holdings; ///< "user id" or "group code", a blank, and the rights group's key
};

class Rights : public db::Guard {
public:
    using FileKeeper = std::function<void(const QStringList& storedNames)>;

    /// Reads the rights groups that the user holds in person and through the user group. The connection must outlive
    /// the object. Before the user deletes rows that name stored files, `keepFiles` is given their names.
    Rights(db::Connection& connection, const db::Login& login, FileKeeper keepFiles = {});

    bool isSystemUser() const { return login_.userLevel == 0; }
    /// False when the rights could not be read, and the user has none for now.
    bool isComplete() const { return isComplete_; }
    bool holds(int tag) const;
    /// A column of `RightGroup` such as "bDelete", true in one of the user's groups.
    bool has(const QString& flag) const;

    /// Throws unless the user may call the method.
    void checkMethod(const QString& name) const;
    /// Throws unless the user may make this change, which a save procedure carries out, to the row of the table.
    void checkSave(const QString& table, UpdateKind kind, const db::Parameters& columns, const QVariant& key) const;
    /// Throws when the user does not see the record, which may also be gone.
    void checkRecord(const QVariant& docId) const;
    enum class FileUse { Read, Replace };
    /// Throws when a row that names the stored file is one that the user does not see, or may not change where the
    /// file is to be replaced.
    void checkFile(const QString& storedName, FileUse use = FileUse::Read) const;

    /// As the database holds them now.
    Grants readGrants() const;
    /// Throws when the change since `before` gave a user, a user group or a rights group that has holders a menu item,
    /// a flag, a secrecy level or a class that this user does not hold. Level 0 gives what it will.
    void checkGrants(const Grants& before) const;

    void check(const db::Statement& statement) const override;
    Sql visibleRows(const db::Statement& statement, const db::Query& query) const override;
    bool mayUnseal(const db::Statement& statement, const db::Column& column) const override;

private:
    void load();
    bool mayDo(const db::Relation& relation, db::Verb verb) const;
    void checkChange(const db::Statement& statement) const;
    void checkStaffChange(const db::Statement& statement) const;
    void checkOwnRecords(const db::Statement& statement) const;
    void checkMenuChange(const db::Statement& statement) const;
    void keepFilesOfDeletedRows(const db::Statement& statement) const;
    /// The menu items of every group as they were stored when this call first changed one.
    const std::set<std::pair<qint64, int>>& storedMenuItems() const;
    void checkGroupChange(const db::Statement& statement) const;
    /// Throws for a preset group, and for a deleted group that a user or user group holds.
    void checkGroupKept(const QVariantList& groups, bool deleted) const;
    void checkSeen(const QString& table, const QVariant& key) const;
    void checkCovered(const QVariant& secretId, const QVariant& classCode) const;
    /// On the columns of `Doc`; empty when the user sees every record.
    Sql recordsSeen() const;

    db::Connection& connection_;
    db::Login login_;
    FileKeeper keepFiles_;
    QSet<int> tags_;
    QSet<QString> flags_;
    std::vector<Coverage> groups_;
    bool isComplete_ = true;
    mutable std::optional<std::set<std::pair<qint64, int>>> storedMenuItems_;
};

} // namespace orvane::server
