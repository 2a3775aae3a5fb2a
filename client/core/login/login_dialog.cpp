#include "client/core/login/login_dialog.h"

#include "client/core/common/globals.h"
#include "client/core/common/text_helpers.h"
#include "client/core/data/data_module.h"
#include "client/core/login/server_logon.h"
#include "platform/base/files.h"
#include "platform/base/ini_file.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/prompts.h"

#include <QFile>
#include <QKeyEvent>
#include <QSysInfo>

namespace orvane::client {
namespace {

constexpr int allowedTries = 3;
constexpr int nameBytes = 20; // of the computer's and of the user's name
const QString section = "CurUser";

/// The login name that the user of this run logged in with.
QString loggedInName;

QString userListFile()
{
    return AppPath() + "/UserList.txt";
}

QLabel* bannerText(const QString& name, QColor color, QMargins offset)
{
    constexpr int tooLong = 30;
    auto* label = ui::label(name, byteLength(OrgName + SysCaption) < tooLong ? OrgName + SysCaption : OrgName, color);
    QFont font("宋体", -1, QFont::Bold);
    font.setPixelSize(21);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(offset);
    return label;
}

QWidget* banner()
{
    auto* texts = new QGridLayout;
    texts->addWidget(bannerText("Label2", Qt::black, {1, 1, 0, 0}), 0, 0);
    texts->addWidget(bannerText("Label1", Qt::red, {0, 0, 1, 1}), 0, 0);
    QWidget* panel = ui::panel("Panel1", texts);
    QPalette colors = panel->palette();
    colors.setColor(QPalette::Window, QColor(166, 202, 240));
    panel->setPalette(colors);
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(340, 64);
    return panel;
}

void warnAbout(QLineEdit* edit, const QString& warning)
{
    prompts::warning(warning);
    edit->setFocus();
    edit->selectAll();
}

} // namespace

TFormLogin::TFormLogin()
    : Form("FormLogin", "登录系统")
    , edServer(ui::lineEdit("edServer"))
    , cbLoginName(ui::editableComboBox("cbLoginName"))
    , edPassword(ui::passwordEdit("edPassword"))
    , ckSaveLoginName(ui::checkBox("ckSaveLoginName", "保存登录名"))
    , ckSavePassword(ui::checkBox("ckSavePassword", "保存登录口令"))
    , OKBtn(okButton("OKBtn", {this, &TFormLogin::OKBtnClick}))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    auto* BtnSeleUser =
        ui::toolButton("BtnSeleUser", "configure", "设置服务器连接方式", {this, &TFormLogin::BtnSeleUserClick});
    setLayout(ui::column({
        banner(),
        ui::form({{ui::label("lbServer", "服务器地址："), ui::row({edServer, BtnSeleUser})},
                  {ui::label("lbLoginName", "登录名："), cbLoginName},
                  {ui::label("Label4", "登录口令："), edPassword},
                  {{}, ui::row({ckSaveLoginName, ckSavePassword})}}),
        ui::buttonRow({OKBtn, cancelButton("CancelBtn")}),
    }));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    OKBtn->setDefault(true);
    maskWithHashes(edPassword);

    if (QFile::exists(userListFile()))
        runCommand([this] { loginNames_ = readTextLines(userListFile()); });
    cbLoginName->addItems(loginNames_);
    cbLoginName->setCompleter(nullptr); // it would turn "li" into "lin"
    SetCurUserName();

    connect(cbLoginName, &QComboBox::editTextChanged, edPassword, &QLineEdit::clear);
    connect(cbLoginName->lineEdit(), &QLineEdit::editingFinished, this, &TFormLogin::cbLoginNameNotInList);
}

void TFormLogin::FormClose()
{
    runCommand({this, &TFormLogin::SaveUserList});
}

void TFormLogin::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == cbLoginName)
        edPassword->setFocus();
    else
        Form::keyPressEvent(event);
}

void TFormLogin::SetCurUserName()
{
    const IniFile settings;
    edServer->setText(qEnvironmentVariable("ORVANE_SERVER", settings.readString(section, "Server")));
    ckSaveLoginName->setChecked(settings.readBool(section, "SaveCurUser", true));
    ckSavePassword->setChecked(settings.readBool(section, "SavePassword", true));
    cbLoginName->setEditText(ckSaveLoginName->isChecked() ? settings.readString(section, "LoginName") : QString());
    if (ckSavePassword->isChecked())
        edPassword->setText(DecPassWord(HexStrToStr(settings.readString(section, "Password"))));

    if (!ckSaveLoginName->isChecked())
        cbLoginName->setFocus();
    else if (!ckSavePassword->isChecked())
        edPassword->setFocus();
    else
        OKBtn->setFocus();
}

