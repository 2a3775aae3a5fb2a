#include "client/core/admin/administration.h"

#include "client/core/admin/rights/rights_editor.h"
#include "client/core/admin/settings/about_box.h"
#include "client/core/admin/settings/host_window.h"
#include "client/core/admin/settings/options_window.h"
#include "client/core/admin/settings/path_windows.h"
#include "client/core/admin/users/passwords.h"
#include "client/core/admin/users/user_manager.h"
#include "client/core/main_window/main_window.h"

#include <QMenuBar>

namespace orvane::client {

void attachAdministration(TFormMain& main)
{
    const MainCommands& commands = main.commands();
    commands.attach("ItemUserMana", [&main] { TFormUserManaNew(*main.menuBar()).showModal(); });
    commands.attach("ItemUserRight", [&main] { TFormUserRight(*main.menuBar()).showModal(); });
    commands.attach("ItemUserPassword", ItemUserPasswordClick);
    commands.attach("ItemUserOption", [] { TFormUserParam().showModal(); });
    commands.attach("ItemSysPath", [] { TFormSysPath().showModal(); });
    commands.attach("ItemSysHost", [] { TFormSysHost().showModal(); });
    commands.attach("ItemHelpAbout", [] { TFormCopyRight().showModal(); });
}

} // namespace orvane::client
