// Asking for an image file to open or to write, with a preview and each format's options. They go through
// `prompts`, so a test answers them as it answers any file dialog.
#pragma once

#include "platform/imaging/writing.h"

#include <QList>

#include <optional>

namespace orvane::prompts {

/// An existing file; empty when the user cancels.
QString openImageFile(const QString& title = {});

/// An entry in the save dialog's list of file types.
enum class SaveFilter { Jpeg, Gif, Tiff, Pcx, Png, Bmp, Os2Bmp, Tga, Pxm, Ppm, Pgm, Pbm, Jp2, J2k, AnyFile };

struct ImageSaveRequest {
    QString title;
    /// The name to propose. The list of file types starts on the entry for its extension.
    QString path;
    /// The file types to offer; all of them when empty.
    QList<SaveFilter> filters;
};

/// The arguments of `imaging::writeImage`.
struct ImageTarget {
    /// Its extension names the format. A name typed without one gets that of the chosen file type, or ".jpg".
    QString path;
    imaging::WriteOptions options;
};

/// Asks before it names a file that exists, and writes nothing itself. Nothing when the user cancels.
std::optional<ImageTarget> saveImageFile(const ImageSaveRequest& request);

} // namespace orvane::prompts
