// The client program: the login, and then the main window until it is closed.

#include "client/archive/archive_windows.h"
#include "client/core/data/data_module.h"
#include "client/core/login/login_dialog.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/application.h"

using namespace orvane;
using namespace orvane::client;

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    prepareApplication();
    QApplication::setApplicationName(SysCaption);
    QApplication::setWindowIcon(themeIcon(ProgramIcon));

    const bool ranToItsEnd = runCommand([] {
        Tdm dataModule;
        loadOrgNames();
        if (!TFormLogin().showModal())
            return;
        TFormMain FormMain;
        attachArchiveWindows(FormMain);
        FormMain.show();
        QApplication::exec();
    });
    return ranToItsEnd ? EXIT_SUCCESS : EXIT_FAILURE;
}
