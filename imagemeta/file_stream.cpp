#include "imagemeta/file_stream.h"

#include "platform/base/error.h"

namespace orvane::imagemeta {
namespace {

constexpr char outOfBounds[] = "Out of bounds";

} // namespace

TmdFileStream::TmdFileStream(const QString& fileName)
    : FStream(fileName)
{
    if (!FStream.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(QString("无法打开文件 %1：%2").arg(fileName, FStream.errorString()));
    size_ = FStream.size();
    LoadBuffer(0);
}

void TmdFileStream::LoadBuffer(qint64 offset)
{
    if (InBuffer(offset))
        return;
    FBufStart = offset;
    FBufCount = offset >= 0 && FStream.seek(offset) ? std::max<qint64>(FStream.read(FBuffer.data(), FBufSize), 0) : 0;
}

quint8 TmdFileStream::GetByteAt(qint64 offset)
{
    LoadBuffer(offset);
    if (Eof())
        throw Error(outOfBounds);
    FPosition = offset + 1;
    return FBuffer[offset - FBufStart];
}

quint16 TmdFileStream::ReadWord()
{
    const quint8 first = ReadByte();
    const quint8 second = ReadByte();
    return FBigEndian ? first << 8 | second : second << 8 | first;
}

quint32 TmdFileStream::ReadDWord()
{
    const quint32 first = ReadWord();
    const quint32 second = ReadWord();
    return FBigEndian ? first << 16 | second : second << 16 | first;
}

QByteArray TmdFileStream::ReadBytes(qint64 count)
{
    requireBytes(count);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = ReadChar();
    return bytes;
}

void TmdFileStream::requireBytes(qint64 count) const
{
    if (count > 0 && count > size_ - FPosition)
        throw Error(outOfBounds);
}

} // namespace orvane::imagemeta
