// The server's log, on standard error.
#pragma once

#include <QString>

namespace orvane::server {

/// One line with the time, whatever a peer put into the text. Any thread may call it.
void logLine(const QString& text);

} // namespace orvane::server
