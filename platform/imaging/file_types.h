// The kinds of image file, and their extensions.
#pragma once

#include <QString>

namespace orvane::imaging {

enum class FileType {
    Unknown = 0,
    Tiff = 1,
    Gif = 2,
    Jpeg = 3,
    Pcx = 4,
    Bmp = 5,
    Ico = 6,
    Cur = 7,
    Png = 8,
    Wmf = 9,
    Emf = 10, ///< known by name, but never read
    Tga = 11,
    Pnm = 12,
    Jp2 = 13,
    J2k = 14,
    Psd,
    Raw,
};

/// The type of one of the fourteen extensions that stored images are given (".jpg", in any case); else `Unknown`.
FileType GetImgFileType(const QString& extension);

/// The extension that stored images of this type are given, with its point; empty for `Unknown`, `Psd` and `Raw`.
QString GetImgFileExt(FileType type);

/// The type that a file's name suggests. It also knows ".jpeg", ".tiff", ".ppm", ".psd", ".cr2" and the like.
FileType fileTypeOfName(const QString& fileName);

/// False for the types that are only read: ICO, CUR, WMF, PSD and camera RAW.
bool canWrite(FileType type);

} // namespace orvane::imaging
