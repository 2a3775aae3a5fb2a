// TCP sockets on which every wait has an end. Every failure is a `LinkError`.
#pragma once

#include "platform/rpc/address.h"
#include "platform/rpc/link_error.h"

#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace orvane::rpc {

/// How long a waiter waits.
struct Patience {
    static constexpr std::chrono::milliseconds pause{100};

    std::optional<std::chrono::milliseconds> silence = {}; ///< for the peer's next sign of life
    QDeadlineTimer deadline = QDeadlineTimer::Forever;     ///< for the whole
    std::function<void()> meanwhile = {};                  ///< called after each `pause` of waiting
};

/// The computer answered that nothing listens on the port.
class NobodyListens : public LinkError {
public:
    using LinkError::LinkError;
};

class Socket {
public:
    enum class Ready { ToRead, ToWrite };

    static Socket connectTo(const Address& address, const Patience& patience);
    /// Port 0 takes any free one.
    static Socket listenOn(const Address& address);

    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    ~Socket();

    /// The next peer of a listening socket; none when nobody waits.
    std::optional<Socket> accept() const;

    int descriptor() const { return descriptor_; }
    Address localAddress() const;
    Address peerAddress() const;

    /// Also true when the link has ended, which the next read or write then tells.
    bool becomes(Ready ready, std::chrono::milliseconds within) const;
    void waitUntil(Ready ready, const Patience& patience) const;

    /// Ends the link, and with it any wait on it. Any thread may call this.
    void hangUp() const;

private:
    explicit Socket(int descriptor);

    int descriptor_;
};

} // namespace orvane::rpc
