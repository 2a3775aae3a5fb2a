// What the server learns from one reading of an uploaded photograph.
#pragma once

#include "imagemeta/colour_histogram.h"
#include "imagemeta/exif_entries.h"

#include <QDate>

namespace orvane::server {

/// The columns of an attachment row that describe its image.
struct ImageFigures {
    QString DataRate; ///< the bit depth
    QString PicSize;
};

/// Of a file whose pixels cannot be read at all, only the EXIF entries and the date.
struct PhotoFacts {
    ImageFigures figures;
    imagemeta::ExifShowDoc exif;
    QByteArray preview; ///< a JPEG file; empty when the photograph gets none
    ImageFigures previewFigures;
    std::optional<imagemeta::ImgHisVector> histogram;
    QString damage;             ///< why the pixels that were read are not whole; see `Image::damage`
    std::optional<QDate> taken; ///< when the photograph was taken, by its EXIF data
};

/// A photograph that is both wider and higher than a `previewBox` that is not empty gets a preview that fits it.
PhotoFacts examinePhotograph(const QString& path, QSize previewBox);

/// The `PhotoFacts::damage` of the photograph, read again.
QString damageOf(const QString& path);

} // namespace orvane::server
