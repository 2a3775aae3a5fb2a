#include "server/files/file_store.h"

#include "database/stored_files.h"
#include "platform/base/files.h"
#include "server/files/stored_name.h"

#include <QFileInfo>

namespace orvane::server {
namespace {

constexpr qint64 downloadChunk = 30000;
constexpr qint64 copiesOfWholeFile = 2;
constexpr auto longestWaitForMemory = std::chrono::minutes(1);

bool holds(const QString& folder, const QString& name)
{
    return !folder.isEmpty() && !name.isEmpty() && QFileInfo(pathInStore(folder, name)).isFile();
}

} // namespace

Error missingFile(const QString& storedName)
{
    return Error(QString("服务器上找不到文件“%1”。").arg(storedName));
}

Error fileOfAnotherRow(const QString& storedName)
{
    return Error(QString("文件“%1”已属于另一条记录。").arg(storedName));
}

FileStore::FileStore(Session& session)
    : session_(session)
{
}

void FileStore::SaveToFile(const QString& name, const QByteArray& content)
{
    const QString path = uploadPath(name);
    std::optional<HeldFile> file = HeldFile::hold(path);
    refuseIfNamed(name);
    // A file that a row has named once may come to be named again: nobody changes its bytes meanwhile.
    if (file && !session_.mayUseUnnamedFile(name, Session::FileUse::Append))
        throw Error(QString("没有权限：文件“%1”不是这次登录上传而尚未保存的文件，不能追加。").arg(name));
    session_.countUpload(name, path, content.size());
    try {
        if (!file)
            file = HeldFile::holdOrCreate(path);
        file->append(content);
    } catch (const Error&) {
        session_.countUpload(name, path, -content.size());
        throw;
    }
    uploadName_ = name;
    uploadPath_ = path;
}

bool FileStore::ChkSaveFilePos(const QString& name, qint64 position)
{
    const std::optional<HeldFile> file = HeldFile::hold(uploadPath(name));
    return file && file->size() == position;
}

void FileStore::DeleFile(const QString& name)
{
    if (name.isEmpty())
        return;
    std::optional<HeldFile> file = hold(name);
    if (!file)
        file = HeldFile::hold(uploadPath(name)); // an upload under a save root that is no read path
    refuseIfNamed(name);
    if (file) {
        refuseIfOthers(name, Session::FileUse::Delete);
        file->remove();
        session_.forgetFile(name);
    }
    uploadName_.clear();
}

std::optional<QByteArray> FileStore::TransFile(const QString& name)
{
    const QString path = GetFullFileName(name);
    if (path.isEmpty())
        return std::nullopt;
    refuseIfOthers(name, Session::FileUse::Read);
    // The bytes, and the answer that carries them, until it has been sent.
    rpc::ByteBudget& memory = *session_.service().callMemory;
    const qint64 needed = copiesOfWholeFile * QFileInfo(path).size();
    if (needed > memory.capacity())
        throw Error(QString("文件“%1”太大，无法一次读取。").arg(name));
    std::optional<rpc::ByteBudget::Share> share = memory.take(needed, longestWaitForMemory);
    if (!share)
        throw Error("服务器正忙，请稍后再试。");
    session_.holdAnswerMemory(std::move(*share));
    return readFile(path);
}

std::optional<FileChunk> FileStore::DownLoadFile(const QString& name, qint64 position)
{
    if (position < 0)
        throw Error("读取位置无效。");
    QFile file(GetFullFileName(name));
    if (file.fileName().isEmpty())
        return std::nullopt;
    refuseIfOthers(name, Session::FileUse::Read);
    FileChunk chunk;
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        chunk.fileLength = file.size();
        if (position < chunk.fileLength && file.seek(position))
            chunk.content = file.read(std::min(downloadChunk, chunk.fileLength - position));
    }
    if (file.error() != QFile::NoError)
        throw Error(QString("服务器无法读取文件“%1”：%2").arg(name, file.errorString()));
    return chunk;
}

bool FileStore::ChkFileExists(const QString& name)
{
    return !folderHolding(name).isEmpty();
}

WebFolders FileStore::GetVirtualPath(const QString& name)
{
    const RowPacket webFolders =
        session_.database().select("select PathName,VirtualPath,mmsPath from SaveFilePath where PathType=12");
    for (const Row& row : webFolders.rows) {
        if (holds(storeFolder(row[0].toString()), name))
            return {row[1].toString(), row[2].toString()};
    }
    return {};
}

QString FileStore::GetFullFileName(const QString& name)
{
    const QString folder = folderHolding(name);
    return folder.isEmpty() ? QString() : pathInStore(folder, name);
}

QString FileStore::GetSaveRootPath()
{
    const QString folder = storeFolder(session_.database().value("select PathName from QryPhotoSavePath").toString());
    return folder.isEmpty() ? makeStoreFolder(db::defaultSaveRoot()) : folder;
}

QString FileStore::folderHolding(const QString& name)
{
    const RowPacket readPaths = session_.database().select("select PathName from QryPhotoReadPath");
    for (const Row& row : readPaths.rows) {
        if (const QString folder = storeFolder(row[0].toString()); holds(folder, name))
            return folder;
    }
    return holds(db::defaultSaveRoot(), name) ? db::defaultSaveRoot() : QString();
}

QString FileStore::uploadPath(const QString& name)
{
    return !name.isEmpty() && name == uploadName_ ? uploadPath_ : pathInStore(GetSaveRootPath(), name);
}

std::optional<HeldFile> FileStore::hold(const QString& name)
{
    const QString path = GetFullFileName(name);
    return path.isEmpty() ? std::nullopt : HeldFile::hold(path);
}

std::optional<HeldFile> FileStore::holdForRow(const QString& name)
{
    std::optional<HeldFile> file = hold(name);
    if (file) {
        file->flush();
        session_.nameFile(name);
    }
    return file;
}

void FileStore::refuseIfNamed(const QString& name)
{
    if (db::isFileNamed(session_.database(), name))
        throw Error(QString("文件“%1”仍属于一条记录，不能改动或删除。").arg(name));
}

void FileStore::refuseIfOthers(const QString& name, Session::FileUse use)
{
    if (!session_.mayUseUnnamedFile(name, use) && !db::isFileNamed(session_.database(), name)) {
        if (use == Session::FileUse::Delete && session_.mayUseUnnamedFile(name, Session::FileUse::Read))
            throw Error(QString("没有权限：文件“%1”曾属于一条记录，只有可删除信息的用户能删除它。").arg(name));
        throw Error(QString("没有权限：文件“%1”是其他用户上传的。").arg(name));
    }
}

} // namespace orvane::server
