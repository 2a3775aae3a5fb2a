#include "platform/widgets/editors.h"
#include "platform/widgets/navigator.h"
#include "tests/platform/widgets/photo_rows.h"

using namespace testing;

namespace orvane::test {
namespace {

class Editors : public WidgetTest {
protected:
    Editors()
    {
        kind->setItems({"照片档案", "  视频档案"}, {"P", "V"});
        showControls({title, new DataMemo("memNote", {rows, "Note"}), kind,
                      new DataDateEdit("dtTaken", {rows, "Taken"}), new DataNumberEdit("numSize", {rows, "Size"}),
                      new DataCheckBox("ckDefault", "默认", {rows, "Default"}),
                      new DataLabel("lbTaken", {rows, "Taken"}, "yyyy.mm.dd  hh:nn:ss"), navigator});
    }

    DataComboBox& addCombo(const Binding& binding)
    {
        auto* combo = new DataComboBox("combo", binding);
        form.layout()->addWidget(combo);
        settle();
        return *combo;
    }

    DataEdit* title = new DataEdit("edTitle", {rows, "Title"});
    DataComboBox* kind = new DataComboBox("cbKind", {rows, "Kind"});
    DataNavigator* navigator = new DataNavigator("navigator", rows);
};

TEST_F(Editors, ShowTheRowAndChangeNothingByBeingVisited)
{
    rows.set(rows.rowIdAt(1), "Note", "一\r\n二");
    rows.set(rows.rowIdAt(1), "Kind", "not listed");
    rows.mergeChangeLog();
    EXPECT_EQ(textOf(form, "cbKind"), "照片档案");

    click(form, "BtnNext");
    kind->clear();
    kind->addItem("其它档案", "O");
    for (int step = 0; step < 7; ++step)
        press(*QApplication::focusWidget(), Qt::Key_Tab);
    rows.post();

    EXPECT_EQ(textOf(form, "edTitle"), "照片2");
    EXPECT_EQ(textOf(form, "cbKind"), "");
    EXPECT_EQ(textOf(form, "dtTaken"), "2005.03.07");
    EXPECT_EQ(textOf(form, "lbTaken"), "2005.03.07  14:05:09");
    EXPECT_FALSE(rows.hasChanges());

    rows.close();
    type(*title, "无处可写");
    EXPECT_EQ(title->text(), "");
    EXPECT_FALSE(isAvailable(form, "BtnNext") || isAvailable(form, "BtnPrior"));
}

TEST_F(Editors, WriteTheirFieldWhenLeftOrBeforeTheRowIs)
{
    const RowId first = rows.bookmark();
    enter(form, "memNote", "O'Brien\n𠮷\u00a0");
    enter(form, "dtTaken", "");
    enter(form, "numSize", "4x2");
    choose(form, "cbKind", "视频档案");
    click(form, "ckDefault");
    type(*title, "长城");
    EXPECT_EQ(rows.text("Title"), "照片1");

    rows.last();

    EXPECT_THAT(rows.record(first).values(), ElementsAre(1, "长城", "O'Brien\n𠮷\u00a0", "V", QVariant(), 42, false));
    EXPECT_EQ(rows.changeCount(), 1);
    EXPECT_EQ(title->text(), "照片5");
}

TEST_F(Editors, RefusedTextStaysWithItsRowUntilEscape)
{
    for (const auto& [name, text, message] :
         {std::tuple("dtTaken", "2005.13.1", "不是有效的日期"),
          std::tuple("edTitle", "一二三四五六七八九十一二三", "最多可输入12个字符")}) {
        enter(form, name, text);
        click(form, "BtnNext");
        EXPECT_THAT(user.takeShown(), ElementsAre(HasText(message), HasText(message)));
        EXPECT_EQ(textOf(form, name), text);
        EXPECT_TRUE(find(form, name).hasFocus());
        press(find(form, name), Qt::Key_Escape);
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(rows.position(), 0);
    EXPECT_FALSE(rows.hasChanges());
}

TEST_F(Editors, RulesMayCorrectWhatIsTyped)
{
    title->beforeCommit.connect(&form, [&] { title->setText(title->text().toUpper()); });
    int changes = 0;
    rows.onFieldChanged("Title", &form, [&] {
        ++changes;
        rows.set("Size", 7);
        rows.post();
        if (rows.text("Title") == "TAKEN")
            rows.set(rows.bookmark(), "Title", "ABC");
    });

    enter(form, "edTitle", "abc");
    EXPECT_EQ(rows.text("Title"), "ABC");
    enter(form, "edTitle", "taken");

    EXPECT_EQ(title->text(), "ABC");
    EXPECT_EQ(textOf(form, "numSize"), "7");
    EXPECT_EQ(changes, 2);

    type(*title, "held");
    rows.cancelUpdates();
    EXPECT_EQ(title->text(), "照片1");
}

TEST_F(Editors, ATextThatIsNoEntryGrowsAPlainListAndLeavesAKeyAlone)
{
    DataComboBox& combo = addCombo({rows, "Note"});
    QStringList reported;
    combo.notInList.connect(&form, [&](const QString& text) {
        reported.append(text);
        combo.addItem(text);
    });

    for (const char* text : {"  ", " 捐赠 ", "征集", "捐赠"})
        enter(form, "combo", text);
    enter(form, "cbKind", "无此类型");

    EXPECT_THAT(reported, ElementsAre("捐赠", "征集"));
    EXPECT_EQ(rows.text("Note"), "捐赠");
    EXPECT_EQ(rows.text("Kind"), "P");
    EXPECT_EQ(kind->text(), "照片档案");
}

TEST_F(Editors, ArrowKeysCommitOnlyTheEntryTheyEndOn)
{
    kind->setItems({"照片档案", "视频档案", "音频档案"}, {"P", "V", "A"});
    QStringList values;
    rows.onFieldChanged("Kind", &form, [&] { values.append(rows.text("Kind")); });

    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        press(*kind, key);

    EXPECT_THAT(values, ElementsAre("A"));
}

TEST_F(Editors, AnUnboundComboKeepsItsTextWhileItsListIsFilled)
{
    DataComboBox& combo = addCombo({});
    combo.dropDown.connect(&form, [&] { combo.setItems({"风景(01)", "人物(02)"}, {"01", "02"}); });
    enter(form, "combo", "别的");
    combo.showPopup();
    combo.hidePopup();
    enter(form, "combo", combo.text() + "类");

    EXPECT_EQ(combo.text(), "别的类");
    EXPECT_TRUE(combo.value().isNull());
    choose(form, "combo", "人物(02)");
    EXPECT_EQ(combo.value(), "02");
}

TEST_F(Editors, TheNavigatorAsksBeforeItMoves)
{
    navigator->setMayMove([&] { return !rows.isNull("Title"); });
    type(*title, "");
    click(form, "BtnLast");
    EXPECT_EQ(rows.position(), 0);

    type(*title, "有了");
    click(form, "BtnLast");
    EXPECT_EQ(rows.position(), 4);
    EXPECT_FALSE(isAvailable(form, "BtnNext"));
}

} // namespace
} // namespace orvane::test
