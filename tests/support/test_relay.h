// A network that fails on demand, between a client and a server on this computer.
#pragma once

#include "platform/rpc/socket.h"

#include <atomic>
#include <list>
#include <thread>

namespace orvane::test {

/// Passes TCP connections on to a loopback port, in a thread of its own. Each ordered fault happens once; the links
/// made after it are sound again.
class TestRelay {
public:
    explicit TestRelay(quint16 serverPort);

    /// What the client connects to in place of the server's address.
    QString address() const { return listener_.localAddress().text(); }

    /// Cuts every link now.
    void cut();
    /// Cuts the link that carries the client's bytes once this many more have passed.
    void cutAfterUpload(qint64 bytes) { uploadLeft_ = bytes; }
    /// The same for the server's bytes.
    void cutAfterDownload(qint64 bytes) { downloadLeft_ = bytes; }
    /// Lets `calls` more calls be answered. The one after them reaches the server, but its link is cut in place of
    /// the answer.
    void loseAnswer(int calls = 0) { answersLeft_ = calls; }
    /// While set, the next cut is final: new links are refused.
    void stayDownAfterCut(bool down = true) { downAfterCuts_ = down ? cuts_.load() : -1; }
    /// While set, the links stay open and nothing passes, as with a pulled cable.
    void fallSilent(bool silent = true) { silent_ = silent; }

    /// How many cuts have happened.
    int cuts() const { return cuts_; }

private:
    struct Link;

    void run(const std::stop_token& stop);
    void accept(std::list<Link>& links) const;
    bool pass(const QByteArray& bytes, const rpc::Socket& to, std::atomic<qint64>& left);
    bool passUp(Link& link);
    bool passDown(Link& link);

    const quint16 serverPort_;
    const rpc::Socket listener_ = rpc::Socket::listenOn({"127.0.0.1", 0});
    std::atomic<qint64> uploadLeft_ = -1;
    std::atomic<qint64> downloadLeft_ = -1;
    std::atomic<int> answersLeft_ = -1;
    std::atomic<int> cuts_ = 0;
    std::atomic<bool> cutOrdered_ = false;
    std::atomic<int> downAfterCuts_ = -1;
    std::atomic<bool> silent_ = false;
    std::jthread thread_;
};

} // namespace orvane::test
