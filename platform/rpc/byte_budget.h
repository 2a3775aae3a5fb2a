// The memory that calls in flight may take together, counted in bytes, so that no client can make a server swell.
#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace orvane::rpc {

class ByteBudget {
public:
    /// Bytes that are taken; given back when it goes.
    class Share {
    public:
        Share(Share&& other) noexcept;
        Share& operator=(Share&& other) noexcept;
        ~Share();
        Q_DISABLE_COPY(Share)

    private:
        friend class ByteBudget;
        Share(ByteBudget* budget, qint64 bytes);

        ByteBudget* budget_;
        qint64 bytes_;
    };

    explicit ByteBudget(qint64 capacity);

    qint64 capacity() const { return capacity_; }
    /// Waits for the bytes to come free. None for more than the whole budget, or when the patience runs out first.
    std::optional<Share> take(qint64 bytes, std::chrono::milliseconds patience);

private:
    void giveBack(qint64 bytes);

    const qint64 capacity_;
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 used_ = 0;
};

} // namespace orvane::rpc
