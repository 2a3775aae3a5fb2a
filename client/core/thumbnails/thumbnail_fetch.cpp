#include "client/core/thumbnails/thumbnail_fetch.h"

#include "client/core/connection/connection.h"
#include "client/core/data/data_module.h"
#include "client/core/files/stored_images.h"

#include <QThread>

namespace orvane::client {

namespace {

constexpr int mostWorkers = 8; ///< beyond this the server's disk and the link gain nothing more

} // namespace

ThumbnailFetch::ThumbnailFetch(std::vector<Wanted> wanted)
    : wanted_(std::move(wanted))
    , decoded_(wanted_.size())
{
    const qsizetype workers =
        std::min<qsizetype>({QThread::idealThreadCount(), mostWorkers, qsizetype(wanted_.size())});
    for (qsizetype worker = 0; worker < workers; ++worker)
        workers_.emplace_back([this, link = dm().DComCont.companion()] { work(*link); });
}

ThumbnailFetch::~ThumbnailFetch()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workers_.clear(); // joins them
}

void ThumbnailFetch::work(TSecDComConnection& link)
{
    try {
        for (;;) {
            qsizetype index = 0;
            {
                const std::lock_guard lock(mutex_);
                if (stopping_ || nextToFetch_ == qsizetype(wanted_.size()))
                    return;
                index = nextToFetch_++;
            }
            QImage image;
            const QString& storedName = wanted_[index].storedName;
            if (!storedName.trimmed().isEmpty()) {
                if (const std::optional<QByteArray> bytes = loadServerFile(link.AppServer(), storedName))
                    image = ThumbnailView::reduced(imaging::decodeThumbnail(*bytes, ThumbnailView::imageBox));
            }
            const std::lock_guard lock(mutex_);
            decoded_[index] = std::move(image);
            arrived_.notify_all();
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
        stopping_ = true;
        arrived_.notify_all();
    }
}

QList<Thumbnail> ThumbnailFetch::take(std::chrono::milliseconds wait, qsizetype most)
{
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, wait, [&] {
        return failure_ || nextToTake_ == qsizetype(wanted_.size()) || decoded_[nextToTake_].has_value();
    });
    if (failure_)
        std::rethrow_exception(failure_);
    QList<Thumbnail> taken;
    for (; nextToTake_ < qsizetype(wanted_.size()) && decoded_[nextToTake_] && taken.size() < most; ++nextToTake_) {
        Thumbnail& thumbnail = wanted_[nextToTake_].thumbnail;
        thumbnail.image = *std::exchange(decoded_[nextToTake_], QImage());
        taken << std::move(thumbnail);
    }
    return taken;
}

} // namespace orvane::client
