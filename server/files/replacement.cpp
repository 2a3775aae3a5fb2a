#include "server/files/replacement.h"

#include "database/stored_files.h"
#include "server/files/stored_name.h"
#include "server/providers/updates.h"

#include <QUuid>

#include <cstdio>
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

private:
    const QString target_;
    const QString path_;
};

/// The upload at its target. A file that lay there comes back unless `keep` is called.
class Placement {
public:
    Placement(const QString& upload, const QString& target)
        : target_(target)
        , successor_(upload, target, StandIn::Copy) // a killed server must not leave the upload as a second name of it
    {
        if (QFile::exists(target))
            predecessor_.emplace(target, target, StandIn::LinkOrCopy);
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

} // namespace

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
    if (names.newName != names.oldName)
        files.refuseIfNamed(names.newName);
    upload->flush();

    std::optional<HeldFile> old = files.hold(names.oldName);
    const QString target =
        pathInStore(old ? files.folderHolding(names.oldName) : files.GetSaveRootPath(), names.newName);
    std::optional<Placement> placement;
    if (target != uploadPath)
        placement.emplace(uploadPath, target);

    const DeltaResult result = applyDelta(session, provider, delta, {names.newName}, [&] {
        if (placement)
            placement->carryOut();
    });
    if (result.refused)
        return result;
    if (placement) {
        placement->keep();
        clearAway(session, names.uploadName, *upload, false);
    }
    if (old && old->path() != target)
        clearAway(session, names.oldName, *old, true);
    return result;
}

} // namespace orvane::server
