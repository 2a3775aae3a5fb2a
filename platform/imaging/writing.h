// Images as bytes and files. Every failure is thrown as an `Error`.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::imaging {

/// All are lossless. `Fax` (Group 4) is for black-and-white images; others then get `Lzw`.
enum class TiffCompression { None, Lzw, PackBits, Deflate, Fax };

enum class PnmKind { AsTheImage, Colour, Grey, BlackAndWhite };

/// Each format takes the options that are its own.
struct WriteOptions {
    int jpegQuality = 90; ///< 1 to 100
    bool progressiveJpeg = false;
    TiffCompression tiffCompression = TiffCompression::Lzw;
    int pngCompression = 6; ///< 0 (none) to 9 (smallest)
    bool os2Bitmap = false; ///< a BMP with the OS/2 header
    int jpeg2000Ratio = 1;  ///< how many times smaller than the pixels; 1 is lossless
    PnmKind pnmKind = PnmKind::AsTheImage;
    /// Carries `Image::exif` over, with the size corrected, where the format can hold it: JPEG, TIFF, PNG and JP2.
    bool keepExif = true;
};

/// The depth is the nearest that the format has (`inspectImage` tells which); where it has no transparency, the
/// image lies on white. Throws for an image without pixels and for a type that `canWrite` denies.
QByteArray encodeImage(const Image& image, FileType type, const WriteOptions& options = {});

/// Replaces the file whole, in the format that its extension names (".ppm", ".pgm" and ".pbm" set `pnmKind`).
void writeImage(const Image& image, const QString& path, const WriteOptions& options = {});

} // namespace orvane::imaging
