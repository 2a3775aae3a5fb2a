#include "tests/client/support/test_client.h"

#include "client/archive/archive_windows.h"
#include "client/core/login/login_dialog.h"

namespace orvane::test {

TestClient::TestClient(ScriptedUser& user, const QString& address, const QString& loginName, const QString& password)
{
    user.onDialog("FormLogin", [&](QWidget& dialog) {
        type(dialog, "edServer", address);
        type(dialog, "cbLoginName", loginName);
        type(dialog, "edPassword", password);
        click(dialog, "OKBtn");
    });
    if (!client::TFormLogin().showModal())
        throw Error("the login was refused: " + user.shown().join(" | "));
    main_ = std::make_unique<client::TFormMain>();
    client::attachArchiveWindows(*main_);
    show(*main_);
}

} // namespace orvane::test
