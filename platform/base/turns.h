// Turns at the cores. At most as many threads compute at once as there are places, the others waiting in the order
// in which they came, so that a long piece of work runs at the speed of a core and is not slowed by every short one
// that would otherwise share it. A thread that must wait for something else (a lock, memory, a connection) steps
// aside meanwhile.
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <list>
#include <mutex>

namespace orvane {

class Turns {
public:
    /// One place for each core of this computer.
    Turns();
    explicit Turns(int places);
    Q_DISABLE_COPY_MOVE(Turns)

    /// Holds a place for the calling thread as long as it lives. Waits for one, in the order of arrival; a thread that
    /// holds a place already keeps that one.
    class Turn {
    public:
        explicit Turn(Turns* turns);
        ~Turn();
        Q_DISABLE_COPY_MOVE(Turn)

    private:
        Turns* taken_ = nullptr;
    };

    /// Those that hold a place, beside those that wait for one.
    int busy() const;
    int waiting() const;

private:
    friend class StepAside;

    void take();
    void giveBack();
    /// At once, beyond the places if need be.
    void takeBack();

    struct Waiter {
        std::condition_variable called;
        bool isCalled = false;
    };

    const int places_;
    mutable std::mutex mutex_;
    std::list<Waiter*> waiting_;
    int busy_ = 0;
};

/// While it lives, the calling thread leaves its place to the next one that waits: for a wait on what another thread
/// may hold. Afterwards the thread takes its place back at once, even beyond the places, so that a thread never waits
/// for a place while it holds what others wait for, and places cannot deadlock. Does nothing for a thread that holds
/// no place. `begin` leaves the place later, only once it is clear that there is a wait.
class StepAside {
public:
    enum class Now { No, Yes };
    explicit StepAside(Now now = Now::Yes);
    ~StepAside();
    Q_DISABLE_COPY_MOVE(StepAside)

    void begin();

private:
    Turns* left_ = nullptr;
};

/// Locks the mutex; while another thread holds it, the calling thread waits without its place at the cores, as the
/// holder may itself be waiting for the disk, the engine or the network.
template<typename Mutex>
[[nodiscard]] std::unique_lock<Mutex> lockAside(Mutex& mutex)
{
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        const StepAside aside;
        lock.lock();
    }
    return lock;
}

} // namespace orvane
