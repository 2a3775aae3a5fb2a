#include "client/core/files/work_file.h"

#include "platform/base/folders.h"

#include <QFile>

namespace orvane::client {

WorkFile::WorkFile(const imaging::Image& image, const QString& extension, const imaging::WriteOptions& options)
    : path_(workFolder() + "/tmp" + extension)
{
    imaging::writeImage(image, path_, options);
}

WorkFile::~WorkFile()
{
    QFile::remove(path_);
}

} // namespace orvane::client
