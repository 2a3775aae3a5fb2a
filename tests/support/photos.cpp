#include "tests/support/photos.h"

#include "platform/base/files.h"
#include "platform/imaging/writing.h"
#include "tests/support/basics.h"

#include <QFileInfo>

#include <exiv2/exif.hpp>

#include <dlfcn.h>

namespace orvane::test {
namespace {

QByteArray exifBlock(const ExifTags& tags)
{
    if (tags.isEmpty())
        return {};
    Exiv2::ExifData data;
    for (const auto& [key, value] : tags.asKeyValueRange())
        data[key.toStdString()] = value.toStdString();
    Exiv2::Blob block;
    Exiv2::ExifParser::encode(block, Exiv2::littleEndian, data);
    return QByteArrayView(block).toByteArray();
}

void useScannerBackends(const QByteArray& backends, const QByteArray& settings)
{
    const QString folder = ensureFolder(scratchPath("sane"));
    replaceFile(folder + "/dll.conf", backends);
    replaceFile(folder + "/test.conf", "test-picture \"Color pattern\"\n" + settings + '\n');
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(folder));
}

} // namespace

ExifTags cameraExif()
{
    return {
        {"Exif.Image.Make", "Acme"},          {"Exif.Image.Model", "Field 7"},
        {"Exif.Photo.ExposureTime", "1/200"}, {"Exif.Photo.DateTimeOriginal", "2008:05:30 15:56:01"},
        {"Exif.Photo.FNumber", "28/10"},      {"Exif.Photo.ISOSpeedRatings", "100"},
        {"Exif.Photo.FocalLength", "35/1"},
    };
}

imaging::Image makePhoto(const Photo& photo)
{
    QImage pixels(photo.size, QImage::Format_RGB32);
    if (photo.colour.isValid()) {
        pixels.fill(photo.colour);
    } else {
        const int width = pixels.width(), height = pixels.height();
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = qRgb(256 * x / width, 256 * y / height, 128);
        }
    }
    auto image = imaging::Image::fromPixels(pixels);
    image.exif = exifBlock(photo.exif);
    return image;
}

QByteArray photoBytes(imaging::FileType type, const Photo& photo)
{
    return imaging::encodeImage(makePhoto(photo), type);
}

QString writePhoto(const QString& path, const Photo& photo)
{
    ensureFolder(QFileInfo(path).absolutePath());
    imaging::writeImage(makePhoto(photo), path);
    return path;
}

void useTestScanner(const QByteArray& settings)
{
    // Held loaded, the simulated scanner is known by its name in what the leak sanitizer passes over.
    static void* const backend = dlopen("/usr/lib/" ORVANE_MULTIARCH "/sane/libsane-test.so.1", RTLD_NOW);
    Q_UNUSED(backend);
    useScannerBackends("test\n", settings);
}

void useNoScanner()
{
    useScannerBackends({}, {});
}

} // namespace orvane::test
