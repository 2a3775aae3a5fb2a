// Copies of one photograph at a standard size, packed onto pages.
#pragma once

#include "platform/printing/printout.h"

namespace orvane::client {

/// The entries of the size list. Each names its size in millimetres, but for the separators.
const QStringList& standardPhotoSizes();

/// The size that an entry names, turned to lie as the image does; empty for a separator.
QSize GetPrnPhotoSize(const QString& entry, QSize image);

/// The largest part of the image in the proportions of `photo`, in its middle.
QRect cropFrame(QSize image, QSize photo);

/// Nothing comes back when `advance` gives up.
std::optional<printing::Printout> standardPhotoPages(const QImage& image, QSize photo, int copies,
                                                     const printing::Paper& paper, const printing::Advance& advance);

} // namespace orvane::client
