#include "platform/rpc/frames.h"

#include "platform/rpc/values.h"

#include <QtEndian>

namespace orvane::rpc {
namespace {

constexpr qsizetype lengthSize = sizeof(quint32);
constexpr qsizetype mostValuesInCall = 4'000'000;

QByteArray framed(const QVariant& head, const QVariant& body, qsizetype largest)
{
    QByteArray frame = signOfLife();
    encode(QVariantList{head, body}, frame);
    const qsizetype length = frame.size() - lengthSize;
    if (length > largest)
        throw Error("数据太多，无法一次传送。");
    qToBigEndian(quint32(length), frame.data());
    return frame;
}

bool isPair(const QVariantList& parts, QMetaType::Type head, QMetaType::Type body)
{
    return parts.size() == 2 && parts[0].typeId() == head && parts[1].typeId() == body;
}

} // namespace

QByteArray frameOf(const Call& call)
{
    return framed(call.method, call.arguments, largestCall);
}

QByteArray frameOf(const Answer& answer)
{
    return answer.failure ? framed(false, *answer.failure, largestAnswer) : framed(true, answer.outputs, largestAnswer);
}

QByteArray signOfLife()
{
    return QByteArray(lengthSize, '\0');
}

QByteArray readFrame(TlsStream& stream, qsizetype largest, const Patience& patience)
{
    return stream.read(readFrameLength(stream, largest, patience), patience);
}

qsizetype readFrameLength(TlsStream& stream, qsizetype largest, const Patience& patience)
{
    const qsizetype length = qFromBigEndian<quint32>(stream.read(lengthSize, patience).constData());
    if (length > largest)
        throw LinkError("收到的数据超过了允许的长度。");
    return length;
}

Call callIn(const QByteArray& content)
{
    const QVariantList parts = decode(content, mostValuesInCall).toList();
    if (!isPair(parts, QMetaType::QString, QMetaType::QVariantList))
        throw Error("收到的数据不是调用。");
    return {parts[0].toString(), parts[1].toList()};
}

Answer answerIn(const QByteArray& content)
{
    const QVariantList parts = decode(content).toList();
    if (isPair(parts, QMetaType::Bool, QMetaType::QVariantList) && parts[0].toBool())
        return {.outputs = parts[1].toList()};
    if (isPair(parts, QMetaType::Bool, QMetaType::QString) && !parts[0].toBool())
        return {.failure = parts[1].toString()};
    throw Error("收到的数据不是答复。");
}

} // namespace orvane::rpc
