// The calling end of one link.
#pragma once

#include "platform/rpc/frames.h"

#include <QElapsedTimer>

#include <map>

namespace orvane::rpc {

/// Used by one thread at a time.
class Client {
public:
    /// Connects, and remembers the server's certificate in the settings folder at the first contact. Throws a
    /// `LinkError` when the server cannot be reached, and an `Error` when its certificate is not the remembered one.
    ///
    /// `meanwhile` is called again and again during a wait that has grown long. It may make calls itself.
    explicit Client(const Address& server, std::function<void()> meanwhile = {});

    /// Gives the method's outputs, however long the server works on it. Throws its failure as an `Error`, and a
    /// `LinkError` when the link breaks or falls silent; after that this client is of no more use.
    QVariantList call(const QString& method, const QVariantList& arguments);

    /// False once the link has failed or the server has closed it.
    bool isOpen() const;

private:
    Answer exchange(const QByteArray& frame);

    std::function<void()> meanwhile_;
    TlsStream stream_;
    bool broken_ = false;
    qint64 callsSent_ = 0;
    qint64 answersRead_ = 0;
    std::map<qint64, Answer> answers_; ///< by the number of their call, until its caller takes them
    QElapsedTimer silence_;
};

} // namespace orvane::rpc
