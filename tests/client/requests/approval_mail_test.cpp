#include "database/engine/driver.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/test_mail_server.h"
#include "tests/support/test_web_server.h"

#include <QAction>
#include <QRegularExpression>

namespace orvane::test {
namespace {

using namespace testing;

const QByteArray photo = "the bytes of 西湖";
const QString photoName = "200001\\西湖 春.jpg";

class DownloadRequests : public ClientTest {
protected:
    DownloadRequests()
        : web({{"photos", server.storeFolder()}})
    {
        applicant = server.addUser({.loginName = "reader", .name = "读者"});
        server.execute(Sql("update Staff set Email='reader@example.org' where ID=?", applicant));
        server.execute("update SaveFilePath set VirtualPath='/photos' where PathType=12");
        server.execute("delete from DocHost");
        server.insert("DocHost", {{"wwwHost", web.address()},
                                  {"EmailHost", mail.host()},
                                  {"HostVerify", true},
                                  {"UseMyEmail", true},
                                  {"EmailAdd", "archive@example.org"},
                                  {"EmailPwd", "wrong"}});
    }

    /// As a program outside Orvane asks for a download: one row, with the record, its file and the computer.
    void ask(qint64 record, const QString& storedName)
    {
        const QVariant file = server.value(Sql("select ID from DocAttrib where PhotoFile=?", storedName));
        server.execute(Sql("insert into DocDownLoadAsk(DocID,DocAttribID,StaffID,ComputerName) values(?,?,?,'PC-7')",
                           record, file, applicant));
    }

    void answerRequests(const std::function<void(QWidget&)>& work)
    {
        inDialog("ItemDownLoadAsk", "FormDownLoadAsk", "ExitBtn", work);
    }

    QList<Row> requests()
    {
        return server.select("select DocID,IsRefused,IsTreated from DocDownLoadAsk order by ID").rows;
    }

    TestMailServer mail;
    TestWebServer web;
    qint64 applicant = 0;
};

TEST_F(DownloadRequests, AnswerAnApplicantByMailWithALinkThatFetchesTheFile)
{
    const qint64 granted = addRecord({{"Title", "西湖 <春> & 秋"}});
    server.storeFile(photoName, photo);
    server.insert("DocAttrib", {{"DocID", granted}, {"PhotoFile", photoName}, {"FileFormat", "jpg"}});
    const qint64 refused = addRecord();
    addAttachment(refused, "refused");
    const qint64 lost = addRecord();
    server.insert("DocAttrib", {{"DocID", lost}, {"PhotoFile", "200001\\gone.jpg"}, {"FileFormat", "jpg"}});
    ask(granted, photoName);
    ask(refused, server.value(Sql("select PhotoFile from DocAttrib where DocID=?", refused)).toString());
    ask(lost, "200001\\gone.jpg");
    logIn();

    answerRequests([&](QWidget& window) {
        EXPECT_THAT(columnTexts(window, "DBGridBrwUser", "UserName"), ElementsAre("读者"));
        EXPECT_EQ(textOf(window, "LabUserMedNum"), "3");
        clickCell(window, "DBGridBrwInfo", 1, "Title");
        trigger(find<QAction>(window, "ItemRefuse"));

        user.answer(Answer::Yes);
        click(window, "BtnBrwOut");
        EXPECT_THAT(user.takeShown(),
                    ElementsAre("确认处理“读者”的全部下载申请？", BeginsWith("发邮件的UserID设置不正确！")));
        EXPECT_THAT(mail.mails(), IsEmpty());
        EXPECT_EQ(server.count("DocDownLoad"), 0);
        EXPECT_EQ(server.count("DocDownLoadAsk", equals("IsTreated", true)), 0);

        server.execute("update DocHost set EmailPwd='secret'");
        ask(granted, photoName); // comes in while the mail is being written
        user.answer(Answer::Yes);
        click(window, "BtnBrwOut");
        EXPECT_THAT(user.takeShown(), ElementsAre("确认处理“读者”的全部下载申请？", "发送邮件成功！"));
        EXPECT_EQ(textOf(window, "LabUserMedNum"), "1");
    });

    EXPECT_THAT(mail.logins(), ElementsAre("archive", "archive"));
    ASSERT_EQ(mail.mails().size(), 1);
    const ReceivedMail sent = mail.mails().first();
    EXPECT_THAT(sent.recipients, ElementsAre("reader@example.org"));
    EXPECT_EQ(sent.sender, "archive@example.org");
    EXPECT_EQ(sent.headers["Subject"], "您的图片档案下载申请");
    const QString link = web.address() + "/photos/200001/%E8%A5%BF%E6%B9%96%20%E6%98%A5.jpg";
    EXPECT_THAT(sent.lines,
                ElementsAre("<HTML>",
                            R"(<HEAD><META http-equiv="Content-Type" content="text/html; charset=gb2312"></HEAD>)",
                            R"(<BODY LINK="#0000ff" VLINK="#800080" >)",
                            R"(<FONT FACE="宋体"  COLOR="#000000">同意下载：</FONT><a href=")" + link
                                + R"(">01-00001-西湖 &lt;春&gt; &amp; 秋</a><br>)",
                            R"(<FONT FACE="宋体"  COLOR="#ff0000">拒绝下载：01-00002-照片2</FONT><br>)",
                            R"(<FONT FACE="宋体"  COLOR="#000000">找不到路径：</FONT>01-00003-照片3</a><br>)",
                            "</BODY>", "</HTML>"));

    const QRegularExpressionMatch href = QRegularExpression(R"re(href="([^"]+)")re").match(sent.lines.join('\n'));
    EXPECT_EQ(TestWebServer::fetch(href.captured(1)), photo);

    // The request that came in meanwhile stays open.
    EXPECT_THAT(requests(), ElementsAre(ElementsAre(granted, false, true), ElementsAre(refused, true, true),
                                        ElementsAre(lost, false, true), ElementsAre(granted, false, false)));
    EXPECT_THAT(server.select("select DocID,StaffID,ComputerName,DoType from DocDownLoad order by DocID").rows,
                ElementsAre(ElementsAre(granted, applicant, "PC-7", 0), ElementsAre(lost, applicant, "PC-7", 0)));
}

TEST_F(DownloadRequests, OfferNoAnswerWhenTheApplicantsCannotBeRead)
{
    const qint64 record = addRecord();
    ask(record, addAttachment(record, "content"));
    logIn();

    answerRequests([&](QWidget& window) {
        ASSERT_TRUE(isAvailable(window, "BtnBrwOut"));
        server.database().driver().runScript("drop view DocDownLoadAskQry");
        click(window, "BtnRefresh");
        EXPECT_THAT(user.takeShown(), ElementsAre(HasText("运行时打开表")));
        EXPECT_THAT(columnTexts(window, "DBGridBrwInfo", "Title"), IsEmpty());
        EXPECT_EQ(textOf(window, "LabUserMedNum"), "");
        EXPECT_FALSE(isAvailable(window, "BtnBrwOut"));
    });
    EXPECT_THAT(mail.mails(), IsEmpty());
}

} // namespace
} // namespace orvane::test
