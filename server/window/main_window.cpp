#include "server/window/main_window.h"

#include "platform/widgets/application.h"
#include "platform/widgets/layouts.h"
#include "server/window/settings_dialog.h"

#include <QScopedValueRollback>
#include <QScreen>

namespace orvane::server {

TFormMain::TFormMain(std::function<void(const SerInfo&)> useSettings)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint)
    , useSettings_(std::move(useSettings))
{
    setObjectName("FormMain");
    setWindowTitle("Orvane服务程序");
    setWindowIcon(themeIcon("network-server-database"));

    QLabel* Label1 = ui::label("Label1", "Orvane服务器");
    Label1->setStyleSheet("color: red; font-weight: bold; font-size: 24px;");
    setLayout(ui::row({
        ui::grow(ui::column({Label1, lbErrorInfo})),
        ui::button("Button1", "配置服务器参数", {this, &TFormMain::InputServerName}),
    }));
    resize(452, 68);
    move(screen()->availableGeometry().center() - rect().center());
}

void TFormMain::FormActivate()
{
    if (isAsking_)
        return;
    const SerInfo stored = GetServerName();
    if (stored.isFirstStart() && hasAsked_)
        return; // each closing of the dialog activates the window, and must not bring the dialog back
    ServerInfo = stored;
    if (!ServerInfo.isFirstStart())
        return useSettings_(ServerInfo);
    ServerInfo = withFirstStartDefaults(ServerInfo);
    show();
    InputServerName();
}

void TFormMain::InputServerName()
{
    const QScopedValueRollback asking(isAsking_, true);
    hasAsked_ = true;
    TFormSetServer(ServerInfo, this).showModal();
    useSettings_(ServerInfo);
    SaveServerName(ServerInfo);
}

void TFormMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runLater(this, {this, &TFormMain::FormActivate});
    QWidget::changeEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    QCoreApplication::exit();
}

} // namespace orvane::server
