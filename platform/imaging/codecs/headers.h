// What the first bytes of a file tell, before any library sees them.
#pragma once

#include "platform/imaging/file_types.h"

namespace orvane::imaging {

/// This many bytes are enough to tell an image from what is none.
constexpr int signatureLength = 64;

/// `Unknown` when the bytes are of no known format.
FileType detectFileType(QByteArrayView bytes, const QString& name);

/// The bits of a pixel in a GIF, BMP, PCX, TGA, PNM, ICO, CUR, PSD, JP2 or J2K file; 24 for any other.
int declaredBits(QByteArrayView bytes, FileType type);

/// Whether a PSD file reaches to the end of its merged image.
bool isWholePsd(QByteArrayView bytes);

/// The index of the largest and deepest image in an ICO or CUR file.
int bestIcon(QByteArrayView bytes);

} // namespace orvane::imaging
