#include "platform/mail/smtp.h"

#include "tests/support/basics.h"
#include "tests/support/test_mail_server.h"

namespace orvane::test {
namespace {

using namespace mail;
using namespace testing;

const Message letter{.fromAddress = "archive@example.org",
                     .fromName = "档案员",
                     .toAddress = "reader@example.org",
                     .subject = "您的图片档案下载申请，以及一个很长很长的题目",
                     .htmlLines = {"<HTML>", ".", QString("同意下载").repeated(300), "镕", "</HTML>"}};

Account accountAt(const TestMailServer& server, const QString& password = "secret")
{
    return {.host = server.host(), .user = "archive", .password = password};
}

std::optional<Failure> failureOf(const Account& account)
{
    try {
        send(account, letter);
        return {};
    } catch (const SmtpError& error) {
        return error.failure();
    }
}

TEST(Smtp, DeliversAMailThatDecodesToItsLines)
{
    const TestMailServer server({.tls = MailServerOptions::Trusted});

    send(accountAt(server), letter);

    ASSERT_EQ(server.mails().size(), 1);
    const ReceivedMail mail = server.mails().first();
    EXPECT_TRUE(mail.encrypted);
    EXPECT_THAT(server.logins(), ElementsAre("archive"));
    EXPECT_EQ(mail.sender, letter.fromAddress);
    EXPECT_THAT(mail.recipients, ElementsAre(letter.toAddress));
    EXPECT_EQ(mail.headers["From"], "档案员 <archive@example.org>");
    EXPECT_EQ(mail.headers["Subject"], letter.subject);
    EXPECT_EQ(mail.headers["Content-Type"], "text/html; charset=gb2312");
    EXPECT_THAT(mail.lines, ElementsAre("<HTML>", ".", letter.htmlLines[2], "&#38229;", "</HTML>"));
}

TEST(Smtp, ARefusedLoginStopsTheMailOnlyWhenItIsRequired)
{
    const TestMailServer server;
    Account account = accountAt(server, "wrong");
    EXPECT_EQ(failureOf(account), Failure::AuthenticationFailed);
    EXPECT_THAT(server.mails(), IsEmpty());

    account.user.clear();
    account.loginRequired = false;
    send(account, letter);
    EXPECT_THAT(server.logins(), ElementsAre("archive", ""));
    EXPECT_EQ(server.mails().size(), 1);
}

TEST(Smtp, TellsNothingToAServerWhoseCertificateFails)
{
    for (const auto tls : {MailServerOptions::Untrusted, MailServerOptions::TrustedForAnotherHost}) {
        const TestMailServer server({.tls = tls});
        EXPECT_EQ(failureOf(accountAt(server)), Failure::ConnectionFailed);
        EXPECT_THAT(server.logins(), IsEmpty());
        EXPECT_THAT(server.mails(), IsEmpty());
    }
}

TEST(Smtp, ReportsWhyAMailDidNotGo)
{
    const TestMailServer full({.refusesMail = true});
    EXPECT_EQ(failureOf(accountAt(full)), Failure::NotSent);

    const Account gone = accountAt(TestMailServer());
    EXPECT_EQ(failureOf(gone), Failure::ConnectionFailed);
    EXPECT_EQ(failureOf({.host = "no such host"}), Failure::InvalidHost);
}

TEST(Smtp, ALineBreakAddsNoHeaderAndNoRecipient)
{
    const TestMailServer server;
    Message forged = letter;
    forged.fromName = "镕\r\nBcc: spy@example.org";
    send(accountAt(server), forged);

    forged.toAddress = "reader@example.org>\r\nRCPT TO:<spy@example.org";
    EXPECT_THROW(send(accountAt(server), forged), Error);

    ASSERT_EQ(server.mails().size(), 1);
    const ReceivedMail mail = server.mails().first();
    EXPECT_EQ(mail.headers["From"], "镕 Bcc: spy@example.org <archive@example.org>");
    EXPECT_FALSE(mail.headers.contains("Bcc"));
}

} // namespace
} // namespace orvane::test
