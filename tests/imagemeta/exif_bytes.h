// JPEG files put together byte by byte, for the directories that no honest writer makes.
#pragma once

#include "platform/base/files.h"
#include "tests/support/basics.h"

#include <QDataStream>
#include <QIODevice>

namespace orvane::test {

struct Field {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;
};

/// Little-endian. It takes 6 bytes, and 12 for each field.
inline QByteArray directory(const QList<Field>& fields, quint32 next = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(fields.size());
    for (const Field& field : fields)
        out << field.tag << field.type << field.count << field.value;
    out << next;
    return bytes;
}

/// The TIFF structure whose content, starting with the first directory, lies at offset 8.
inline QByteArray tiffWith(const QByteArray& content)
{
    return QByteArray::fromHex("4949 2a00 08000000") + content;
}

inline QByteArray jpegWith(const QByteArray& content)
{
    return QByteArray::fromHex("ffd8 ffe0 0004 0000 ffe1 ffff") + QByteArray("Exif\0\0", 6) + tiffWith(content);
}

inline QString fileWith(const QByteArray& bytes)
{
    const QString path = scratchPath("made.jpg");
    replaceFile(path, bytes);
    return path;
}

} // namespace orvane::test
