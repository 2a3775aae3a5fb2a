// The columns in which an attachment row describes its file.
#pragma once

#include "client/core/files/file_transfer.h"
#include "platform/dataset/client_dataset.h"
#include "platform/imaging/image.h"

namespace orvane::client {

struct ImageFigures {
    imaging::PixelFormat pixelFormat = imaging::PixelFormat::Device;
    QSize size;
};

/// Sets `PhotoFile`, `FileFormat` and both sizes as a posted edit; without figures, `DataRate` and `PicSize` are
/// emptied.
void setFileColumns(ClientDataSet& attachments, RowId row, const StoredFile& file,
                    const std::optional<ImageFigures>& figures);

/// Puts those columns back to what they were in `earlier`.
void restoreFileColumns(ClientDataSet& attachments, const Record& earlier);

} // namespace orvane::client
