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

/// A decoder that met damage goes on only where the file is large enough for the picture that it declares: a few
/// bytes must not cost a large picture of grey. Throws otherwise.
inline void refuseDisproportionateDamage(QSize size, qsizetype fileSize, const QString& detail)
{
    constexpr qint64 mostPixelsPerByte = 1024; // photographs pack far fewer
    if (qint64(size.width()) * size.height() > mostPixelsPerByte * fileSize)
        throw damaged(detail);
}

/// Paints the rows from `first` to before `end` as the JPEG decoder paints what it lost: grey, or the first colour of
/// the table.
void paintLost(QImage& pixels, int first, int end);

/// After the first rows, damage costs only the rest of a picture. Fills the rows from `rowsRead` on with grey, as the
/// JPEG decoder does what it lost, and gives `complaint` back as the image's damage. Throws `failure` when no row
/// was read, or when the damage is out of proportion.
QString keepRowsBefore(QImage& pixels, int rowsRead, qsizetype fileSize, const QString& complaint,
                       const UnreadableImage& failure);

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
