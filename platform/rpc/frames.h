// Calls and answers on a stream. A frame is its length in four bytes, highest first, and one value:
//
//     call      [method, [argument, ...]]
//     answer    [true, [output, ...]]  or  [false, message]
//
// An empty frame is the sign of life of a server that is still at work on a call.
#pragma once

#include "platform/rpc/tls.h"

#include <QVariantList>

namespace orvane::rpc {

constexpr qsizetype largestStrangersCall = 4 << 10;
constexpr qsizetype largestCall = 32 << 20;
constexpr qsizetype largestAnswer = 2000 << 20;

struct Call {
    QString method;
    QVariantList arguments;
};

struct Answer {
    QVariantList outputs = {};
    std::optional<QString> failure = {};
};

/// These throw when the frame would be too large.
QByteArray frameOf(const Call& call);
QByteArray frameOf(const Answer& answer);
QByteArray signOfLife();

/// What the next frame holds. Throws a `LinkError` when it is larger than allowed.
QByteArray readFrame(TlsStream& stream, qsizetype largest, const Patience& patience);
/// The same in two steps: the length, and then that many bytes.
qsizetype readFrameLength(TlsStream& stream, qsizetype largest, const Patience& patience);

/// These throw when the content of the frame is anything else.
Call callIn(const QByteArray& content);
Answer answerIn(const QByteArray& content);

} // namespace orvane::rpc
