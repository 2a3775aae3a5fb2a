// Reads a file at any position and in either byte order, through one small window.
#pragma once

#include <QFile>

#include <array>

namespace orvane::imagemeta {

/// A read where the file has no byte throws "Out of bounds" and leaves the position as it was.
class TmdFileStream {
public:
    /// Throws when the file cannot be opened. Starts at the first byte, big-endian.
    explicit TmdFileStream(const QString& fileName);
    virtual ~TmdFileStream() = default;

    /// Whether the last load of the window found nothing; on a new reader, whether the file is empty.
    bool Eof() const { return FBufCount == 0; }
    qint64 size() const { return size_; }
    qint64 position() const { return FPosition; }

    /// Reads nothing, so a position outside the file is noticed at the next read.
    virtual void SetPosition(qint64 offset) { FPosition = offset; }
    void setBigEndian(bool bigEndian) { FBigEndian = bigEndian; }

    quint8 GetByteAt(qint64 offset);
    quint8 ReadByte() { return GetByteAt(FPosition); }
    char ReadChar() { return char(ReadByte()); }
    quint16 ReadWord();
    quint32 ReadDWord();
    QByteArray ReadBytes(qint64 count);

    /// Throws unless the file has that many bytes from the position on.
    void requireBytes(qint64 count) const;

private:
    static constexpr qint64 FBufSize = 1024;

    bool InBuffer(qint64 offset) const { return offset >= FBufStart && offset < FBufStart + FBufCount; }
    void LoadBuffer(qint64 offset);

    QFile FStream;
    qint64 size_ = 0;
    std::array<char, FBufSize> FBuffer{};
    qint64 FBufStart = 0;
    qint64 FBufCount = 0;
    qint64 FPosition = 0;
    bool FBigEndian = true;
};

} // namespace orvane::imagemeta
