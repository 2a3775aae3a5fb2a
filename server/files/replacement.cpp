#include "server/files/replacement.h"

#include "database/receipts.h"
#include "database/stored_files.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "server/files/stored_name.h"
#include "server/providers/updates.h"

#include <QDir>
#include <QUuid>

#include <cstdio>
#include <sys/file.h>
#include <unistd.h>

namespace orvane::server {
namespace {

/// A file's content under a passing name beside a target, from where one step puts it in the target's place.
class StandIn {
public:
    enum Kind { Copy, LinkOrCopy };

    StandIn(const QString& source, const QString& target, Kind kind)
        : target_(target)
        , path_(target + '.' + QUuid::createUuid().toString(QUuid::Id128))
    {
        makeFolderOf(target);
        if (kind == LinkOrCopy && link(QFile::encodeName(source), QFile::encodeName(path_)) == 0)
            return;
        if (!QFile::copy(source, path_))
            throw Error(QString("服务器无法把文件 %1 复制到 %2。").arg(source, path_));
        HeldFile::holdOrCreate(path_).flush();
    }

    ~StandIn() { QFile::remove(path_); }
    Q_DISABLE_COPY_MOVE(StandIn)

    bool takePlace() const { return std::rename(QFile::encodeName(path_), QFile::encodeName(target_)) == 0; }
    const QString& path() const { return path_; }

private:
    const QString target_;
    const QString path_;
};

QString notesFolder()
{
    return dataFolder() + "/replacing";
}

/// Lies in the server's data folder, locked, for as long as a stored file is being replaced: its delta's id, the
/// target, the stand-in of the file that lay there and that of the upload, a line each. A server that is killed
/// meanwhile leaves it behind for `finishBrokenReplacements`.
class ReplacementNote {
public:
    ReplacementNote(const QUuid& delta, const QString& target, const QString& predecessor, const QString& successor)
        : note_(HeldFile::holdOrCreate(ensureFolder(notesFolder()) + '/' + QUuid::createUuid().toString(QUuid::Id128)
                                       + ".note"))
    {
        const QString id = delta.isNull() ? QString() : delta.toString();
        note_.append(QStringList{id, target, predecessor, successor}.join('\n').toUtf8());
        note_.flush();
    }

    ~ReplacementNote()
    {
        try {
            note_.remove();
        } catch (const Error&) {
            // Finishing it again at the next start changes nothing.
        }
    }
    Q_DISABLE_COPY_MOVE(ReplacementNote)

private:
    HeldFile note_;
};

/// The upload at its target. A file that lay there comes back unless `keep` is called, also when the server is
/// killed before the delta commits.
class Placement {
public:
    Placement(const QString& upload, const QString& target, const QUuid& delta)
        : target_(target)
        , successor_(upload, target, StandIn::Copy) // a killed server must not leave the upload as a second name of it
    {
        if (QFile::exists(target))
            predecessor_.emplace(target, target, StandIn::LinkOrCopy);
        note_.emplace(delta, target, predecessor_ ? predecessor_->path() : QString(), successor_.path());
    }

    ~Placement()
    {
        if (undo_ && predecessor_)
            predecessor_->takePlace();
    }

    void carryOut()
    {
        if (!successor_.takePlace())
            throw Error(QString("服务器无法替换文件 %1：%2").arg(target_, qt_error_string()));
        undo_ = true;
        flushFolderOf(target_);
    }

    void keep() { undo_ = false; }

private:
    std::optional<ReplacementNote> note_; ///< goes last, once the stand-ins are gone
    const QString target_;
    const StandIn successor_;
    std::optional<StandIn> predecessor_;
    bool undo_ = false;
};

/// The work is done by now: a file that stays behind is harmless, and no failure of the call.
void clearAway(Session& session, const QString& name, HeldFile& file, bool mayBeNamed)
{
    try {
        if (!mayBeNamed || !db::isFileNamed(session.database(), name))
            file.remove();
    } catch (const Error& failure) {
        session.note(messageOf(failure));
    }
}

/// As the database has it: the delta has committed, or the file that lay there goes back.
void finish(db::Connection& database, const QStringList& note)
{
    const QString& delta = note[0];
    const QString& target = note[1];
    const QString& predecessor = note[2];
    QFile::remove(note[3]);
    if (predecessor.isEmpty() || !QFile::exists(predecessor))
        return;
    // Without an id the outcome cannot be told, and the upload stays.
    if (delta.isEmpty() || db::hasReceipt(database, delta)) {
        QFile::remove(predecessor);
        return;
    }
    const std::optional<HeldFile> held = HeldFile::hold(target);
    if (std::rename(QFile::encodeName(predecessor), QFile::encodeName(target)) != 0)
        throw Error(QString("服务器无法恢复文件 %1：%2").arg(target, qt_error_string()));
    flushFolderOf(target);
}

} // namespace

void finishBrokenReplacements(db::Connection& database)
{
    const QDir folder(notesFolder());
    for (const QString& name : folder.entryList({"*.note"}, QDir::Files)) {
        QFile note(folder.filePath(name));
        if (!note.open(QIODevice::ReadOnly) || flock(note.handle(), LOCK_EX | LOCK_NB) != 0)
            continue; // a server at work holds it
        const QStringList lines = QString::fromUtf8(note.readAll()).split('\n');
        if (lines.size() == 4)
            finish(database, lines);
        note.remove();
    }
}

DeltaResult replaceStoredFile(Session& session, FileStore& files, const Replacement& names, Provider provider,
                              const Delta& delta)
{
    if (const std::optional<DeltaResult> earlier = resultOfEarlier(session, delta))
        return *earlier;

    const QString uploadPath = files.uploadPath(names.uploadName);
    if (files.GetFullFileName(names.oldName) == uploadPath)
        throw Error("文件不能替换它自己。");
    std::optional<HeldFile> upload = HeldFile::hold(uploadPath);
    if (!upload)
        throw missingFile(names.uploadName);
    files.refuseIfNamed(names.uploadName);
    files.refuseIfOthers(names.uploadName, Session::FileUse::Name);
    if (names.newName != names.oldName) {
        files.refuseIfNamed(names.newName);
        if (!files.GetFullFileName(names.newName).isEmpty())
            files.refuseIfOthers(names.newName, Session::FileUse::Name);
    }
    session.claimFile(names.newName);
    upload->flush();

    std::optional<HeldFile> old = files.hold(names.oldName);
    const QString target =
        pathInStore(old ? files.folderHolding(names.oldName) : files.GetSaveRootPath(), names.newName);
    std::optional<Placement> placement;
    if (target != uploadPath)
        placement.emplace(uploadPath, target, delta.id);

    const DeltaResult result = applyDelta(session, provider, delta, {names.newName}, [&] {
        if (placement)
            placement->carryOut();
    });
    if (result.refused)
        return result;
    if (placement) {
        placement->keep();
        clearAway(session, names.uploadName, *upload, false);
        session.forgetFile(names.uploadName); // its bytes lie under the new name now
    }
    if (old && old->path() != target)
        clearAway(session, names.oldName, *old, true);
    return result;
}

} // namespace orvane::server
