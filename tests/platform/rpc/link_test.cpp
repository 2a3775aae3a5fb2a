#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/rpc/client.h"
#include "platform/rpc/server.h"
#include "tests/support/basics.h"

namespace orvane::rpc {
namespace {

using namespace std::chrono_literals;

/// Gives its arguments back, after a sleep when asked to.
class Echo : public Servant {
public:
    QVariantList invoke(const QString& method, const QVariantList& arguments) override
    {
        if (method == "Fail")
            throw Error("不行。");
        if (method == "Sleep")
            std::this_thread::sleep_for(std::chrono::milliseconds(arguments.first().toInt()));
        if (method == "Enter")
            standing_ = Standing::Known;
        return arguments;
    }

    Standing standing() const override { return standing_; }

private:
    Standing standing_ = Standing::Stranger;
};

class Link : public testing::Test {
protected:
    void startServer(const QString& identity = "first.pem", std::chrono::milliseconds strangersTime = 60s)
    {
        server.reset();
        server.emplace(Identity(test::scratchPath(identity)),
                       Server::Options{address, strangersTime, [](const Peer&) { return std::make_unique<Echo>(); },
                                       [](const Peer&, const QString&) {}});
        address = server->address();
    }

    TlsStream rawStream() const
    {
        TlsStream stream(Socket::connectTo(address, patience));
        stream.shakeHands(patience);
        return stream;
    }

    const Patience patience{.silence = 20s};
    Address address{"127.0.0.1", 0};
    std::optional<Server> server;
};

TEST_F(Link, CarriesLargeCallsOnlyForAKnownPeerAndSurvivesARefusal)
{
    startServer();
    const QVariantList large{QByteArray(5 << 20, 'x')};
    EXPECT_THROW(Client(address).call("Echo", large), LinkError);

    Client client(address);
    client.call("Enter", {});
    EXPECT_THAT([&] { client.call("Fail", {}); }, testing::ThrowsMessage<Error>(testing::StrEq("不行。")));
    EXPECT_THROW(client.call("Echo", {QByteArray(largestCall, 'x')}), Error);
    EXPECT_TRUE(client.call("Echo", large) == large);
}

TEST_F(Link, EndsForAPeerThatSendsRubbishWhileOthersGoOn)
{
    startServer();
    Client other(address);
    for (const char* hex : {"ffffffff", "00000003010203", "00000000", "0000000101", "0000000382f580"}) {
        TlsStream stream = rawStream();
        stream.write(QByteArray::fromHex(hex), patience);
        EXPECT_FALSE(stream.goesOn(patience)) << hex;
    }
    rawStream().write(QByteArray::fromHex("0000010082"), patience); // cut short
    const Socket plain = Socket::connectTo(address, patience);
    QFile noTls;
    ASSERT_TRUE(noTls.open(plain.descriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered));
    noTls.write("GET / HTTP/1.0\r\n\r\n");
    EXPECT_TRUE(plain.becomes(Socket::Ready::ToRead, 20s));

    EXPECT_EQ(other.call("Echo", {1}), QVariantList{1});
}

TEST_F(Link, DropsAStrangerAfterItsTimeButNotAKnownPeer)
{
    startServer("first.pem", 1500ms);
    Client known(address);
    known.call("Enter", {});

    EXPECT_FALSE(rawStream().goesOn(patience));

    EXPECT_EQ(known.call("Echo", {1}), QVariantList{1});
}

TEST_F(Link, WaitsForASlowCallAndServesCallsMadeMeanwhile)
{
    startServer();
    int pauses = 0;
    QVariantList inner;
    std::optional<Client> client;
    client.emplace(address, [&] {
        if (client && ++pauses == 3)
            inner = client->call("Echo", {"inner"});
    });

    EXPECT_EQ(client->call("Sleep", {7000}), QVariantList{7000});
    EXPECT_EQ(inner, QVariantList{"inner"});
}

TEST_F(Link, RefusesAChangedCertificateUntilTheNamedFileIsDeleted)
{
    startServer();
    Client(address).call("Echo", {});
    startServer();
    Client(address).call("Echo", {});
    EXPECT_FALSE(QFile::permissions(test::scratchPath("first.pem")) & (QFile::ReadGroup | QFile::ReadOther));

    startServer("second.pem");
    const QString remembered = QDir(settingsFolder() + "/known-servers").entryInfoList(QDir::Files).first().filePath();
    EXPECT_THAT([&] { Client{address}; }, testing::ThrowsMessage<Error>(testing::HasSubstr(remembered.toStdString())));

    QFile::remove(remembered);
    EXPECT_NO_THROW(Client{address});
}

} // namespace
} // namespace orvane::rpc
