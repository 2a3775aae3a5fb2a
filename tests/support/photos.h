// Photographs for tests, made on the spot. Link `test_photos`.
#pragma once

#include "platform/imaging/image.h"

#include <QColor>
#include <QMap>

#include <gmock/gmock.h>

namespace orvane::test {

/// EXIF values as text under their Exiv2 keys: {{"Exif.Image.Make", "Acme"}, {"Exif.Photo.FNumber", "28/10"}}.
using ExifTags = QMap<QString, QString>;

/// What a camera writes: maker "Acme", model "Field 7", taken "2008:05:30 15:56:01", 1/200 s at f/2.8, ISO 100, 35 mm.
ExifTags cameraExif();

struct Photo {
    QSize size{64, 48};
    /// Fills the picture. Without one, red grows to the right and green downwards.
    QColor colour;
    ExifTags exif;
};

imaging::Image makePhoto(const Photo& photo = {});

QByteArray photoBytes(imaging::FileType type = imaging::FileType::Jpeg, const Photo& photo = {});

/// Writes the photograph in the format of the path's extension, creating the folder, and gives the path back.
QString writePhoto(const QString& path, const Photo& photo = {});

/// Makes SANE's simulated scanners, "test:0" first, the only ones of this process; or leaves it none at all.
/// `settings` are lines of its configuration file, such as `read-status-code "SANE_STATUS_JAMMED"`.
void useTestScanner(const QByteArray& settings = {});
void useNoScanner();

/// Matches a QColor whose channels are each within 12 of these, as they are after JPEG compression.
MATCHER_P(IsNearColour, wanted, "")
{
    const QColor a(arg), b(wanted);
    *result_listener << "which is " << a.name().toStdString();
    return std::max({qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())}) <= 12;
}

} // namespace orvane::test
