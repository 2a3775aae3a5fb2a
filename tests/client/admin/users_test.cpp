#include "client/core/login/login_dialog.h"
#include "database/engine/driver.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

class Users : public ClientTest {
protected:
    /// Opens the user manager, runs `work` in it and closes it.
    void manageUsers(const std::function<void(QWidget&)>& work)
    {
        inDialog("ItemUserMana", "FormUserManaNew", "BtnExit", work);
    }

    /// Opens the user editor on the user of that name, from the list of all members, runs `work` in it and closes the
    /// manager again; `work` leaves the editor itself.
    void editUser(const QString& userName, const std::function<void(QWidget&)>& work)
    {
        manageUsers([&](QWidget& window) {
            choose(window, "lbStaffGrp", "全部成员");
            clickCell(window, "DBGridStaff", columnTexts(window, "DBGridStaff", "UserName").indexOf(userName),
                      "WorkNo");
            user.onDialog("FormUserMana", work);
            click(window, "BtnEditStaff");
        });
    }

    /// Answers the next password dialog with these two entries.
    void answerPasswords(const QString& first, const QString& second)
    {
        user.onDialog("FormChgPwd", [=](QWidget& dialog) {
            type(dialog, "edPwd", first);
            type(dialog, "edPwdSnd", second);
            click(dialog, "BtnOK");
        });
    }

    QStringList rightsOfGroup(const QString& group)
    {
        return server.column(Sql("select GroupName from StaffGrpRightInpt where GrpCode=? order by RightID", group));
    }
};

TEST_F(Users, StoresTheRightsOfAUserGroupAndRefusesToDeleteOneWithMembers)
{
    const qint64 clerk = server.addUser();
    server.execute(Sql("insert into StaffGrp(StaffID,GrpCode) values(?,'摄影组')", clerk));
    server.execute(Sql("insert into StaffRight(StaffID,RightID) values(?,1)", clerk));
    server.execute("insert into StaffGrp(GrpCode) values('空组')");
    logIn();

    manageUsers([&](QWidget& window) {
        EXPECT_THAT(itemsOf(window, "lbStaffGrp"), ElementsAre("全部成员", "摄影组", "空组"));
        choose(window, "lbStaffGrp", "摄影组");
        EXPECT_THAT(columnTexts(window, "DBGridStaff", "UserName"), ElementsAre("办事员"));
        toggle(window, "ckStaffGrpRight", "档案管理员");

        user.answer(Answer::Yes);
        click(window, "BtnDeleGrp");
        EXPECT_THAT(user.takeShown(), ElementsAre("确认删除组名“摄影组”？", "组内用户不为空，不能删除！"));

        click(window, "BtnRefresh");
        EXPECT_THAT(rightsOfGroup("摄影组"), ElementsAre("档案管理员"));
        // Of their own rights groups, the members keep the first alone.
        EXPECT_THAT(server.column(Sql("select RightID from StaffRight where StaffID=?", clerk)), ElementsAre("1"));

        choose(window, "lbStaffGrp", "空组");
        user.answer(Answer::Yes);
        click(window, "BtnDeleGrp");
        EXPECT_THAT(user.takeShown(), ElementsAre("确认删除组名“空组”？"));
        EXPECT_THAT(itemsOf(window, "lbStaffGrp"), ElementsAre("全部成员", "摄影组"));
    });

    EXPECT_EQ(server.count("StaffGrp", equals("GrpCode", "空组")), 0);
    EXPECT_EQ(server.count("StaffGrp", equals("GrpCode", "摄影组")), 1);
}

TEST_F(Users, RefusesATakenLoginNameBeforeTheUserIsStored)
{
    server.addUser();
    logIn();

    manageUsers([&](QWidget& window) {
        user.onDialog("FormUserMana", [&](QWidget& editor) {
            enter(editor, "dbedUserName", "新来的");
            enter(editor, "dbedLoginName", "clerk");
            EXPECT_THAT(user.takeShown(), ElementsAre("登录名“clerk”已存在。"));
            EXPECT_EQ(textOf(editor, "dbedLoginName"), "");
            EXPECT_EQ(server.count("Staff", equals("UserName", "新来的")), 0);

            enter(editor, "dbedLoginName", "newcomer");
            click(editor, "BtnSave");
            click(editor, "BtnExit");
        });
        click(window, "BtnNewStaff");
        EXPECT_THAT(columnTexts(window, "DBGridStaff", "UserName"), Contains("新来的"));
    });

    EXPECT_EQ(server.count("Staff", equals("LoginName", "clerk")), 1);
    const Row newcomer =
        server.select("select ID,WorkNo,UserLevel,Status from Staff where LoginName='newcomer'").rows[0];
    EXPECT_EQ(newcomer[1].toString(), QString("%1").arg(newcomer[0].toLongLong(), 6, 10, QChar('0')));
    EXPECT_EQ(newcomer[2].toInt(), 1);
    EXPECT_EQ(newcomer[3].toString(), "工作");
}

TEST_F(Users, KeepTheirOwnPasswordUnlessTheChangeIsStored)
{
    logInAs({.tags = {201}});

    server.database().driver().runScript(
        "create trigger KeepPasswords before update on Staff begin select raise(abort, '口令被锁定'); end");
    answerPasswords("new-secret", "new-secret");
    click(main(), "ItemUserPassword");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("口令被锁定")));
    server.database().driver().runScript("drop trigger KeepPasswords");

    exitClient();
    EXPECT_NO_THROW(TestClient(user, server.address(), "clerk", "clerk-secret"));
}

