#include "client/core/files/file_columns.h"

#include "platform/base/files.h"

namespace orvane::client {

void setFileColumns(ClientDataSet& attachments, RowId row, const StoredFile& file,
                    const std::optional<ImageFigures>& figures)
{
    QVariant DataRate;
    QVariant PicSize;
    if (figures) {
        DataRate = imaging::GetBitDepthText(figures->pixelFormat);
        PicSize = QString("%1*%2").arg(figures->size.width()).arg(figures->size.height());
    }
    attachments.set(row, "FileFormat", extensionOf(file.name).mid(1));
    attachments.set(row, "PhotoFile", file.name);
    attachments.set(row, "FileSize", file.size);
    attachments.set(row, "FileSizeKB", file.size / 1024);
    attachments.set(row, "DataRate", DataRate);
    attachments.set(row, "PicSize", PicSize);
}

void restoreFileColumns(ClientDataSet& attachments, const Record& earlier)
{
    for (const char* field : {"FileFormat", "PhotoFile", "FileSize", "FileSizeKB", "DataRate", "PicSize"})
        attachments.set(earlier.id(), field, earlier.value(field));
}

} // namespace orvane::client
