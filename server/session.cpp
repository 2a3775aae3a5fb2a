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

enum LoginResult { Accepted, NoSuchLogin };

} // namespace

Session::Session(Service& service, rpc::Peer peer)
    : service_(service)
    , peer_(std::move(peer))
{
    ++service_.instances;
}

Session::~Session()
{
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
        std::this_thread::sleep_for(delayPerRefusal);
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
    const db::Parameters outputs = [&] {
        db::Connection& connection = database();
        const auto turn = takeTurn(service_.passwordChecks);
        return db::call(connection, "UserLogin", parameters).outputs;
    }();
    const qint64 result = outputs.integer(u"nResult");
    if (result != Accepted) {
        // A name that does not exist may be a password in the wrong box.
        const QString name = result == NoSuchLogin ? "不存在的登录名" : parameters.text(u"LoginName");
        slowRefusal(QString("登录被拒绝：%1，结果 %2。").arg(name, QString::number(result)));
        return outputs;
    }
    endOwnLogin();
    actAs(outputs.text(u"Token"));
    own(outputs.text(u"Token"));
    refusals_ = 0;
    note("登录。");
    return outputs;
}

void Session::resumeLogin(const QString& token)
{
    joinLogin(token);
    own(token);
    db::reopenUsage(database(), token);
    note("恢复登录。");
}

void Session::joinLogin(const QString& token)
{
    if (access_.login())
        throw Error("已经登录。");
    actAs(token);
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
    if (number == rightsNumber_)
        return;
    const RowPacket user =
        database().select(Sql("select UserLevel,Status from Staff where ID=?", access_.login()->staffId));
    if (user.rows.isEmpty() || user.value(0, u"Status").toString() != "工作") {
        note("用户已被删除或不在工作状态，登录结束。");
        endOwnLogin();
        access_.logOut();
        dismissed_ = true;
        throw Error("登录已经失效，请重新登录。");
    }
    access_.renewRights(database(), user.value(0, u"UserLevel").toInt());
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

bool Session::mayUseUnnamedFile(const QString& storedName) const
{
    const std::optional<db::Login>& login = access_.login();
    return login && (login->userLevel == 0 || service_.loginFiles.has(token_, storedName));
}

void Session::keepFiles(const QStringList& storedNames)
{
    if (access_.login())
        service_.loginFiles.add(token_, storedNames);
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
    access_.setLogin(login, database(), [this](const QStringList& names) { keepFiles(names); });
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
    std::this_thread::sleep_for(refusals_ * delayPerRefusal);
}

} // namespace orvane::server
