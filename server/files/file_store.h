// The archive's files: written under the save root, and found, read and deleted along the read paths.
#pragma once

#include "server/files/held_file.h"
#include "server/session.h"

namespace orvane::server {

struct FileChunk {
    qint64 fileLength = 0;
    QByteArray content;
};

struct WebFolders {
    QString virtualPath;
    QString mmsPath;
};

Error missingFile(const QString& storedName);
/// For a row that would name a file that another row names.
Error fileOfAnotherRow(const QString& storedName);

/// One connection's way to the store. Every function takes a stored name, and throws for one that leaves the store.
class FileStore {
public:
    explicit FileStore(Session& session);

    void SaveToFile(const QString& name, const QByteArray& content);
    bool ChkSaveFilePos(const QString& name, qint64 position);
    void DeleFile(const QString& name);
    std::optional<QByteArray> TransFile(const QString& name);
    std::optional<FileChunk> DownLoadFile(const QString& name, qint64 position);
    bool ChkFileExists(const QString& name);
    WebFolders GetVirtualPath(const QString& name);
    /// Empty when the file is nowhere.
    QString GetFullFileName(const QString& name);

    QString GetSaveRootPath();
    /// The first read path that holds the file; empty when none does.
    QString folderHolding(const QString& name);
    /// Where `SaveToFile` puts the file.
    QString uploadPath(const QString& name);

    /// None when the file is nowhere.
    std::optional<HeldFile> hold(const QString& name);
    /// Also flushes it. As long as the result lives, a row may come to name the file.
    std::optional<HeldFile> holdForRow(const QString& name);

    void refuseIfNamed(const QString& name);
    /// Refuses a file that no row names unless this login may use it so.
    void refuseIfOthers(const QString& name, Session::FileUse use);

private:
    Session& session_;
    QString uploadName_; ///< of the upload in progress, whose chunks need not look up the save root again
    QString uploadPath_;
};

} // namespace orvane::server
