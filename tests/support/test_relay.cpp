#include "tests/support/test_relay.h"

#include <poll.h>
#include <sys/socket.h>

namespace orvane::test {
namespace {

using namespace std::chrono_literals;

constexpr qsizetype signOfLifeSize = 26; // an empty frame in its TLS record

/// Empty when nothing waits; none when the link has ended.
std::optional<QByteArray> receive(const rpc::Socket& from)
{
    QByteArray bytes(1 << 16, Qt::Uninitialized);
    const ssize_t count = recv(from.descriptor(), bytes.data(), bytes.size(), 0);
    if (count < 0 && errno == EAGAIN)
        return QByteArray();
    return count > 0 ? std::optional(bytes.first(count)) : std::nullopt;
}

bool sendAll(const rpc::Socket& to, QByteArrayView bytes)
{
    while (!bytes.isEmpty() && to.becomes(rpc::Socket::Ready::ToWrite, 10s)) {
        const ssize_t count = send(to.descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN)
            break;
        bytes = bytes.sliced(std::max<ssize_t>(count, 0));
    }
    return bytes.isEmpty();
}

} // namespace

struct TestRelay::Link {
    rpc::Socket client;
    rpc::Socket server;
    bool awaitsAnswer = false;
};

TestRelay::TestRelay(quint16 serverPort)
    : serverPort_(serverPort)
    , thread_([this](const std::stop_token& stop) { run(stop); })
{
}

void TestRelay::cut()
{
    cutOrdered_ = true;
    cutOrdered_.wait(true);
}

void TestRelay::run(const std::stop_token& stop)
{
    std::list<Link> links;
    while (!stop.stop_requested()) {
        std::vector<pollfd> watched{{listener_.descriptor(), POLLIN, 0}};
        for (const Link& link : links)
            watched.insert(watched.end(),
                           {{link.client.descriptor(), POLLIN, 0}, {link.server.descriptor(), POLLIN, 0}});
        poll(watched.data(), silent_ ? 0 : watched.size(), 10);
        if (cutOrdered_) {
            links.clear();
            ++cuts_;
            cutOrdered_ = false;
            cutOrdered_.notify_all();
        }
        if (silent_)
            continue;
        links.remove_if([this](Link& link) { return !passUp(link) || !passDown(link); });
        accept(links);
    }
}

void TestRelay::accept(std::list<Link>& links) const
{
    std::optional<rpc::Socket> client = listener_.accept();
    if (!client || (downAfterCuts_ >= 0 && cuts_ > downAfterCuts_))
        return;
    try {
        links.push_back({std::move(*client), rpc::Socket::connectTo({"127.0.0.1", serverPort_}, {.silence = 5s})});
    } catch (const rpc::LinkError& failure) {
        qInfo() << "The relay finds no server:" << failure.what();
    }
}

bool TestRelay::pass(const QByteArray& bytes, const rpc::Socket& to, std::atomic<qint64>& left)
{
    const qint64 allowed = left;
    if (allowed < 0 || bytes.isEmpty())
        return sendAll(to, bytes);
    if (bytes.size() < allowed) {
        left -= bytes.size();
        return sendAll(to, bytes);
    }
    left = -1;
    ++cuts_;
    sendAll(to, bytes.first(allowed));
    return false;
}

bool TestRelay::passUp(Link& link)
{
    const std::optional<QByteArray> bytes = receive(link.client);
    link.awaitsAnswer |= bytes && !bytes->isEmpty();
    return bytes && pass(*bytes, link.server, uploadLeft_);
}

bool TestRelay::passDown(Link& link)
{
    const std::optional<QByteArray> bytes = receive(link.server);
    const bool beginsAnswer = bytes && bytes->size() > signOfLifeSize && std::exchange(link.awaitsAnswer, false);
    if (beginsAnswer && answersLeft_ >= 0 && answersLeft_-- == 0) {
        ++cuts_;
        return false;
    }
    return bytes && pass(*bytes, link.client, downloadLeft_);
}

} // namespace orvane::test
