// An image as a file of its own, for as long as it takes to upload it.
#pragma once

#include "platform/imaging/writing.h"

namespace orvane::client {

/// Lies in the private temporary folder, and goes with the object.
class WorkFile {
public:
    /// The extension, with its point, names the format.
    WorkFile(const imaging::Image& image, const QString& extension, const imaging::WriteOptions& options);
    ~WorkFile();
    Q_DISABLE_COPY_MOVE(WorkFile)

    const QString& path() const { return path_; }

private:
    const QString path_;
};

} // namespace orvane::client
