#include "client/archive/requests/approval_mail.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "client/core/files/file_locations.h"
#include "platform/mail/smtp.h"
#include "platform/widgets/busy_cursor.h"

namespace orvane::client {
namespace {

struct Mailbox {
    QString address;
    QString password;
};

Record GetDocHost()
{
    Record host = lookUp("select * from DocHost order by ID");
    if (host.text("wwwHost").trimmed().isEmpty() || host.text("EmailHost").trimmed().isEmpty())
        throw Error("Orvane网址或邮件服务器还没有设置，通过“系统设置”->“服务器设置”来设置。");
    return host;
}

Mailbox senderMailbox(const Record& host)
{
    if (host.flag("UseMyEmail"))
        return {host.text("EmailAdd").trimmed(), host.text("EmailPwd")};
    const Record own = lookUp(Sql("select Email,EmailPassWord from Staff where ID=?", LoginUser.ID));
    if (own.text("Email").trimmed().isEmpty())
        throw Error("您还没有设置您的Email地址，通过“用户及权限”->“用户管理”来设置。");
    return {own.text("Email").trimmed(), own.text("EmailPassWord").trimmed()};
}

QString GetEmailAdd(qint64 applicant)
{
    QString address = lookUp(Sql("select Email from Staff where ID=?", applicant)).text("Email").trimmed();
    if (address.isEmpty())
        throw Error("下载申请人还没有设置Email地址，通过“用户及权限”->“用户管理”来设置。");
    return address;
}

/// The login name: what stands before the "@".
QString GetUserID(const QString& address)
{
    return address.left(std::max<qsizetype>(address.indexOf('@'), 0));
}

QString answerLine(const Record& request, const QString& webHost)
{
    const QString name = (request.text("QueryNo") + '-' + request.text("Title")).simplified().toHtmlEscaped();
    if (request.flag("IsRefused"))
        return R"(<FONT FACE="宋体"  COLOR="#ff0000">拒绝下载：)" + name + "</FONT><br>";

    const QString file = request.text("PhotoFile");
    const QString folder = file.isEmpty() ? QString() : dm().AppServer().GetVirtualPath(file).VirtualPath;
    if (folder.isEmpty())
        return R"(<FONT FACE="宋体"  COLOR="#000000">找不到路径：</FONT>)" + name + "</a><br>";
    const QString link = webAddress(webHost, folder, file).toHtmlEscaped();
    return R"(<FONT FACE="宋体"  COLOR="#000000">同意下载：</FONT><a href=")" + link + "\">" + name + "</a><br>";
}

QStringList GetSendMsg(const QList<Record>& requests, const QString& webHost)
{
    QStringList lines{"<HTML>", R"(<HEAD><META http-equiv="Content-Type" content="text/html; charset=gb2312"></HEAD>)",
                      R"(<BODY LINK="#0000ff" VLINK="#800080" >)"};
    for (const Record& request : requests)
        lines << answerLine(request, webHost);
    return lines << "</BODY>"
                 << "</HTML>";
}

} // namespace

void SendEmail(qint64 applicant, const QList<Record>& requests)
{
    const Record host = GetDocHost();
    const Mailbox sender = senderMailbox(host);
    const QString recipient = GetEmailAdd(applicant);

    const BusyCursor busy;
    mail::send({.host = host.text("EmailHost").trimmed(),
                .user = GetUserID(sender.address),
                .password = sender.password,
                .loginRequired = host.flag("HostVerify")},
               {.fromAddress = sender.address,
                .fromName = LoginUser.UserName,
                .toAddress = recipient,
                .subject = "您的图片档案下载申请",
                .htmlLines = GetSendMsg(requests, host.text("wwwHost").trimmed())});
}

} // namespace orvane::client
