// The server's small window: its name, an error line, and the way to its settings.
#pragma once

#include "platform/widgets/controls.h"
#include "server/settings.h"

namespace orvane::server {

class TFormMain : public QWidget {
public:
    /// `useSettings` hears the database settings whenever they have been read or changed.
    explicit TFormMain(std::function<void(const SerInfo&)> useSettings);

    /// Reads the settings. At a first start the window shows itself and asks for them.
    void FormActivate();

    void showErrorInfo(const QString& text) { lbErrorInfo->setText(text); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InputServerName();

    const std::function<void(const SerInfo&)> useSettings_;
    SerInfo ServerInfo;
    bool hasAsked_ = false;
    bool isAsking_ = false;
    QLabel* lbErrorInfo = ui::label("lbErrorInfo", "   ");
};

} // namespace orvane::server
