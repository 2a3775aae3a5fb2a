// What the archive keeps of a source file: the file itself, or a shrunk or converted copy with the same EXIF data.
#pragma once

#include "client/core/files/work_file.h"
#include "client/core/import/import_limit.h"

#include <optional>

namespace orvane::client {

struct CopyRules {
    ImportLimit limit;
    bool asJpeg = false; ///< converts every file that is not named ".jpg"
    int jpegQuality = imaging::WriteOptions().jpegQuality;
};

/// A file that is no readable image is kept as it is, and so is one of a format that cannot be written, unless it is
/// converted. A damaged file whose pixels could be read only in part is kept as it is whatever the rules: a copy
/// would hold only what the decoder made of it. Throws when the copy cannot be written.
class ArchivedFile {
public:
    /// Reads the source only when the rules may change it.
    ArchivedFile(const QString& source, const CopyRules& rules);
    /// For a source that has been read already.
    ArchivedFile(const QString& source, const imaging::Image& image, const CopyRules& rules);

    /// The file to upload.
    const QString& path() const { return copy_ ? copy_->path() : source_; }
    /// What that file shows; null when the source was not read.
    const imaging::Image& image() const { return image_; }

private:
    bool converts() const;
    bool mayShrink() const;
    void copyIfNeeded();

    const QString source_;
    const CopyRules rules_;
    imaging::Image image_;
    std::optional<WorkFile> copy_;
};

} // namespace orvane::client
