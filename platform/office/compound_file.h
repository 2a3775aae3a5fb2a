// The container of the binary office formats.
#pragma once

#include <QByteArray>

namespace orvane::office {

/// A compound file that holds one stream.
QByteArray compoundFile(const char* streamName, const QByteArray& content);

} // namespace orvane::office
