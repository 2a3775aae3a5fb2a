// Where other programs on this computer find a stored file.
#pragma once

#include <QString>

namespace orvane::client {

/// The full path under the first read path where this computer sees the file; empty when it sees it nowhere.
QString FindReadPathFile(const QString& storedName);

/// The percent-encoded address of a stored file that the web server publishes in that folder.
QString webAddress(QString host, QString folder, const QString& storedName);

/// That address as the settings give it. Empty when the server does not find the file, and, after a warning, when no
/// web server is set.
QString GetFileWebURL(const QString& storedName);

} // namespace orvane::client
