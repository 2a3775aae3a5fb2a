#include "server/window/settings_dialog.h"

#include "platform/base/error.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/prompts.h"

namespace orvane::server {

TFormSetServer::TFormSetServer(SerInfo& ServerInfo, QWidget* parent)
    : Form("FormSetServer", "设置数据库服务器端参数", {}, parent)
    , ServerInfo(ServerInfo)
{
    setStyleSheet(
        "QLineEdit:enabled, QComboBox:enabled { background: #ffffe1; } QLineEdit { lineedit-password-character: 42; }");
    editServer->setEditText(ServerInfo.ServerName);
    EditPassword->setText(ServerInfo.Password);
    lbEngine->setMinimumWidth(420);

    setLayout(ui::column({
        ui::form({{"数据库服务器：", editServer}, {"数据库名：", EditDatabase}}),
        ui::group("数据库连接方式：",
                  ui::column({rdWin, rdUser, ui::form({{"用户名：", EditLogin}, {"密码：", EditPassword}}), lbEngine})),
        ui::buttonRow({ui::button("OKBtn", "确定", {this, &TFormSetServer::OKBtnClick})},
                      {ui::button("BtnTestCont", "测试数据库连接...", {this, &TFormSetServer::BtnTestContClick})}),
    }));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    onSignal(rdUser, &QRadioButton::toggled, this, &TFormSetServer::followLoginMode);
    followLoginMode();
}

void TFormSetServer::followLoginMode()
{
    EditLogin->setEnabled(rdUser->isChecked());
    EditPassword->setEnabled(rdUser->isChecked());
    lbEngine->setText(rdUser->isChecked() ? "将使用“数据库服务器”（主机或主机:端口）上的 PostgreSQL 数据库。"
                                          : "将使用内置数据库：数据目录中名为“数据库名.db”的文件。");
}

void TFormSetServer::GetServerParam()
{
    ServerInfo = {.LoginMode = rdWin->isChecked() ? 0 : 1,
                  .ServerName = editServer->currentText().trimmed(),
                  .DataBase = EditDatabase->text().trimmed(),
                  .Login = EditLogin->text().trimmed(),
                  .Password = EditPassword->text().trimmed()};
}

void TFormSetServer::OKBtnClick()
{
    GetServerParam();
    accept();
}

void TFormSetServer::BtnTestContClick()
{
    GetServerParam();
    try {
        const BusyCursor busy;
        db::testConnection(GetConnectString(ServerInfo));
    } catch (const Error& failure) {
        return prompts::error("数据库连接失败！重新输入服务器参数！\n" + messageOf(failure));
    }
    prompts::information("数据库连接成功！");
}

} // namespace orvane::server
