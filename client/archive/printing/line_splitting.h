// Cuts texts into the lines of a printed form, by their length in bytes of GB18030.
#pragma once

#include <QStringList>

namespace orvane::client {

/// Runs of line breaks and tabs become one blank, as the lines of a form have none.
QString withoutLineBreaks(QString text);

/// Each line ends with the character that brings it to `bytes` or more. Lines are trimmed, and empty ones left out.
QStringList SepStr(const QString& text, int bytes);

/// For a list of names: a line ends after three Chinese characters that a blank follows, or at 8 bytes.
QStringList SepName(const QString& text);

} // namespace orvane::client
