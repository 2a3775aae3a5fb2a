#include "server/session.h"

#include "database/engine/driver.h"
#include "database/rights_changes.h"
#include "platform/base/text.h"
#include "platform/rpc/video_class_id.h"
#include "server/log.h"

namespace orvane::server {
namespace {

using namespace std::chrono_literals;

constexpr int mostRefusals = 3;
constexpr auto delayPerRefusal = 400ms;

/// Answers up to this size are many and small, and need no share of the budget, as calls do not.
constexpr qint64 smallAnswer = 1 << 20;
/// The shares of a growing answer come in steps of at least this.
constexpr qint64 answerStep = 4 << 20;
constexpr auto longestWaitForMemory = 1min;

/// What a row of an answer takes at most, near enough: its values with their texts, the variants that carry them to
/// the link, and the answer's frame, whose bytes (three for a Chinese character) grow in steps while it is encoded.
qint64 memoryOf(const Row& row)
{
    constexpr qint64 perValue = 96;
    constexpr qint64 perCharacter = 12;
    constexpr qint64 perByte = 4;
    qint64 bytes = perValue;
    for (const QVariant& value : row) {
        bytes += perValue;
        if (value.metaType().id() == QMetaType::QString)
            bytes += perCharacter * static_cast<const QString*>(value.constData())->size();
        else if (value.metaType().id() == QMetaType::QByteArray)
            bytes += perByte * static_cast<const QByteArray*>(value.constData())->size();
    }
    return bytes;
}

enum LoginResult { Accepted, NoSuchLogin, WrongPassword };

} // namespace

Session::Session(Service& service, rpc::Peer peer)
    : service_(service)
    , peer_(std::move(peer))
{
    ++service_.instances;
}

Session::~Session()
{
    place_.reset(); // before the login is released, so that a link that resumes it finds the place free
    if (!ownToken_.isEmpty()) {
        note("连接已断开。");
        try {
            db::closeUsage(database(), ownToken_);
        } catch (const std::exception& failure) {
            note("无法记录退出时间：" + messageOf(failure));
        }
        service_.logins.release(ownToken_);
    }
    --service_.instances;
}

void Session::activate(const QString& classId, const QString& account, const QString& password)
{
    if (!sameName(classId, rpc::VideoClass.classId))
        throw Error("服务器上没有注册这个类。");
    if (const auto turn = takeTurn(service_.passwordChecks); !acceptsConnectionAccount(account, password))
        dismissed_ = true;
    if (dismissed_) {
        pause(delayPerRefusal);
        throw Error(account.isEmpty() ? "拒绝访问：服务器要求连接用户，请在“设置服务器连接方式”中填写。"
                                      : "拒绝访问：连接服务器的用户名或密码不正确。");
    }
    access_.activate();
    service_.hasServed = true;
    try {
        connectDatabase();
    } catch (const Error& failure) {
        service_.reportConnectionFailure(failure);
    }
}

db::Parameters Session::UserLogin(const db::Parameters& parameters)
{
    const QString loginName = parameters.text(u"LoginName");
    const std::optional<std::chrono::milliseconds> turn = service_.loginThrottle.turnOf(loginName, peer_.address.host);
    const db::Parameters outputs = [&] {
        if (!turn) // the answer to a try that is not checked, which tells nothing
            return db::Parameters{{"nResult", qint64(WrongPassword)},
                                  {"ID", qint64(0)},
                                  {"UserLevel", qint64(0)},
                                  {"bDelete", false},
                                  {"bEditImg", false},
                                  {"bPrnImg", false},
                                  {"bPhotoBook", false},
                                  {"sStatus", ""},
                                  {"UserName", ""},
                                  {"Token", ""}};
        pause(*turn);
        db::Connection& connection = database();
        const auto place = takeTurn(service_.passwordChecks);
        return db::call(connection, "UserLogin", parameters).outputs;
    }();
    const qint64 result = outputs.integer(u"nResult");
    if (result != Accepted) {
        if (result == NoSuchLogin || result == WrongPassword)
            service_.loginThrottle.failed(loginName, peer_.address.host);
        // A name that does not exist may be a password in the wrong box.
        const QString name = result == NoSuchLogin ? "不存在的登录名" : loginName;
        slowRefusal(QString("登录被拒绝：%1，结果 %2%3。").arg(name, QString::number(result), turn ? "" : "，未检查"));
        return outputs;
    }
    service_.loginThrottle.succeeded(loginName, peer_.address.host);
    endOwnLogin();
    actAs(outputs.text(u"Token"));
    own(outputs.text(u"Token"));
    try {
        takePlace();
    } catch (const Error&) {
        endOwnLogin();
        access_.logOut();
        dismissed_ = true;
        throw;
    }
    refusals_ = 0;
    note("登录。");
    return outputs;
}

void Session::resumeLogin(const QString& token)
{
    if (access_.login())
        throw Error("已经登录。");
    actAs(token);
    own(token);
    takePlace();
    db::reopenUsage(database(), token);
    note("恢复登录。");
}

void Session::joinLogin(const QString& token)
{
    if (access_.login())
        throw Error("已经登录。");
    actAs(token);
    takePlace();
}

void Session::takePlace()
{
    try {
        place_ = service_.links.enter(access_.login()->staffId, access_.login()->userLevel, service_.limits, token_,
                                      peer_.hangUp);
    } catch (const Error& failure) {
        note(messageOf(failure));
        dismissed_ = true;
        throw;
    }
}

void Session::UserLogOut()
{
    endOwnLogin();
    access_.logOut();
    dismissed_ = true;
}

void Session::renewRights()
{
    if (!access_.login())
        return;
    // Read first: a change that lands while the rights are read is then seen at the next call.
    const qint64 number = db::rightsChangeNumber(database().driver());
    if (number == rightsNumber_ && !(closed_ && db::isLapsed(*closed_)))
        return;
    // A new password, another state or other rights groups end the user's other logins with their token.
    const std::optional<db::Login> login = db::findLogin(database(), token_);
    if (!login) {
        note("用户已被删除、不在工作状态或登录已被结束，登录结束。");
        try {
            endOwnLogin();
        } catch (const std::exception& failure) {
            note("无法记录退出：" + messageOf(failure));
        }
        access_.logOut();
        dismissed_ = true;
        throw Error("登录已经失效，请重新登录。");
    }
    access_.renewRights(database(), login->userLevel);
    closed_ = login->closed;
    if (access_.rights()->isComplete())
        rightsNumber_ = number;
}

rpc::Servant::Standing Session::standing() const
{
    using enum rpc::Servant::Standing;
    return dismissed_ ? Dismissed : access_.login() ? Known : Stranger;
}

db::Connection& Session::database()
{
    try {
        connectDatabase();
    } catch (const Error& failure) {
        throw Error(service_.reportConnectionFailure(failure) + "服务程序打不开数据库，原因见它的日志。");
    }
    return *connection_;
}

bool Session::mayUseUnnamedFile(const QString& storedName, FileUse use) const
{
    const std::optional<db::Login>& login = access_.login();
    if (!login)
        return false;
    if (login->userLevel == 0)
        return true;
    const std::optional<UnnamedFile> how = service_.loginFiles.find(token_, storedName);
    if (!how)
        return false;
    switch (use) {
    case FileUse::Read:
    case FileUse::Name: return true;
    case FileUse::Append: return how == UnnamedFile::Uploaded;
    case FileUse::Delete: return how != UnnamedFile::ChangedAway || access_.rights()->has("bDelete");
    }
    return false;
}

void Session::countAnswer(const Row& row)
{
    answerBytes_ += memoryOf(row);
    const qint64 missing = answerBytes_ - smallAnswer - answerHeld_;
    if (missing <= 0)
        return;
    std::optional<rpc::ByteBudget::Share> share =
        service_.callMemory->take(std::max(missing, answerStep), std::chrono::milliseconds(0));
    if (!share)
        throw AnswerOutgrown(answerBytes_);
    answerHeld_ += std::max(missing, answerStep);
    answerMemory_.push_back(std::move(*share));
}

void Session::waitForAnswerRoom(qint64 counted)
{
    answered();
    rpc::ByteBudget& memory = *service_.callMemory;
    if (counted - smallAnswer > memory.capacity())
        throw Error("查询结果太大，服务器无法一次送出，请缩小查询范围或分批读取。");
    // Room for twice what was counted, so that an answer that grows on is built again only a few times.
    const qint64 room = std::min(2 * counted, memory.capacity());
    std::optional<rpc::ByteBudget::Share> share = memory.take(room, longestWaitForMemory);
    if (!share)
        throw Error("服务器正忙，请稍后再试。");
    answerMemory_.push_back(std::move(*share));
    answerHeld_ = room;
}

void Session::answered()
{
    answerMemory_.clear();
    answerBytes_ = 0;
    answerHeld_ = 0;
}

void Session::countUpload(const QString& storedName, const QString& path, qint64 bytes)
{
    if (const std::optional<db::Login>& login = access_.login())
        service_.loginFiles.upload(token_, login->staffId, storedName, path, bytes,
                                   service_.limits.unnamedBytesPerUser);
}

void Session::nameFile(const QString& storedName)
{
    if (!access_.login())
        return;
    // Its bytes count until the row has committed: an administrator may name the upload of a login that has ended.
    service_.loginFiles.named(token_, storedName);
    pendingFiles_.append({storedName, std::nullopt});
}

void Session::claimFile(const QString& storedName)
{
    if (!access_.login() || storedName.isEmpty())
        return;
    if (!service_.loginFiles.find(token_, storedName))
        service_.loginFiles.add(token_, {storedName}, UnnamedFile::Named);
    nameFile(storedName);
}

void Session::freeFiles(const QStringList& storedNames, UnnamedFile how)
{
    for (const QString& name : storedNames) {
        if (!name.isEmpty())
            pendingFiles_.append({name, how});
    }
}

void Session::settleFiles(bool committed)
{
    const QList<PendingFile> pending = std::exchange(pendingFiles_, {});
    if (!committed || !access_.login())
        return;
    for (const PendingFile& file : pending) {
        if (file.how)
            service_.loginFiles.add(token_, {file.name}, *file.how);
        else
            service_.loginFiles.remove(token_, file.name);
    }
}

void Session::forgetFile(const QString& storedName)
{
    if (access_.login())
        service_.loginFiles.remove(token_, storedName);
}

void Session::note(const QString& text) const
{
    const QString user = access_.login() ? access_.login()->loginName + ' ' : QString();
    logLine(peer_.address.text() + ' ' + user + text);
}

void Session::connectDatabase()
{
    if (connection_)
        return;
    archive_ = service_.archive();
    connection_.emplace(*archive_);
}

void Session::actAs(const QString& token)
{
    const std::optional<db::Login> login = db::findLogin(database(), token);
    if (!login) {
        dismissed_ = true;
        throw Error("登录已经失效，请重新登录。");
    }
    access_.setLogin(login, database(), [this](const QStringList& names) { freeFiles(names, UnnamedFile::Deleted); });
    rightsNumber_ = std::nullopt;
    token_ = token;
    database().actAs(login->staffId);
}

void Session::own(const QString& token)
{
    service_.logins.claim(token, peer_.hangUp);
    ownToken_ = token;
}

void Session::endOwnLogin()
{
    if (ownToken_.isEmpty())
        return;
    db::call(database(), "UserLogout", {{"ID", access_.login()->staffId}, {"Token", ownToken_}});
    service_.loginFiles.forget(ownToken_);
    service_.logins.release(std::exchange(ownToken_, {}));
    note("退出。");
}

void Session::slowRefusal(const QString& text)
{
    note(text);
    dismissed_ = ++refusals_ >= mostRefusals;
    pause(refusals_ * delayPerRefusal);
}

} // namespace orvane::server
