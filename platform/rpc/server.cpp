#include "platform/rpc/server.h"

#include "platform/rpc/frames.h"

#include <atomic>
#include <mutex>

namespace orvane::rpc {
namespace {

using namespace std::chrono_literals;

constexpr auto signOfLifeEvery = 1s;
/// Calls up to this length are many and small, and need no share of the budget.
constexpr qsizetype smallCall = 1 << 20;
/// A call's bytes, and what they are decoded into.
constexpr qsizetype copiesOfCall = 2;
constexpr auto longestWaitForMemory = 10min;
constexpr auto longestSilenceWithinFrame = 60s;

} // namespace

class Server::Link {
public:
    Link(Socket socket, const Server& server)
        : options_(server.options_)
        , stream_(std::move(socket), server.identity_)
        , peer_{stream_.socket().peerAddress(), [this] { hangUp(); }}
        , thread_([this] { run(); })
    {
    }

    bool hasEnded() const { return ended_; }
    bool isStranger() const { return stranger_; }
    void hangUp() const { stream_.socket().hangUp(); }

    /// Called by the watcher. While a call runs, the link's own thread leaves the stream alone.
    void showLife()
    {
        const std::lock_guard lock(mutex_);
        if (!nextSignOfLife_.hasExpired())
            return;
        try {
            stream_.write(signOfLife(), {.silence = 0ms});
            nextSignOfLife_.setRemainingTime(signOfLifeEvery);
        } catch (const LinkError&) {
            nextSignOfLife_ = QDeadlineTimer::Forever;
            hangUp();
        }
    }

private:
    void run()
    {
        try {
            stream_.shakeHands(patience());
            serve(*options_.newServant(peer_));
        } catch (const std::exception& failure) {
            options_.onDropped(peer_, messageOf(failure));
        }
        hangUp();
        ended_ = true;
    }

    void serve(Servant& servant)
    {
        while (servant.standing() != Servant::Standing::Dismissed) {
            stranger_ = servant.standing() == Servant::Standing::Stranger;
            if (!stream_.goesOn({.deadline = patience().deadline}))
                return;
            const qsizetype length =
                readFrameLength(stream_, stranger_ ? largestStrangersCall : largestCall, patience());
            // While the memory is not free, this link is not read: its peer waits, and its bytes wait in the network.
            std::optional<ByteBudget::Share> memory;
            if (options_.callMemory && length > smallCall) {
                memory = options_.callMemory->take(copiesOfCall * length, longestWaitForMemory);
                if (!memory)
                    throw LinkError("服务器内存不足，无法接收这次调用。");
            }
            const auto done = qScopeGuard([&servant] { servant.answered(); });
            QByteArray answer = answerOf(servant, callIn(stream_.read(length, patience())));
            stream_.write(answer, {.silence = longestSilenceWithinFrame});
        }
    }

    QByteArray answerOf(Servant& servant, const Call& call)
    {
        setNextSignOfLife(QDeadlineTimer(signOfLifeEvery));
        const auto done = qScopeGuard([this] { setNextSignOfLife(QDeadlineTimer::Forever); });
        const Turns::Turn turn(options_.computing);
        try {
            return frameOf(Answer{.outputs = servant.invoke(call.method, call.arguments)});
        } catch (const std::exception& failure) {
            return frameOf(Answer{.failure = messageOf(failure)});
        }
    }

    void setNextSignOfLife(QDeadlineTimer when)
    {
        const std::lock_guard lock(mutex_);
        nextSignOfLife_ = when;
    }

    Patience patience() const
    {
        return {.silence = longestSilenceWithinFrame, .deadline = stranger_ ? strangersEnd_ : QDeadlineTimer::Forever};
    }

    const Options& options_;
    const QDeadlineTimer strangersEnd_{options_.strangersTime};
    TlsStream stream_;
    const Peer peer_;
    std::mutex mutex_;
    QDeadlineTimer nextSignOfLife_ = QDeadlineTimer::Forever;
    std::atomic<bool> stranger_ = true;
    std::atomic<bool> ended_ = false;
    std::jthread thread_;
};

Server::Server(Identity identity, Options options)
    : identity_(std::move(identity))
    , options_(std::move(options))
    , listener_(Socket::listenOn(options_.address))
    , watcher_([this](const std::stop_token& stop) { watch(stop); })
{
}

Server::~Server()
{
    watcher_.request_stop();
    listener_.hangUp();
    watcher_.join();
    for (const Link& link : links_)
        link.hangUp();
}

void Server::watch(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        const bool knocks = listener_.becomes(Socket::Ready::ToRead, 250ms);
        links_.remove_if(std::mem_fn(&Link::hasEnded));
        for (Link& link : links_)
            link.showLife();
        if (std::optional<Socket> socket = listener_.accept())
            admit(std::move(*socket));
        else if (knocks && !stop.stop_requested())
            std::this_thread::sleep_for(Patience::pause); // out of descriptors, for now
    }
}

/// When the house is full, the oldest stranger makes room, so that silent peers cannot keep users out.
void Server::admit(Socket socket)
{
    const Peer peer{socket.peerAddress()};
    try {
        if (links_.size() >= options_.mostLinks) {
            const auto stranger = std::ranges::find_if(links_, &Link::isStranger);
            if (stranger == links_.end() || links_.size() >= 2 * options_.mostLinks)
                throw Error("连接数已达上限。");
            stranger->hangUp();
        }
        links_.emplace_back(std::move(socket), *this);
    } catch (const std::exception& failure) {
        options_.onDropped(peer, messageOf(failure));
    }
}

} // namespace orvane::rpc
