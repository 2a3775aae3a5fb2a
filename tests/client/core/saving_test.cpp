#include "database/engine/driver.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/test_relay.h"

#include <QElapsedTimer>

namespace orvane::test {
namespace {

using namespace testing;

/// An edit of the current record's attachment, which is sent when the user leaves the record or reloads the list.
class PendingEdits : public ClientTest {
protected:
    void SetUp() override
    {
        addRecords(2);
        addAttachment(server.value("select min(ID) from Doc").toLongLong(), "a");
    }

    void logInAndEdit(const QString& pictureSize, const QString& address = {})
    {
        logIn(address);
        listAllRecords();
        clickCell(main(), "DBGridFileAttrib", 0, "PicSize");
        type(main(), "DBGridFileAttrib", pictureSize);
    }

    QString storedSize() { return server.value("select PicSize from DocAttrib").toString(); }
    int currentRecord() const { return dm().ClientDS1.position(); }
    void clickRecord(int position) { clickCell(main(), "DBGridPhoto", position, "QueryNo"); }

    static inline const QString stayOrDiscard = "是否放弃没有保存的修改？";
};

TEST_F(PendingEdits, LetTheUserStayWithThemOrDiscardThemWhenTheServerRefusesThem)
{
    server.database().driver().runScript("create trigger OnlyKnownSizes before update on DocAttrib "
                                         "when new.PicSize='800x600' begin select raise(abort, '画面尺寸不对'); end");
    logInAndEdit("800x600");

    user.answer(Answer::No);
    clickRecord(1);
    EXPECT_THAT(user.takeShown(), ElementsAre(AllOf(HasText("记录“200001\\file1.jpg”没有保存"), HasText("画面尺寸不对"),
                                                    HasText(stayOrDiscard))));
    EXPECT_EQ(currentRecord(), 0);
    EXPECT_TRUE(dm().ClientDS2.hasChanges());

    user.answer(Answer::No);
    click(main(), "BtnRefresh");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText(stayOrDiscard)));
    EXPECT_EQ(dm().ClientDS2.text("PicSize"), "800x600");

    user.answer(Answer::Yes);
    user.answer(Answer::No);
    click(main(), "ItemExit");
    EXPECT_THAT(user.takeShown(), ElementsAre("确认退出系统？", HasText(stayOrDiscard)));
    EXPECT_TRUE(main().isVisible());

    user.answer(Answer::Yes);
    clickRecord(1);
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText(stayOrDiscard)));
    EXPECT_EQ(currentRecord(), 1);
    EXPECT_EQ(storedSize(), "");
    clickRecord(0);
    EXPECT_EQ(dm().ClientDS2.text("PicSize"), "");
}

TEST_F(PendingEdits, AreSavedOnceTheServerIsBackAfterItWasLost)
{
    logInAndEdit("1024x768");
    server.kill();

    QElapsedTimer waited;
    waited.start();
    user.answer(Answer::No);
    click(main(), "BtnRefresh");
    EXPECT_LT(waited.elapsed(), 5'000);
    EXPECT_THAT(user.takeShown(), ElementsAre(AllOf(HasText("服务器"), HasText(stayOrDiscard))));
    EXPECT_TRUE(dm().ClientDS2.hasChanges());

    server.start();
    click(main(), "BtnRefresh");
    EXPECT_THAT(user.takeShown(), IsEmpty());
    EXPECT_EQ(storedSize(), "1024x768");
    EXPECT_EQ(currentRecord(), 0);
    EXPECT_FALSE(dm().ClientDS2.hasChanges());
}

TEST_F(PendingEdits, AreSavedOnceTheNetworkIsBackAfterItFellSilent)
{
    TestRelay network(server.port());
    logInAndEdit("640x480", network.address());
    network.fallSilent();

    QElapsedTimer waited;
    waited.start();
    user.answer(Answer::No);
    clickRecord(1);
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText(stayOrDiscard)));
    EXPECT_EQ(currentRecord(), 0);

    network.fallSilent(false);
    network.cut();
    clickRecord(1);
    EXPECT_THAT(user.takeShown(), IsEmpty());
    EXPECT_EQ(currentRecord(), 1);
    EXPECT_EQ(storedSize(), "640x480");
}

} // namespace
} // namespace orvane::test
