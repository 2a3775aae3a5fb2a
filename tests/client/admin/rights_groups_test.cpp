#include "database/engine/driver.h"
#include "tests/client/support/client_fixture.h"

#include <QTreeWidget>

namespace orvane::test {
namespace {

using namespace testing;

class RightsGroups : public ClientTest {
protected:
    /// Opens the rights-group editor, runs `work` in it and closes it.
    void editRights(const std::function<void(QWidget&)>& work)
    {
        inDialog("ItemUserRight", "FormUserRight", "ExitBtn", work);
    }

    qint64 addRightsGroup(const QString& name, const QVariantMap& columns = {})
    {
        QVariantMap row{{"GroupName", name}};
        row.insert(columns);
        return server.insert("RightGroup", row);
    }

    /// Makes the group current with the mouse, which saves the one that is left.
    static void selectGroup(QWidget& window, const QString& name)
    {
        clickCell(window, "DBGrid1", columnTexts(window, "DBGrid1", "GroupName").indexOf(name), "GroupName");
    }

    QStringList rightsOf(qint64 group, const QString& column, const QString& table)
    {
        return server.column(Sql("select " + column + " from " + table + " where RightID=? order by " + column, group));
    }
};

TEST_F(RightsGroups, ProtectThePresetGroupsFromRenamingAndDeletion)
{
    logIn();

    editRights([this](QWidget& window) {
        EXPECT_THAT(columnTexts(window, "DBGrid1", "GroupName").mid(0, 3),
                    ElementsAre("普通用户", "档案管理员", "系统管理员"));
        selectGroup(window, "档案管理员");
        EXPECT_THROW(type(window, "DBGrid1", "改名"), Error);
        click(window, "DeleBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre("此权限为系统预置权限，不能删除！"));
    });

    EXPECT_THAT(server.column("select GroupName from RightGroup where ID<=3 order by ID"),
                ElementsAre("普通用户", "档案管理员", "系统管理员"));
}

TEST_F(RightsGroups, UncheckingAMenuTakesAllItsTagsAndCheckingGivesTheVisibleItems)
{
    const qint64 group = addRightsGroup("摄影");
    for (const int tag : {101, 102, 139, 201})
        server.execute(Sql("insert into MenuItem(RightID,MenuTag) values(?,?)", group, tag));
    logIn();

    editRights([&](QWidget& window) {
        selectGroup(window, "摄影");
        toggle(window, "lb1", "记录操作");
        toggle(window, "lb1", "系统设置");
        toggle(window, "lb1", "可删除信息");
        selectGroup(window, "普通用户");
    });

    const QStringList tags = rightsOf(group, "MenuTag", "MenuItem");
    EXPECT_THAT(tags, Contains("201"));
    EXPECT_THAT(tags, Not(Contains(AnyOf("101", "102", "139"))));
    EXPECT_THAT(tags, Contains(BeginsWith("30")));
    EXPECT_EQ(server.value(Sql("select bDelete from RightGroup where ID=?", group)), true);
}

TEST_F(RightsGroups, StoreTheTickedLevelsAndClassesWhenAMarkForAllIsCleared)
{
    const qint64 everything = addRightsGroup("全部", {{"SecretAll", true}, {"ClassCodeAll", true}});
    const qint64 chosen = addRightsGroup("挑选", {{"SecretAll", false}, {"ClassCodeAll", false}});
    logIn();

    editRights([&](QWidget& window) {
        selectGroup(window, "全部");
        click(window, "ckMJAll");
        click(window, "ckClassCodeAll");

        selectGroup(window, "挑选");
        toggle(window, "lbMJ", "秘密");
        auto& classes = find<QTreeWidget>(window, "tvClass");
        classes.setFocus();
        classes.setCurrentItem(classes.findItems(lakeNode, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        press(classes, Qt::Key_Space);
    });

    EXPECT_THAT(rightsOf(everything, "SecretID", "RightMJ"), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_THAT(rightsOf(everything, "ClassCode", "RightClassCode"), ElementsAre("01", "01.02", "02"));
    EXPECT_THAT(server.select(Sql("select SecretAll,ClassCodeAll from RightGroup where ID=?", everything)).rows,
                ElementsAre(ElementsAre(false, false)));
    EXPECT_THAT(rightsOf(chosen, "SecretID", "RightMJ"), ElementsAre("3"));
    EXPECT_THAT(rightsOf(chosen, "ClassCode", "RightClassCode"), ElementsAre("01.02"));
}

TEST_F(RightsGroups, StoreANewGroupTogetherWithItsRightsOrNotAtAll)
{
    logIn();
    server.database().driver().runScript(
        "create trigger RefuseMenus before insert on MenuItem begin select raise(abort, '菜单权限被锁定'); end");

    editRights([&](QWidget& window) {
        click(window, "InstBtn");
        type(window, "DBGrid1", "新组");
        toggle(window, "lb1", "记录操作");
        user.answer(Answer::Yes); // discard what cannot be stored
        click(window, "ExitBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre(AllOf(HasText("菜单权限被锁定"), HasText("是否放弃"))));
    });
    EXPECT_EQ(server.count("RightGroup", equals("GroupName", "新组")), 0);

    // An administrator of rights alone grants only the menu items that they see.
    server.database().driver().runScript("drop trigger RefuseMenus");
    logInAs({.tags = {402}});
    editRights([&](QWidget& window) {
        click(window, "InstBtn");
        type(window, "DBGrid1", "新组");
        toggle(window, "lb1", "用户及权限");
    });
    const Row stored =
        server.select("select ID,SecretAll,ClassCodeAll,bDelete,bDownLoad from RightGroup where GroupName='新组'")
            .rows[0];
    EXPECT_THAT(stored.mid(1), ElementsAre(true, true, false, false));
    EXPECT_THAT(rightsOf(stored[0].toLongLong(), "MenuTag", "MenuItem"), ElementsAre("402"));
}

TEST_F(RightsGroups, DeleteAGroupWithAllItsRightsAtOnce)
{
    const qint64 group = addRightsGroup("临时", {{"SecretAll", false}, {"ClassCodeAll", false}});
    server.execute(Sql("insert into MenuItem(RightID,MenuTag) values(?,101)", group));
    server.execute(Sql("insert into RightMJ(RightID,SecretID) values(?,2)", group));
    server.execute(Sql("insert into RightClassCode(RightID,ClassCode) values(?,'01')", group));
    server.execute(Sql("insert into RightDepartment(RightID,DepartmentID) values(?,1)", group));
    const qint64 held = addRightsGroup("有人用");
    server.execute(Sql("insert into StaffRight(StaffID,RightID) values(?,?)", server.addUser(), held));
    logIn();

    editRights([&](QWidget& window) {
        selectGroup(window, "有人用");
        click(window, "DeleBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre("此权限有用户引用，不能删除！"));

        selectGroup(window, "临时");
        user.answer(Answer::Yes);
        click(window, "DeleBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre("确认删除组名为“临时”记录吗？"));
        EXPECT_EQ(server.count("RightGroup", equals("ID", group)), 0);
        for (const char* rights : {"MenuItem", "RightMJ", "RightClassCode", "RightDepartment"})
            EXPECT_EQ(server.count(rights, equals("RightID", group)), 0) << rights;
        EXPECT_THAT(columnTexts(window, "DBGrid1", "GroupName"), Not(Contains("临时")));
    });
    EXPECT_EQ(server.count("RightGroup", equals("ID", held)), 1);
}

} // namespace
} // namespace orvane::test
