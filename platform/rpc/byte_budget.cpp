#include "platform/rpc/byte_budget.h"

#include "platform/base/turns.h"

#include <utility>

namespace orvane::rpc {

ByteBudget::Share::Share(ByteBudget* budget, qint64 bytes)
    : budget_(budget)
    , bytes_(bytes)
{
}

ByteBudget::Share::Share(Share&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr))
    , bytes_(other.bytes_)
{
}

ByteBudget::Share& ByteBudget::Share::operator=(Share&& other) noexcept
{
    if (this != &other) {
        if (budget_)
            budget_->giveBack(bytes_);
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = other.bytes_;
    }
    return *this;
}

ByteBudget::Share::~Share()
{
    if (budget_)
        budget_->giveBack(bytes_);
}

ByteBudget::ByteBudget(qint64 capacity)
    : capacity_(capacity)
{
}

std::optional<ByteBudget::Share> ByteBudget::take(qint64 bytes, std::chrono::milliseconds patience)
{
    if (bytes > capacity_)
        return std::nullopt;
    std::unique_lock lock(mutex_);
    const auto hasRoom = [&] { return used_ + bytes <= capacity_; };
    if (!hasRoom()) {
        const StepAside aside;
        if (!freed_.wait_for(lock, patience, hasRoom))
            return std::nullopt;
    }
    used_ += bytes;
    return Share(this, bytes);
}

void ByteBudget::giveBack(qint64 bytes)
{
    const std::lock_guard lock(mutex_);
    used_ -= bytes;
    freed_.notify_all();
}

} // namespace orvane::rpc
