// Small routines on the text of EXIF values.
#pragma once

#include <QString>

namespace orvane::imagemeta {

struct Rational {
    qint32 numerator = 0;
    qint32 denominator = 0;
};

/// The byte at `index`, counted from 1, of a list such as "30 32 32 30". What is no hexadecimal digit counts 0.
quint8 GetHexByteAt(QStringView list, int index);

/// Splits "n/d"; a side that is no whole number is 0. Both are 0 when the "/" is missing or comes first.
Rational SplitRational(QStringView text);

/// The text without the characters below 32.
QString StripCtrlChars(QString text);

/// The number with exactly that many decimals, and without the sign of a negative zero.
QString fixedText(double value, int decimals);

} // namespace orvane::imagemeta
