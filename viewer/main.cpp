// Pimsel, the album viewer: shows the album in whose folder it lies.

#include "platform/base/folders.h"
#include "platform/widgets/application.h"
#include "viewer/carried_files.h"
#include "viewer/main_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    orvane::viewer::useCarriedFiles(orvane::programFolder());
    orvane::prepareApplication();
    orvane::viewer::TFormMain window(orvane::programFolder());
    window.show();
    return QApplication::exec();
}