void followPasswordChange(const QString& password)
{
    IniFile settings;
    const bool remembered =
        settings.readBool(section, "SavePassword", true) && settings.keys(section).contains("Password");
    if (loggedInName.isEmpty() || !remembered || settings.readString(section, "LoginName") != loggedInName)
        return;
    settings.write(section, "Password", StrToHexStr(EncPassWord(password)));
    settings.save();
}

void TFormLogin::SaveCurUser() const
{
    IniFile settings;
    settings.write(section, "Server", edServer->text());
    settings.write(section, "SaveCurUser", ckSaveLoginName->isChecked());
    settings.write(section, "LoginName", cbLoginName->currentText());
    settings.write(section, "SavePassword", ckSavePassword->isChecked());
    if (ckSavePassword->isChecked())
        settings.write(section, "Password", StrToHexStr(EncPassWord(edPassword->text())));
    else
        settings.erase(section, "Password");
    settings.save();
}

void TFormLogin::cbLoginNameNotInList()
{
    const QString typed = cbLoginName->currentText();
    if (typed.trimmed().isEmpty() || loginNames_.contains(typed.trimmed()))
        return;
    loginNames_ << typed.trimmed();
    loginNames_.sort(Qt::CaseInsensitive);
    namesChanged_ = true;

    const QSignalBlocker sameName(cbLoginName);
    cbLoginName->clear();
    cbLoginName->addItems(loginNames_);
    cbLoginName->setEditText(typed);
}

void TFormLogin::SaveUserList() const
{
    if (namesChanged_)
        writeTextLines(userListFile(), loginNames_);
}

void TFormLogin::BtnSeleUserClick()
{
    TFormLoginServer dialog(GetServerLogon());
    if (dialog.showModal())
        SetServerLogon(dialog.logon());
}

void TFormLogin::OKBtnClick()
{
    cbLoginNameNotInList();
    ConnectServer();
    if (cbLoginName->currentText().trimmed().isEmpty())
        return warnAbout(cbLoginName->lineEdit(), "登录名不能为空。");

    ++FTryCount;
    const LoginResult login = [this] {
        const BusyCursor busy;
        return dm().AppServer().UserLogin(cbLoginName->currentText(), edPassword->text(),
                                          leftBytes(QSysInfo::machineHostName(), nameBytes));
    }();
    if (login.nResult != LoginResult::Accepted) {
        explainRefusal(login);
        if (FTryCount >= allowedTries)
            reject();
        return;
    }

    LoginUser = {.ID = login.ID,
                 .UserName = leftBytes(login.UserName, nameBytes),
                 .UserLevel = login.UserLevel,
                 .bDelete = login.bDelete,
                 .bEditImg = login.bEditImg,
                 .bPrnImg = login.bPrnImg,
                 .bPhotoBook = login.bPhotoBook};
    loggedInName = cbLoginName->currentText();
    runCommand({this, &TFormLogin::SaveCurUser}); // settings that cannot be written keep nobody from working
    accept();
}

void TFormLogin::ConnectServer()
{
    TSecDComConnection& connection = dm().DComCont;
    if (connection.Connected())
        return;
    const ServerLogon logon = GetServerLogon();
    const bool withAccount = logon.LogonMode == ServerLogon::WithAccount;
    connection.User = withAccount ? logon.LogonName : QString();
    connection.Password = withAccount ? logon.LogonPass : QString();
    connection.ComputerName = edServer->text().trimmed();
    try {
        const BusyCursor busy;
        connection.open();
    } catch (const Error& failure) {
        throw Error("无法与服务器建立连接！\n" + messageOf(failure));
    }
}

void TFormLogin::explainRefusal(const LoginResult& login)
{
    switch (login.nResult) {
    case LoginResult::NoSuchLogin: return warnAbout(cbLoginName->lineEdit(), "登录名不存在。");
    case LoginResult::WrongPassword: return warnAbout(edPassword, "登录口令不正确。");
    case LoginResult::RefusedByStatus:
        return prompts::warning("该用户工作状态为“" + login.sStatus + "”，不能进入系统。");
    }
}

} // namespace orvane::client
