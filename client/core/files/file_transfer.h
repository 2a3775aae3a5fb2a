// Files on their way into and out of the server's store. Every failure is thrown as an `Error`.
// Between two chunks the windows are painted, and the cancel button of a progress window ends the transfer with
// "用户中断" and leaves `StopFlag` set. A gauge may be null.
#pragma once

#include <QString>

class QProgressBar;

namespace orvane::client {

struct StoredFile {
    QString name; ///< relative to the save root: "202606\abc.jpg"
    qint64 size = 0;
};

/// "202606\" in June 2026.
QString GetMonthFolder();

/// The month folder and a bare name that nobody else gets, without an extension.
QString GetNewServerFileName(const QString& kind = "Image");

/// Uploads the file under a new name with its own extension. A chunk that fails is tried again; an upload that fails
/// is taken out of the store. The caller makes a row name the file, or calls `withdrawUpload`.
StoredFile SendFileToServer(const QString& localFile, QProgressBar* gauge = nullptr);

/// The same for the bytes of an image, but each chunk is tried only once. `extension` has its point.
StoredFile sendImageBytes(const QByteArray& bytes, const QString& extension);

/// Takes an upload out of the store, unless a row names it. When the server cannot be reached, that is made up for
/// before the next upload. Never throws.
void withdrawUpload(const QString& storedName);

/// Downloads the stored file and gives its size. The local file is replaced whole, or stays as it was.
qint64 SaveServerFileAs(const QString& storedName, const QString& localFile, QProgressBar* gauge = nullptr);

} // namespace orvane::client
