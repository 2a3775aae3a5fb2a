// The images of the thumbnail mode, fetched and decoded ahead of the main thread by workers on every core.
#pragma once

#include "platform/widgets/images/thumbnail_view.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane::client {

class TSecDComConnection;

/// Each worker has a link of its own and touches no window or dataset: it takes the next file, loads it from the
/// server and decodes it to the size that the view shows. The main thread takes the thumbnails in the order of the
/// list, as they come.
class ThumbnailFetch {
public:
    /// A thumbnail whose file is empty gets no image, nor does one whose file the server cannot give or whose image
    /// does not decode.
    struct Wanted {
        QString storedName;
        Thumbnail thumbnail; ///< without its image
    };

    /// The workers start at once, on links made from the data module's.
    explicit ThumbnailFetch(std::vector<Wanted> wanted);
    /// Stops the workers after the file that each is on.
    ~ThumbnailFetch();
    Q_DISABLE_COPY_MOVE(ThumbnailFetch)

    /// The next thumbnails in order, at most `most`, which arrived meanwhile or within `wait`; none when nothing came.
    /// Throws when a worker's link failed.
    QList<Thumbnail> take(std::chrono::milliseconds wait, qsizetype most);

private:
    void work(TSecDComConnection& link);

    std::vector<Wanted> wanted_;
    std::vector<std::optional<QImage>> decoded_; ///< by the index of `wanted_`, once a worker is done with it

    std::mutex mutex_;
    std::condition_variable arrived_;
    qsizetype nextToFetch_ = 0; ///< under the mutex
    qsizetype nextToTake_ = 0;  ///< of the main thread
    bool stopping_ = false;
    std::exception_ptr failure_;

    std::vector<std::jthread> workers_;
};

} // namespace orvane::client
