// The answering end of many links, each with a thread and a servant of its own.
#pragma once

#include "platform/base/turns.h"
#include "platform/rpc/byte_budget.h"
#include "platform/rpc/tls.h"

#include <QVariantList>

#include <list>
#include <thread>

namespace orvane::rpc {

/// Answers the calls of one link. It is made, called and destroyed in that link's thread.
class Servant {
public:
    enum class Standing {
        Stranger, ///< may send only small calls, and only for a while
        Known,
        Dismissed, ///< the link ends after the answer
    };

    virtual ~Servant() = default;

    /// Gives the outputs. The message of an exception goes to the caller.
    virtual QVariantList invoke(const QString& method, const QVariantList& arguments) = 0;
    virtual Standing standing() const = 0;
    /// The answer of the last call has been sent, or could not be.
    virtual void answered() {}
};

struct Peer {
    Address address;
    std::function<void()> hangUp; ///< for any thread, as long as the servant lives
};

class Server {
public:
    struct Options {
        Address address;
        std::chrono::milliseconds strangersTime; ///< how long a link may last before its peer is known
        std::function<std::unique_ptr<Servant>(const Peer&)> newServant;
        std::function<void(const Peer&, const QString& reason)> onDropped; ///< a peer broke the rules
        size_t mostLinks = 500;
        /// Takes the large calls, from when their length is known until they are answered. None for no bound.
        ByteBudget* callMemory = nullptr;
        /// Taken while a call is worked out and its answer is made; none for no bound.
        Turns* computing = nullptr;
    };

    /// Listens from now on. Throws when the address cannot be had.
    Server(Identity identity, Options options);
    /// Ends every link, and waits for the calls that are running.
    ~Server();

    Address address() const { return listener_.localAddress(); }

private:
    class Link;

    void watch(const std::stop_token& stop);
    void admit(Socket socket);

    const Identity identity_;
    const Options options_;
    const Socket listener_;
    std::list<Link> links_; ///< the watcher's alone
    std::jthread watcher_;
};

} // namespace orvane::rpc
