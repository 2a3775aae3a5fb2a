#include "platform/rpc/tls.h"

#include "platform/base/files.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <csignal>

namespace orvane::rpc {
namespace {

template<typename Object, typename Result>
auto owned(Object* object, Result (*release)(Object*))
{
    return std::unique_ptr<Object, Result (*)(Object*)>(object, release);
}

std::shared_ptr<SSL_CTX> newContext(const SSL_METHOD* side)
{
    std::signal(SIGPIPE, SIG_IGN); // a write to a broken link must fail, not end the program
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(side), SSL_CTX_free);
    // The key exchange of our own choosing rather than the computer's: a link of the client's search threads is made
    // for every search, and the larger curves that a system may prefer take milliseconds a handshake on each side.
    if (!context || !SSL_CTX_set_min_proto_version(context.get(), TLS1_3_VERSION)
        || !SSL_CTX_set1_groups_list(context.get(), "X25519:P-256"))
        throw Error("加密程序库无法启动。");
    SSL_CTX_set_num_tickets(context.get(), 0);
    return context;
}

SSL_CTX* clientContext()
{
    static const std::shared_ptr<SSL_CTX> context = newContext(TLS_client_method());
    return context.get();
}

QByteArray newKeyAndCertificate()
{
    constexpr int lifeInDays = 36500;
    const auto key = owned(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto certificate = owned(X509_new(), X509_free);
    const auto text = owned(BIO_new(BIO_s_mem()), BIO_free);
    X509* draft = certificate.get();
    const bool made = key && draft && text && ASN1_INTEGER_set(X509_get_serialNumber(draft), 1)
                      && X509_time_adj_ex(X509_getm_notBefore(draft), 0, 0, nullptr)
                      && X509_time_adj_ex(X509_getm_notAfter(draft), lifeInDays, 0, nullptr)
                      && X509_NAME_add_entry_by_txt(X509_get_subject_name(draft), "CN", MBSTRING_ASC,
                                                    reinterpret_cast<const uchar*>("Orvane"), -1, -1, 0)
                      && X509_set_issuer_name(draft, X509_get_subject_name(draft)) && X509_set_pubkey(draft, key.get())
                      && X509_sign(draft, key.get(), EVP_sha256())
                      && PEM_write_bio_PrivateKey(text.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)
                      && PEM_write_bio_X509(text.get(), draft);
    if (!made)
        throw Error("无法生成服务器证书。");
    char* bytes = nullptr;
    const long size = BIO_get_mem_data(text.get(), &bytes);
    return {bytes, size};
}

QString fingerprintOf(const X509* certificate)
{
    uchar digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!certificate || !X509_digest(certificate, EVP_sha256(), digest, &size))
        throw LinkError("服务器没有出示证书。");
    return QByteArray(reinterpret_cast<char*>(digest), size).toHex();
}

} // namespace

Identity::Identity(const QString& file)
    : context_(newContext(TLS_server_method()))
{
    if (!QFile::exists(file))
        replaceFile(file, newKeyAndCertificate(), Readers::OwnerOnly);
    const QByteArray path = QFile::encodeName(file);
    if (SSL_CTX_use_certificate_file(context_.get(), path, SSL_FILETYPE_PEM) != 1
        || SSL_CTX_use_PrivateKey_file(context_.get(), path, SSL_FILETYPE_PEM) != 1)
        throw Error("无法读取服务器证书 " + file);
}

QString Identity::fingerprint() const
{
    return fingerprintOf(SSL_CTX_get0_certificate(context_.get()));
}

TlsStream::TlsStream(Socket socket, SSL_CTX* context)
    : socket_(std::move(socket))
    , session_(SSL_new(context), SSL_free)
{
    if (!session_ || !SSL_set_fd(session_.get(), socket_.descriptor()))
        throw LinkError("无法建立加密连接。");
}

TlsStream::TlsStream(Socket socket)
    : TlsStream(std::move(socket), clientContext())
{
    SSL_set_connect_state(session_.get());
}

TlsStream::TlsStream(Socket socket, const Identity& identity)
    : TlsStream(std::move(socket), identity.context_.get())
{
    SSL_set_accept_state(session_.get());
}

void TlsStream::shakeHands(const Patience& patience)
{
    complete(patience, [this] { return SSL_do_handshake(session_.get()); });
}

QString TlsStream::peerFingerprint() const
{
    return fingerprintOf(SSL_get0_peer_certificate(session_.get()));
}

bool TlsStream::hasInput(std::chrono::milliseconds within) const
{
    return SSL_pending(session_.get()) > 0 || socket_.becomes(Socket::Ready::ToRead, within);
}

bool TlsStream::goesOn(const Patience& patience)
{
    char first = 0;
    return succeeds(patience, [&] { return SSL_peek(session_.get(), &first, 1); });
}

QByteArray TlsStream::read(qsizetype count, const Patience& patience)
{
    constexpr qsizetype firstRoom = 1 << 20;
    QByteArray bytes;
    for (qsizetype filled = 0; filled < count;) {
        if (filled == bytes.size())
            bytes.resize(std::min(count, std::max(firstRoom, 4 * filled)));
        size_t arrived = 0;
        complete(patience,
                 [&] { return SSL_read_ex(session_.get(), bytes.data() + filled, bytes.size() - filled, &arrived); });
        filled += qsizetype(arrived);
    }
    return bytes;
}

void TlsStream::write(QByteArrayView bytes, const Patience& patience)
{
    size_t written = 0;
    complete(patience, [&] { return SSL_write_ex(session_.get(), bytes.data(), bytes.size(), &written); });
}

void TlsStream::complete(const Patience& patience, const std::function<int()>& step)
{
    const bool begun = SSL_is_init_finished(session_.get());
    if (!succeeds(patience, step))
        throw LinkError(begun ? "连接已中断。" : "无法建立加密连接。");
}

/// Repeats a step of the library, waiting for the socket whenever it asks to, until it has succeeded or the link ends.
bool TlsStream::succeeds(const Patience& patience, const std::function<int()>& step)
{
    for (;;) {
        if (patience.deadline.hasExpired())
            throw LinkError("等待应答超时。");
        ERR_clear_error();
        switch (SSL_get_error(session_.get(), step())) {
        case SSL_ERROR_NONE: return true;
        case SSL_ERROR_WANT_READ: socket_.waitUntil(Socket::Ready::ToRead, patience); break;
        case SSL_ERROR_WANT_WRITE: socket_.waitUntil(Socket::Ready::ToWrite, patience); break;
        default: return false;
        }
    }
}

} // namespace orvane::rpc
