// Files that other programs wrote, or that are put together by hand, and ways to look at the results.
#pragma once

#include "tests/support/basics.h"
#include "tests/support/photos.h"

namespace orvane::test {

/// The greatest difference between two images in any channel of any pixel; 256 when their sizes differ.
int difference(const QImage& a, const QImage& b);

/// What exiftool prints for these arguments, one value a line.
QStringList exiftool(const QStringList& arguments, const QString& path);

/// The default photograph as ImageMagick's own program writes it, with these arguments, to a file of this name.
QString convertedPhoto(const QString& name, const QStringList& arguments = {});

/// A metafile of 72 x 72 points whose left half is red.
QByteArray metafile();

/// Camera RAW files of 96 x 64 photosites, dark on the left and bright on the right.
QByteArray nefFile();
QByteArray cr2File();

} // namespace orvane::test
