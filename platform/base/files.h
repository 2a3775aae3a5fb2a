// Local files, read and replaced whole. Every failure is thrown as an `Error` that names the file.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace orvane {

enum class Readers { Anyone, OwnerOnly };

/// Creates the folder with its parents when it is missing, and gives its path back.
QString ensureFolder(const QString& path);

QByteArray readFile(const QString& path);

/// Afterwards the file holds the new bytes, flushed to disk, or it is as it was.
void replaceFile(const QString& path, QByteArrayView bytes, Readers readers = Readers::Anyone);

/// Text files are GB18030 with CR LF after each line; reading takes any line end.
QStringList readTextLines(const QString& path);
/// The lines of a text file's bytes, as `readTextLines` gives them.
QStringList textLines(const QByteArray& gb18030);
void writeTextLines(const QString& path, const QStringList& lines);

/// One file name made from any text: what could leave the folder or is forbidden on common media becomes "-".
QString safeFileName(const QString& text);

/// The extension of a local or stored file name with its point, as it is written; empty when there is none.
QString extensionOf(const QString& fileName);

} // namespace orvane
