#include "platform/rpc/socket.h"

#include <future>
#include <memory>
#include <thread>

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::rpc {
namespace {

using namespace std::chrono_literals;
using Candidates = std::shared_ptr<const addrinfo>;

constexpr int socketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

QString reasonFor(int error)
{
    switch (error) {
    case ECONNREFUSED: return "服务程序没有运行。";
    case ENETUNREACH:
    case EHOSTUNREACH: return "网络不通。";
    case EADDRINUSE: return "端口已被占用。";
    case EADDRNOTAVAIL: return "本机没有这个地址。";
    default: return qt_error_string(error);
    }
}

/// Repeats a short wait until it succeeds or the patience is at an end.
void persist(const Patience& patience, const std::function<bool(std::chrono::milliseconds)>& succeedsWithin)
{
    const QDeadlineTimer end =
        patience.silence ? std::min(patience.deadline, QDeadlineTimer(*patience.silence)) : patience.deadline;
    while (!succeedsWithin(patience.meanwhile || !end.isForever() ? Patience::pause : 1h)) {
        if (end.hasExpired())
            throw LinkError("等待应答超时。");
        if (patience.meanwhile)
            patience.meanwhile();
    }
}

Candidates lookUp(const Address& address, int flags)
{
    const addrinfo wanted{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.host.toUtf8(), QByteArray::number(address.port), &wanted, &found) != 0)
        return nullptr;
    return {found, freeaddrinfo};
}

/// A name service cannot be interrupted, so it is asked in a thread that may be left behind.
Candidates resolve(const Address& address, const Patience& patience)
{
    if (const Candidates numeric = lookUp(address, AI_NUMERICHOST))
        return numeric;
    std::packaged_task<Candidates()> question([address] { return lookUp(address, 0); });
    std::future<Candidates> answer = question.get_future();
    std::thread(std::move(question)).detach();
    persist(patience, [&](auto time) { return answer.wait_for(time) == std::future_status::ready; });
    const Candidates named = answer.get();
    if (!named)
        throw LinkError(QString("找不到计算机“%1”。").arg(address.host));
    return named;
}

void setOption(int descriptor, int level, int option, int value)
{
    setsockopt(descriptor, level, option, &value, sizeof value);
}

/// Small calls leave at once, and an idle link whose peer has vanished ends after about two minutes.
void tune(int descriptor)
{
    setOption(descriptor, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(descriptor, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, 60);
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, 10);
    setOption(descriptor, IPPROTO_TCP, TCP_KEEPCNT, 6);
}

Address endOf(int descriptor, decltype(getsockname) ask)
{
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    auto* end = reinterpret_cast<sockaddr*>(&storage);
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "";
    if (ask(descriptor, end, &size) == 0)
        getnameinfo(end, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, QByteArray(port).toUShort()};
}

} // namespace

Socket::Socket(int descriptor)
    : descriptor_(descriptor)
{
}

Socket::Socket(Socket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

Socket::~Socket()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

Socket Socket::connectTo(const Address& address, const Patience& patience)
{
    const Candidates candidates = resolve(address, patience);
    int error = 0;
    bool refused = false;
    for (const addrinfo* candidate = candidates.get(); candidate; candidate = candidate->ai_next) {
        Socket link(socket(candidate->ai_family, SOCK_STREAM | socketFlags, 0));
        error = connect(link.descriptor_, candidate->ai_addr, candidate->ai_addrlen) == 0 ? 0 : errno;
        if (error == EINPROGRESS) {
            link.waitUntil(Ready::ToWrite, patience);
            socklen_t size = sizeof error;
            getsockopt(link.descriptor_, SOL_SOCKET, SO_ERROR, &error, &size);
        }
        if (error == 0) {
            tune(link.descriptor_);
            return link;
        }
        refused |= error == ECONNREFUSED;
    }
    if (refused)
        throw NobodyListens(reasonFor(ECONNREFUSED));
    throw LinkError(reasonFor(error));
}

Socket Socket::listenOn(const Address& address)
{
    const Candidates own = resolve(address, {});
    Socket listener(socket(own->ai_family, SOCK_STREAM | socketFlags, 0));
    setOption(listener.descriptor_, SOL_SOCKET, SO_REUSEADDR, 1);
    if (bind(listener.descriptor_, own->ai_addr, own->ai_addrlen) != 0
        || listen(listener.descriptor_, SOMAXCONN) != 0) {
        const QString reason = reasonFor(errno);
        throw LinkError(QString("无法在 %1 上接受连接：%2").arg(address.text(), reason));
    }
    return listener;
}

std::optional<Socket> Socket::accept() const
{
    const int descriptor = accept4(descriptor_, nullptr, nullptr, socketFlags);
    if (descriptor < 0)
        return std::nullopt;
    tune(descriptor);
    return Socket(descriptor);
}

Address Socket::localAddress() const
{
    return endOf(descriptor_, getsockname);
}

Address Socket::peerAddress() const
{
    return endOf(descriptor_, getpeername);
}

bool Socket::becomes(Ready ready, std::chrono::milliseconds within) const
{
    pollfd watched{.fd = descriptor_, .events = short(ready == Ready::ToRead ? POLLIN : POLLOUT)};
    return poll(&watched, 1, int(within.count())) > 0;
}

void Socket::waitUntil(Ready ready, const Patience& patience) const
{
    persist(patience, [&](auto time) { return becomes(ready, time); });
}

void Socket::hangUp() const
{
    shutdown(descriptor_, SHUT_RDWR);
}

} // namespace orvane::rpc
