// What the fuzz targets share: the bytes that they are given, as a file for the readers that take a path.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Replaces one work file of this process with the bytes and gives its path.
QString fileWith(const QByteArray& bytes, const QString& extension);

} // namespace orvane::fuzz
