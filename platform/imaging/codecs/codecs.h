// The readers and writers of the single formats, for reading.cpp and writing.cpp. A reader is only given bytes that
// `detectFileType` found to be of its format.
#pragma once

#include "platform/imaging/reading.h"
#include "platform/imaging/writing.h"

namespace orvane::imaging {

inline UnreadableImage damaged(const QString& detail)
{
    return UnreadableImage(QString("文件已损坏或不完整（%1）。").arg(detail.simplified()));
}

inline Error notEncoded(const QString& detail)
{
    return Error(QString("无法生成图像文件（%1）。").arg(detail.simplified()));
}

/// The size that a header declares. Throws when it is empty or above `maxPixels`.
QSize declaredSize(quint64 width, quint64 height);

/// The image's colour profile, if that describes pixels of this kind.
QByteArray profileFor(const Image& image, bool greyPixels);

ImageInfo inspectJpeg(const QByteArray& bytes, FileType type);
Image decodeJpeg(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);
QByteArray encodeJpeg(const Image& image, const WriteOptions& options);

ImageInfo inspectPng(const QByteArray& bytes, FileType type);
Image decodePng(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);
QByteArray encodePng(const Image& image, const WriteOptions& options);

ImageInfo inspectTiff(const QByteArray& bytes, FileType type);
Image decodeTiff(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);
QByteArray encodeTiff(const Image& image, const WriteOptions& options);

ImageInfo inspectRaw(const QByteArray& bytes, FileType type);
Image decodeRaw(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);

// Every other format.
ImageInfo inspectWithMagick(const QByteArray& bytes, FileType type);
Image decodeWithMagick(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);
QByteArray encodeWithMagick(const Image& image, FileType type, const WriteOptions& options);

} // namespace orvane::imaging
