// A file of the store that nobody else changes or deletes for the time being.
#pragma once

#include <QFile>

#include <memory>
#include <optional>

namespace orvane::server {

/// The hold is the system's lock on the file, so it also binds other servers on the same store and ends with a killed
/// one. Readers do not wait for it. Take it before a transaction begins, never within one. Every failure is thrown.
class HeldFile {
public:
    /// Waits until the file is free. None when it does not exist, or no longer.
    static std::optional<HeldFile> hold(const QString& path);
    /// Makes the file and its folders when they are missing.
    static HeldFile holdOrCreate(const QString& path);

    QString path() const { return file_->fileName(); }
    qint64 size() const { return file_->size(); }

    /// After a failure the file has its earlier length.
    void append(const QByteArray& bytes);
    /// Afterwards the content and the name are on the disk.
    void flush() const;
    void remove();

private:
    explicit HeldFile(std::unique_ptr<QFile> file);

    std::unique_ptr<QFile> file_;
};

/// Makes the folder of the file with all missing parents, so that they outlast a loss of power.
void makeFolderOf(const QString& path);

/// Makes a folder of the store, when it is missing, with the store's modes; gives its path.
QString makeStoreFolder(const QString& folder);

/// Afterwards the names in the file's folder are on the disk.
void flushFolderOf(const QString& path);

} // namespace orvane::server
