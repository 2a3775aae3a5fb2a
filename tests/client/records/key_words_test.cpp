#include "client/archive/records/key_words.h"

#include "client/core/data/data_module.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;
using client::AddKeyWords;
using client::keyWordsOf;
using client::SelectKeyWords;

/// Words that could end a quoted text, escape a character, or have no GBK code.
const QString awkwardWord = QString::fromUtf8("O'Neil\"的\\照片𠀀");

class KeyWords : public ClientTest {
protected:
    KeyWords() { server.execute("delete from DocKeys"); }

    void addKeys(const QStringList& words)
    {
        for (const QString& word : words)
            server.execute(Sql("insert into DocKeys(Name) values(?)", word));
    }
    QStringList keys() { return server.column("select Name from DocKeys order by Name"); }

    /// Opens the picker and runs `work` in it before it is closed with OK, or with the cancel button.
    QString pick(const QString& present, const std::function<void(QWidget&)>& work, bool ok = true)
    {
        user.onDialog("FormDocKey", [work, ok](QWidget& picker) {
            work(picker);
            click(picker, ok ? "BtnOK" : "BtnCancel");
        });
        return SelectKeyWords(present);
    }
};

TEST(KeyWordSplitting, CutsAtEverySeparatorAndDropsEmptyPieces)
{
    const std::pair<QString, QStringList> cases[] = {
        {"长城 故宫，颐和园、天坛", {"长城", "故宫", "颐和园", "天坛"}},
        {"长城, 故宫", {"长城", "故宫"}},
        {"长城　故宫、", {"长城", "故宫"}},
        {" 长城  长城 ", {"长城"}},
        {"", {}},
        {awkwardWord + "," + awkwardWord, {awkwardWord}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(keyWordsOf(text), words) << text.toStdString();
}

TEST_F(KeyWords, AddsOnlyTheWordsThatTheListLacks)
{
    addKeys({"长城"});
    logIn();

    AddKeyWords("长城 故宫，颐和园、" + awkwardWord + ", 故宫");
    AddKeyWords("长城");

    EXPECT_THAT(keys(), UnorderedElementsAre("长城", "故宫", "颐和园", awkwardWord));
}

TEST_F(KeyWords, PickingGivesTheChosenWordsThatTheRecordLacks)
{
    addKeys({"长城", "故宫", "城", awkwardWord});
    logIn();

    const auto chooseAll = [](QWidget& picker) {
        for (int row = 0; row < 4; ++row)
            clickCell(picker, "DBGrid1", row, "Name", Qt::ControlModifier);
    };
    EXPECT_THAT(pick("长城", chooseAll).split(' '), UnorderedElementsAre("故宫", awkwardWord));

    const auto chooseNone = [](QWidget& picker) { clickCell(picker, "DBGrid1", 2, "Name"); };
    EXPECT_EQ(pick("", chooseNone), server.column("select Name from DocKeys").value(2));
    EXPECT_EQ(pick(
                  "长城", [](QWidget& picker) { clickCell(picker, "DBGrid1", 0, "Name"); }, false),
              "");
}

TEST_F(KeyWords, PickingAPartOfAWordThatIsThereGivesNothing)
{
    addKeys({"城"});
    logIn();

    EXPECT_EQ(pick("长城", [](QWidget& picker) { clickCell(picker, "DBGrid1", 0, "Name"); }), "");
}

TEST_F(KeyWords, AnEmptyListIsAnnounced)
{
    logIn();

    EXPECT_EQ(SelectKeyWords(""), "");
    EXPECT_THAT(user.shown(), ElementsAre(HasText("主题词库中无信息。")));
}

TEST_F(KeyWords, ChangesInThePickerAreKeptWhenItIsCancelled)
{
    addKeys({"长城", "故宫"});
    logIn();

    user.answer(Answer::Yes);
    pick(
        "",
        [](QWidget& picker) {
            clickCell(picker, "DBGrid1", 0, "Name");
            click(picker, "DeleBtn");
            click(picker, "InstBtn");
            type(picker, "DBGrid1", awkwardWord);
        },
        false);

    EXPECT_THAT(user.shown(), ElementsAre(HasText("确认删除主题词“")));
    EXPECT_THAT(keys(), SizeIs(2));
    EXPECT_THAT(keys(), Contains(awkwardWord));
}

TEST_F(KeyWords, TheListIsKeptFromTheMenu)
{
    addKeys({"长城"});
    logIn();

    user.onDialog("FormDocKey", [](QWidget& window) {
        EXPECT_FALSE(isAvailable(window, "BtnCancel"));
        click(window, "InstBtn");
        type(window, "DBGrid1", "天坛");
        click(window, "InstBtn"); // left empty: not stored
        click(window, "BtnOK");
    });
    click(main(), "ItemDocKey");

    EXPECT_THAT(keys(), ElementsAre("天坛", "长城"));
    EXPECT_FALSE(client::dm().ClientDS5.isOpen());
}

TEST_F(KeyWords, AWordThatIsThereAlreadyIsRefusedAndTheUserMayStay)
{
    addKeys({"长城"});
    logIn();

    user.answer(Answer::No);  // stay with the edit
    user.answer(Answer::Yes); // then give it up
    user.onDialog("FormDocKey", [](QWidget& window) {
        click(window, "InstBtn");
        type(window, "DBGrid1", "长城");
        click(window, "BtnOK");
        EXPECT_TRUE(window.isVisible());
        click(window, "BtnOK");
    });
    click(main(), "ItemDocKey");

    EXPECT_THAT(user.shown(), ElementsAre(HasText("主题词已存在。"), HasText("主题词已存在。")));
    EXPECT_THAT(keys(), ElementsAre("长城"));
}

} // namespace
} // namespace orvane::test
