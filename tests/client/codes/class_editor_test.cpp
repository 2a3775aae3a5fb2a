#include "client/core/main_window/main_window.h"
#include "platform/widgets/form.h"
#include "tests/client/support/client_fixture.h"

#include <QTreeWidget>

namespace orvane::test {
namespace {

using namespace testing;

const QString awkwardName = QString::fromUtf8("O'Neil \"的\" 山𠀀");

class ClassEditor : public ClientTest {
protected:
    /// Opens the editor of the photo classes and runs `work` in it; the window is closed afterwards unless `work`
    /// closed it.
    void editClasses(const std::function<void(QWidget&)>& work)
    {
        inDialog("ItemPhotoClass", "FormDocClass", "ExitBtn", work);
    }

    QList<QStringList> classes()
    {
        QList<QStringList> rows;
        for (const Row& row :
             server.select("select ClassCode,ClassName,ClassFullName from DocClass order by ClassCode").rows)
            rows.append({row[0].toString(), row[1].toString(), row[2].toString()});
        return rows;
    }

    static QStringList nodes(QWidget& editor)
    {
        QStringList texts;
        for (QTreeWidgetItemIterator node(&find<QTreeWidget>(editor, "tvClass")); *node; ++node)
            texts << (*node)->text(0);
        return texts;
    }
};

TEST_F(ClassEditor, AddsAClassBelowAnotherAndRebuildsTheTreeOfTheMainWindow)
{
    logIn();

    editClasses([](QWidget& editor) {
        EXPECT_EQ(editor.windowTitle(), "照片档案分类代码");
        choose(editor, "tvClass", landscapeNode);
        click(editor, "BtnAddChild");
        auto& code = find<QLineEdit>(editor, "edCode");
        EXPECT_EQ(code.text(), "01.");
        EXPECT_EQ(code.cursorPosition(), 3);
        EXPECT_TRUE(code.hasFocus());
        type(editor, "edCode", "01.3");
        enter(editor, "edName", awkwardName);
        click(editor, "BtnSave");
    });

    EXPECT_THAT(classes(), Contains(ElementsAre("01.3", awkwardName, "风景\\" + awkwardName)));
    EXPECT_NE(main().tree().GetNode(awkwardName + "(01.3)"), nullptr);
}

TEST_F(ClassEditor, LeavesTheSelectedNodeOfTheMainWindowSelectedAfterASave)
{
    addGroup("2025001");
    logIn();
    const auto renameLandscape = [this](const QString& name) {
        editClasses([&](QWidget& editor) {
            choose(editor, "tvClass", main().tree().GetNode(landscapeNode) ? landscapeNode : "山水(01)");
            enter(editor, "edName", name);
            click(editor, "BtnSave");
        });
    };

    // Outside the classes: a new volume or group still takes its type or year from the node.
    selectNode("照片卷");
    renameLandscape("山水");
    click(main(), "BtnNewDocm");
    EXPECT_EQ(dm().ClientDSDocm.text("DocmType"), "P");
    EXPECT_EQ(dm().ClientDSDocm.text("DocmNo"), "P00001");
    click(*orvane::findForm<>("FormDocDocmInpt"), "BtnExit");

    selectNode("2025");
    renameLandscape("风景");
    click(main(), "BtnNewGrp");
    EXPECT_EQ(dm().ClientDSGrp.text("YearNum"), "2025");
    EXPECT_THAT(dm().ClientDSGrp.text("GroupNo").toStdString(), StartsWith("2025"));
    click(*orvane::findForm<>("FormDocGrpInpt"), "BtnExit");

    // Inside them: the rebuilt node of the same class.
    selectNode(landscapeNode);
    renameLandscape("山水");
    ASSERT_NE(main().tree().currentItem(), nullptr);
    EXPECT_EQ(main().tree().currentItem()->text(0), "山水(01)");
    EXPECT_EQ(dm().selectedNode.NodeValue, "01");
}

TEST_F(ClassEditor, RefusesACodeThatIsNoChildOfItsParentsOrThatASiblingHas)
{
    logIn();

    editClasses([this](QWidget& editor) {
        const std::pair<QString, QString> refused[] = {
            {"01.3.4", "子节点的代码必须是以父节点的代码01.开始，后跟其它字符！"},
            {"013", "子节点的代码必须是以父节点的代码01.开始，后跟其它字符！"},
            {"01.02", "子节点的代码已经有使用，不能再使用该值！"},
        };
        choose(editor, "tvClass", landscapeNode);
        click(editor, "BtnAddChild");
        enter(editor, "edName", "新类");
        for (const auto& [code, warning] : refused) {
            enter(editor, "edCode", code);
            EXPECT_THAT(user.takeShown(), ElementsAre(warning)) << code.toStdString();
            EXPECT_EQ(textOf(editor, "edCode"), "01.");
            EXPECT_THAT(nodes(editor), Contains("新类(01.)"));
        }
        enter(editor, "edCode", "01(3");
        EXPECT_THAT(user.takeShown(), ElementsAre("\"(\"被用作代码分隔符，在代码中不能再输入该符号！", _));
        enter(editor, "edName", "新\\类");
        EXPECT_THAT(user.takeShown(), ElementsAre("\"\\(\"被用作名称分隔符，在名称中不能再输入该符号！"));
        click(editor, "BtnCancel");
    });

    EXPECT_THAT(classes(), SizeIs(3));
}

TEST_F(ClassEditor, NeitherChangesNorDeletesAClassThatRecordsUse)
{
    addRecord({{"ClassCode", "01.02"}});
    logIn();

    user.answer(Answer::Yes);
    editClasses([this](QWidget& editor) {
        choose(editor, "tvClass", lakeNode);
        enter(editor, "edCode", "01.05");
        EXPECT_EQ(textOf(editor, "edCode"), "01.02");
        EXPECT_THAT(nodes(editor), Contains(lakeNode));
        click(editor, "BtnDelete");
        choose(editor, "tvClass", landscapeNode);
        click(editor, "BtnDelete");
        choose(editor, "tvClass", peopleNode);
        click(editor, "BtnDelete");
        EXPECT_THAT(user.takeShown(),
                    ElementsAre("代码01.02有使用，不能修改！", "分类“01.02”有使用，不能删除！",
                                "先删除该节点的子节点，才能删除该节点！", "确认删除名称为“人物(02)”的分类？"));
    });

    EXPECT_THAT(classes(), ElementsAre(ElementsAre("01", "风景", "风景"), ElementsAre("01.02", "湖泊", "风景\\湖泊")));
}

TEST_F(ClassEditor, RefusesASaveThatWouldDropAClassInUseAndStaysOpen)
{
    addClass("02.01", "合影");
    addRecord({{"ClassCode", "02.01"}});
    logIn();

    editClasses([this](QWidget& editor) {
        choose(editor, "tvClass", peopleNode);
        enter(editor, "edCode", "05"); // the class below it no longer fits
        click(editor, "BtnSave");
        EXPECT_THAT(user.takeShown(), ElementsAre("分类“02.01”有使用，不能删除！"));

        choose(editor, "tvClass", "合影(02.01)");
        enter(editor, "edName", "");
        click(editor, "ExitBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre("分类“02.01”有使用，不能删除！"));
        EXPECT_TRUE(editor.isVisible());
        click(editor, "BtnCancel");
    });

    EXPECT_THAT(classes(), Contains(ElementsAre("02.01", "合影", "人物\\合影")));
}

TEST_F(ClassEditor, SavesOnlyTheValidNodesOnClosing)
{
    server.execute("insert into DocClass(ClassCode,ClassName,ClassType) values('09','录像','V')");
    logIn();

    editClasses([](QWidget& editor) {
        choose(editor, "tvClass", peopleNode);
        for (const QString code : {"02", "09", "03"}) {
            click(editor, "BtnAdd");
            type(editor, "edCode", code);
            enter(editor, "edName", "同级" + code);
        }
        click(editor, "BtnAdd"); // left as "()"
    });

    EXPECT_THAT(classes(), ElementsAre(ElementsAre("01", "风景", "风景"), ElementsAre("01.02", "湖泊", "风景\\湖泊"),
                                       ElementsAre("02", "人物", "人物"), ElementsAre("03", "同级03", "同级03"),
                                       ElementsAre("09", "录像", "")));
}

TEST_F(ClassEditor, LeavesTheTableAsItWasWhenTheSaveFails)
{
    logIn();

    user.answer(Answer::No); // stay with the edits
    editClasses([this](QWidget& editor) {
        choose(editor, "tvClass", peopleNode);
        click(editor, "BtnAdd");
        type(editor, "edCode", "03");
        enter(editor, "edName", QString(300, u'长'));
        click(editor, "BtnSave");
        click(editor, "ExitBtn");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_THAT(nodes(editor), Contains(HasText("(03)")));
        click(editor, "BtnCancel");
    });

    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("最多只能输入200个字"), HasText("分类没有保存")));
    EXPECT_THAT(classes(), SizeIs(3));
}

TEST_F(ClassEditor, CopiesAndPastesAClassName)
{
    logIn();

    editClasses([](QWidget& editor) {
        choose(editor, "tvClass", lakeNode);
        trigger(find<QAction>(editor, "ItemCopy"));
        choose(editor, "tvClass", peopleNode);
        trigger(find<QAction>(editor, "ItemPast"));
        EXPECT_EQ(textOf(editor, "edName"), "湖泊");
        click(editor, "BtnSave");
    });

    EXPECT_THAT(classes(), Contains(ElementsAre("02", "湖泊", "湖泊")));
}

} // namespace
} // namespace orvane::test
