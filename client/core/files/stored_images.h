// Stored images, loaded and replaced whole.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/imaging/reading.h"

namespace orvane::client {

class IVideoClass;

/// Nothing when the name is empty or the server cannot give the file. Only a lost link is thrown.
std::optional<QByteArray> loadServerFile(const QString& storedName);
/// The same over another link, such as one of a worker thread.
std::optional<QByteArray> loadServerFile(IVideoClass& server, const QString& storedName);

/// The same, and nothing for a file that is no readable image. For `reducedFor` see `imaging::ReadOptions`.
std::optional<imaging::Image> LoadServerImage(const QString& storedName, QSize reducedFor = {});

/// Makes the image the file of the current attachment row, which need not have one yet. The new file, the row's file
/// columns and the dataset's other pending edits are stored in one step; a failure is thrown and leaves the old file
/// and the row as they were.
///
/// The format is the image's own, else that of the row's file, and JPEG where that cannot be written. The name stays,
/// but for an extension that does not match the format. Gives the type that was written.
imaging::FileType SendImageToServer(ClientDataSet& attachments, const imaging::Image& image);

} // namespace orvane::client
