// Encrypted streams of bytes over sockets. Every failure of a stream is a `LinkError`.
#pragma once

#include "platform/rpc/socket.h"

#include <QByteArray>

struct ssl_ctx_st;
struct ssl_st;

namespace orvane::rpc {

/// The key and the self-signed certificate by which clients know a server again.
class Identity {
public:
    /// Both are made at first use, and kept in this file that only its owner reads.
    explicit Identity(const QString& file);

    /// The SHA-256 of the certificate, in hexadecimal.
    QString fingerprint() const;

private:
    friend class TlsStream;

    std::shared_ptr<ssl_ctx_st> context_;
};

/// Used by one thread at a time.
class TlsStream {
public:
    /// The client's end. It takes any certificate: whether `peerFingerprint` is the right one is for the caller to say.
    explicit TlsStream(Socket socket);
    /// The server's end.
    TlsStream(Socket socket, const Identity& identity);

    void shakeHands(const Patience& patience);
    QString peerFingerprint() const;

    const Socket& socket() const { return socket_; }

    /// Whether there is something to read, which may be the end of the link.
    bool hasInput(std::chrono::milliseconds within) const;
    /// Waits for input. False when the link has ended instead.
    bool goesOn(const Patience& patience);
    /// Exactly that many bytes. Memory is taken as they arrive, not as they are announced.
    QByteArray read(qsizetype count, const Patience& patience);
    void write(QByteArrayView bytes, const Patience& patience);

private:
    TlsStream(Socket socket, ssl_ctx_st* context);

    bool succeeds(const Patience& patience, const std::function<int()>& step);
    void complete(const Patience& patience, const std::function<int()>& step);

    Socket socket_;
    std::shared_ptr<ssl_st> session_;
};

} // namespace orvane::rpc
