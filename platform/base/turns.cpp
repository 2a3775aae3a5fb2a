#include "platform/base/turns.h"

#include <algorithm>
#include <thread>

namespace orvane {
namespace {

/// The turns whose place the thread holds.
thread_local Turns* heldPlace = nullptr;

} // namespace

Turns::Turns()
    : Turns(int(std::max(1u, std::thread::hardware_concurrency())))
{
}

Turns::Turns(int places)
    : places_(std::max(1, places))
{
}

int Turns::busy() const
{
    const std::lock_guard lock(mutex_);
    return busy_;
}

int Turns::waiting() const
{
    const std::lock_guard lock(mutex_);
    return int(waiting_.size());
}

void Turns::take()
{
    std::unique_lock lock(mutex_);
    if (busy_ < places_) { // then nobody waits
        ++busy_;
        return;
    }
    Waiter self;
    waiting_.push_back(&self);
    self.called.wait(lock, [&] { return self.isCalled; }); // the one who called handed over the place
}

void Turns::giveBack()
{
    const std::lock_guard lock(mutex_);
    if (busy_ > places_ || waiting_.empty()) {
        --busy_;
        return;
    }
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->isCalled = true;
    next->called.notify_one();
}

void Turns::takeBack()
{
    const std::lock_guard lock(mutex_);
    ++busy_;
}

Turns::Turn::Turn(Turns* turns)
{
    if (!turns || heldPlace)
        return;
    turns->take();
    taken_ = heldPlace = turns;
}

Turns::Turn::~Turn()
{
    if (!taken_)
        return;
    heldPlace = nullptr;
    taken_->giveBack();
}

StepAside::StepAside(Now now)
{
    if (now == Now::Yes)
        begin();
}

void StepAside::begin()
{
    if (left_ || !heldPlace)
        return;
    left_ = std::exchange(heldPlace, nullptr);
    left_->giveBack();
}

StepAside::~StepAside()
{
    if (!left_)
        return;
    left_->takeBack();
    heldPlace = left_;
}

} // namespace orvane
