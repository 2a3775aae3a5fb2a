// The first windows of the three programs, as a new user sees them with photographs in the archive.
// ORVANE_GRAB_DIR=folder keeps a picture of each window.
#include "client/core/common/globals.h"
#include "client/core/login/login_dialog.h"
#include "platform/base/files.h"
#include "server/window/main_window.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"
#include "viewer/main_window.h"

namespace orvane::test {
namespace {

using namespace testing;

/// Runs the modal window that `open` shows, and closes it once it is looked at.
void lookAtDialog(ScriptedUser& user, const QString& name, const std::function<void()>& open)
{
    user.onDialog(name, [name](QWidget& dialog) {
        lookAt(dialog, name);
        dialog.close();
    });
    open();
}

class Programs : public ClientTest {};

TEST_F(Programs, ShowTheirWindowsWholeWithPhotographsInTheArchive)
{
    user.onDialog("FormLogin", [&](QWidget& login) {
        lookAt(login, "FormLogin");
        lookAtDialog(user, "FormLoginServer", [&] { click(login, "BtnSeleUser"); });
        login.close();
    });
    client::TFormLogin().showModal();

    // Camera files, when ORVANE_GRAB_PHOTOS names a folder of them.
    QString photos = qEnvironmentVariable("ORVANE_GRAB_PHOTOS");
    if (photos.isEmpty()) {
        photos = ensureFolder(scratchPath("照片"));
        for (int number = 1; number <= 8; ++number)
            writePhoto(QString("%1/西湖春游%2.jpg").arg(photos).arg(number),
                       {.size = {400 + 150 * number, 1200}, .exif = cameraExif()});
    }
    QFile::link(builtAlbumViewer(), client::AppPath() + "/album-viewer");
    logIn();
    user.onDialog("FormSeleDlg", [&](QWidget& dialog) {
        enter(dialog, "edUserSeleDir", photos);
        click(dialog, "OKBtn");
    });
    click(main(), "ItemReadBump");
    EXPECT_THAT(user.takeShown(), Contains(HasText("个文件被添加到数据库中。")));
    listAllRecords();
    selectRecords({0});
    lookAt(main(), "FormMain", false);
    click(main(), "tsExif");
    lookAt(main(), "FormMain-metadata", false);
    click(main(), "ItemThumbNail");
    lookAt(main(), "FormMain-thumbnails", false);

    const QString album = ensureFolder(scratchPath("相册"));
    click(main(), "ItemSeleAll");
    user.answerFile(album);
    click(main(), "ItemAlbumDoc");
    viewer::TFormMain viewer(album);
    show(viewer);
    lookAt(viewer, "Pimsel");
}

TEST(ServerWindow, ShowsItselfAndItsSettingsWhole)
{
    ScriptedUser user;
    server::TFormMain window([](const server::SerInfo&) {});
    lookAtDialog(user, "FormSetServer", [&] { window.FormActivate(); });
    show(window);
    lookAt(window, "Kelvaro");
}

} // namespace
} // namespace orvane::test
