#include "platform/rpc/client.h"

#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QFile>

namespace orvane::rpc {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds longestSilence = 6s;
constexpr std::chrono::milliseconds longWait = 1s;

/// The action, held back until the wait that begins now has grown long.
std::function<void()> afterLongWait(const std::function<void()>& action)
{
    return [action, begins = QDeadlineTimer(longWait)] {
        if (action && begins.hasExpired())
            action();
    };
}

void recognise(const Address& server, const QString& fingerprint)
{
    const QString file =
        ensureFolder(settingsFolder() + "/known-servers") + '/' + safeFileName(server.text().toLower());
    if (!QFile::exists(file))
        return replaceFile(file, fingerprint.toLatin1() + '\n');
    if (readFile(file).trimmed() != fingerprint.toLatin1()) {
        throw Error(QString("服务器 %1 的证书与以前的不同，可能有人冒充该服务器，连接已被拒绝。\n新证书的指纹：%2\n"
                            "如果管理员确认更换过证书，请删除文件 %3 后重新连接。")
                        .arg(server.text(), fingerprint, file));
    }
}

TlsStream streamTo(const Address& server, const std::function<void()>& meanwhile)
{
    const Patience patience{.deadline = QDeadlineTimer(longestSilence), .meanwhile = afterLongWait(meanwhile)};
    TlsStream stream(Socket::connectTo(server, patience));
    stream.shakeHands(patience);
    recognise(server, stream.peerFingerprint());
    return stream;
}

} // namespace

Client::Client(const Address& server, std::function<void()> meanwhile)
    : meanwhile_(std::move(meanwhile))
    , stream_(streamTo(server, meanwhile_))
{
}

QVariantList Client::call(const QString& method, const QVariantList& arguments)
{
    const QByteArray frame = frameOf(Call{method, arguments});
    Answer answer;
    try {
        answer = exchange(frame);
    } catch (const Error& failure) {
        broken_ = true;
        stream_.socket().hangUp();
        throw LinkError("与服务器的通信失败：" + messageOf(failure));
    }
    if (answer.failure)
        throw Error(*answer.failure);
    return answer.outputs;
}

bool Client::isOpen() const
{
    // A server never speaks unasked, so input without a call is the end of the link.
    return !broken_ && (answersRead_ < callsSent_ || !stream_.hasInput(0ms));
}

/// Answers come in the order of the calls. A call made by `meanwhile_` therefore reads this one's answer, and leaves
/// it here.
Answer Client::exchange(const QByteArray& frame)
{
    const Patience patience{.silence = longestSilence};
    const std::function<void()> meanwhile = afterLongWait(meanwhile_);
    const qint64 number = callsSent_++;
    stream_.write(frame, patience);
    silence_.start();
    while (!answers_.contains(number)) {
        if (stream_.hasInput(Patience::pause)) {
            const QByteArray content = readFrame(stream_, largestAnswer, patience);
            silence_.start();
            if (!content.isEmpty())
                answers_[answersRead_++] = answerIn(content);
        } else if (silence_.hasExpired(longestSilence.count())) {
            throw LinkError("服务器没有响应。");
        } else {
            meanwhile();
        }
    }
    return std::move(answers_.extract(number).mapped());
}

} // namespace orvane::rpc