TEST_F(Users, ChangeTheirOwnPasswordFromTheKeyboardAndTypeBothAgainAfterAMismatch)
{
    logInAs({.tags = {201}});

    user.onDialog("FormChgPwd", [&](QWidget& dialog) {
        type(dialog, "edPwd", "一二三");
        type(dialog, "edPwdSnd", "一二四");
        press(find(dialog, "edPwdSnd"), Qt::Key_Return);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(user.messages().last().owner, &dialog); // not the main window behind it
        EXPECT_THAT(user.takeShown(), ElementsAre("两次输入口令不一致，更改口令失败！"));
        EXPECT_EQ(textOf(dialog, "edPwd"), "");
        EXPECT_EQ(textOf(dialog, "edPwdSnd"), "");
        EXPECT_EQ(QApplication::focusWidget(), &find(dialog, "edPwd"));

        press(find(dialog, "edPwd"), Qt::Key_Enter, Qt::KeypadModifier); // nothing typed: a login needs one
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_THAT(user.takeShown(), ElementsAre("登录口令不能为空。"));

        type(dialog, "edPwd", "new-secret");
        type(dialog, "edPwdSnd", "new-secret");
        press(find(dialog, "edPwdSnd"), Qt::Key_Enter, Qt::KeypadModifier);
    });
    click(main(), "ItemUserPassword");
    EXPECT_THAT(user.takeShown(), ElementsAre("更改口令成功！"));

    // The login window remembered the password, and offers the new one at the next start.
    exitClient();
    user.takeShown();
    user.onDialog("FormLogin", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "cbLoginName"), "clerk");
        EXPECT_EQ(textOf(dialog, "edPassword"), "new-secret");
        type(dialog, "edServer", server.address());
        press(find(dialog, "edPassword"), Qt::Key_Return);
    });
    client::Tdm dataModule;
    EXPECT_TRUE(client::TFormLogin().showModal());
    EXPECT_THAT(user.takeShown(), IsEmpty());
}

TEST_F(Users, RefuseAnEmptyLoginPasswordButLetTheMailPasswordBeCleared)
{
    const qint64 clerk = server.addUser();
    server.execute(Sql("update Staff set EmailPassWord='mail-secret' where ID=?", clerk));
    logIn();

    editUser("办事员", [&](QWidget& editor) {
        user.onDialog("FormChgPwd", [&](QWidget& dialog) {
            click(dialog, "BtnOK");
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_THAT(user.takeShown(), ElementsAre("登录口令不能为空。"));
            click(dialog, "BtnCancel");
        });
        click(editor, "BtnPassword");
        answerPasswords("", "");
        click(editor, "BtnEmailPassword");
        EXPECT_THAT(user.takeShown(), ElementsAre("更改邮箱口令成功！"));
        click(editor, "BtnExit");
    });

    EXPECT_EQ(server.value(Sql("select EmailPassWord from Staff where ID=?", clerk)), "");
    exitClient();
    EXPECT_NO_THROW(TestClient(user, server.address(), "clerk", "clerk-secret"));
}

TEST_F(Users, RememberTheNewPasswordOfAnAdministratorWhoChangesItInTheEditor)
{
    logIn();
    editUser("系统管理员", [&](QWidget& editor) {
        answerPasswords("admin-new", "admin-new");
        click(editor, "BtnPassword");
        click(editor, "BtnExit");
    });
    exitClient();
    user.takeShown();

    user.onDialog("FormLogin", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "edPassword"), "admin-new");
        type(dialog, "edServer", server.address());
        click(dialog, "OKBtn");
    });
    client::Tdm dataModule;
    EXPECT_TRUE(client::TFormLogin().showModal());
}

TEST_F(Users, LeaveTheStoredPasswordsOnTheServerAndChangeThemOnlyWhenTyped)
{
    const qint64 clerk = server.addUser();
    server.execute(Sql("update Staff set Email='clerk@example.org',EmailPassWord='mail-secret' where ID=?", clerk));
    logIn();

    editUser("办事员", [&](QWidget& editor) {
        EXPECT_FALSE(dm().ClientDS7.hasField("PassWord"));
        EXPECT_FALSE(dm().ClientDS7.hasField("EmailPassWord"));
        EXPECT_EQ(textOf(editor, "dbedUserName"), "办事员");
        EXPECT_EQ(textOf(editor, "edEmailPassword"), "********");
        EXPECT_FALSE(find(editor, "edEmailPassword").isEnabled());

        enter(editor, "dbedUserName", "老办事员");
        click(editor, "BtnSave");
        EXPECT_EQ(server.value(Sql("select EmailPassWord from Staff where ID=?", clerk)), "mail-secret");

        answerPasswords("new-mail", "new-mail");
        click(editor, "BtnEmailPassword");
        answerPasswords("new-login", "new-login");
        click(editor, "BtnPassword");
        EXPECT_THAT(user.takeShown(), ElementsAre("更改邮箱口令成功！", "更改登陆口令成功！"));
        click(editor, "BtnExit");
    });

    EXPECT_EQ(server.value(Sql("select UserName from Staff where ID=?", clerk)), "老办事员");
    EXPECT_EQ(server.value(Sql("select EmailPassWord from Staff where ID=?", clerk)), "new-mail");
    exitClient();
    EXPECT_NO_THROW(TestClient(user, server.address(), "clerk", "new-login"));
}

} // namespace
} // namespace orvane::test
