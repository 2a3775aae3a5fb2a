// Small routines on text that several windows share.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace orvane::client {

/// Each byte combined with the next byte of the key, round and round. Doing it twice gives the text back.
QByteArray XorStr(QByteArray Text, const QByteArray& Key);

/// Two upper-case hexadecimal digits for each byte.
QString StrToHexStr(const QByteArray& bytes);
/// A character that is no hexadecimal digit counts as 0, and an odd last one is ignored.
QByteArray HexStrToStr(const QString& text);

/// Whole characters from the start until `bytes` bytes of GB18030 are reached or passed; at least one.
QString CopyMbcs(const QString& text, int bytes);

/// What stands before the first "[", as "档案来源" in "档案来源[&C]"; empty without one.
QString CutAtBracket(const QString& text);

/// The upper-cased text cut at each ",". A comma at the end adds nothing.
QStringList SplitToList(const QString& text);

} // namespace orvane::client
