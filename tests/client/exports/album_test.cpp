#include "client/core/common/globals.h"
#include "tests/client/exports/export_fixture.h"
#include "tests/support/photos.h"
#include "tests/viewer/album_browser.h"

#include <QDirIterator>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace orvane::test {
namespace {

using namespace testing;

/// Whether the program, started with no argument, opens the file.
bool opensFile(const QString& program, const QString& path)
{
    pollfd watch{.fd = inotify_init1(IN_CLOEXEC), .events = POLLIN};
    inotify_add_watch(watch.fd, QFile::encodeName(path), IN_OPEN);
    QProcess process;
    process.start(program, QStringList());
    const bool opened = process.waitForStarted() && poll(&watch, 1, 60'000) == 1;
    close(watch.fd);
    process.terminate();
    process.waitForFinished();
    return opened;
}

/// The files of a folder and its sub-folders, by their path in it.
QStringList filesBelow(const QString& folder, const QStringList& leaving = {})
{
    QStringList files;
    for (QDirIterator file(folder, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
         file.hasNext();) {
        const QString path = QDir(folder).relativeFilePath(file.next());
        if (!leaving.contains(path.section('/', 0, 0)))
            files << path;
    }
    files.sort();
    return files;
}

class AlbumExport : public ExportTest {
protected:
    AlbumExport() { QFile::link(builtAlbumViewer(), installedViewer); }

    QStringList text(const QString& key) const { return readTextLines(data + '/' + key + ".txt"); }

    const QString installedViewer = client::AppPath() + "/album-viewer";
    const QString data = folder + "/PhotoData";
};

TEST_F(AlbumExport, CanBeMovedAndBrowsedWithoutTheServer)
{
    const QByteArray archiveCopy = photoBytes(imaging::FileType::Tiff, {.size = {400, 300}});
    addGroup("2008001", {{"GroupName", "春游"}, {"PicPlace", "西湖"}});
    const qint64 photo = addRecord({{"Title", "合影"}, {"GroupNo", "2008001"}, {"GroupSerialNo", 4}});
    addAttachment(photo, archiveCopy, "tif", {{"IsDefault", false}});
    addAttachment(photo, photoBytes(), "jpg", {{"IsDefault", true}});
    addAttachment(photo, "说明", "txt");
    addRecord({{"Title", "散页"}});
    logInAndSelectAll();

    exportTo(folder, "ItemAlbumDoc");

    EXPECT_THAT(filesIn(data), UnorderedElementsAre("2008001.txt", "2008001_4.txt", "2008001_4_1.jpg",
                                                    "2008001_4_2.tif", "2008001_4_3.txt", "_.txt", "__2.txt"));
    EXPECT_THAT(text("2008001"), ElementsAre("春游", "西湖"));
    EXPECT_THAT(text("_"), ElementsAre("无定义组", "_"));
    EXPECT_EQ(server.count("DocPhotoBook", equals("StaffID", client::LoginUser.ID)), 2);

    exitClient();
    server.stop();
    const QString moved = scratchPath("别处 的相册");
    ASSERT_TRUE(QDir().rename(folder, moved));
    EXPECT_EQ(filesBelow(moved, {"PhotoData"}), filesBelow(builtAlbumViewer()));
    EXPECT_EQ(readFile(moved + "/电子相册.exe"), readFile(builtAlbumViewer() + "/电子相册.exe"));
    EXPECT_TRUE(opensFile(moved + "/电子相册.exe", moved + "/PhotoData/2008001_4_1.jpg"));

    const AlbumBrowser album(moved);
    EXPECT_THAT(album.groups(), ElementsAre("春游(1幅)", "无定义组(1幅)"));
    EXPECT_THAT(album.text(), BeginsWith("题名: 合影\n档案号: 01-00001\n"));
    user.answerFile(scratchPath("copy.tif"));
    click(album.window, "BtnSaveTo");
    EXPECT_EQ(user.fileRequests().last().path, "合影.tif");
    EXPECT_EQ(readFile(scratchPath("copy.tif")), archiveCopy);
}

TEST_F(AlbumExport, KeepsGroupsAndPhotosApartWhateverTheirNumbers)
{
    addGroup("2008_1", {{"GroupName", "下划线"}});
    addGroup("2008/1", {{"GroupName", "斜线"}});
    for (const char* groupNo : {"2008_1", "2008_1", "2008/1", "_"})
        addRecord({{"GroupNo", groupNo}, {"GroupSerialNo", 1}});
    logInAndSelectAll();
    main().records().DoSQL({}, {"SerialNo"});
    click(main(), "ItemSeleAll");

    exportTo(folder, "ItemAlbumDoc");

    EXPECT_THAT(filesIn(data), UnorderedElementsAre("2008-1.txt", "2008-1_1.txt", "2008-1_1-2.txt", "2008-1-2.txt",
                                                    "2008-1-2_1.txt", "-.txt", "-_1.txt"));
    EXPECT_THAT(AlbumBrowser(folder).groups(), UnorderedElementsAre("下划线(2幅)", "斜线(1幅)", "\u3000(1幅)"));
}

TEST_F(AlbumExport, AddsToAnOlderAlbumWithoutLeavingAnotherRecordsImages)
{
    ensureFolder(data);
    for (const char* name :
         {"_.txt", "__1.txt", "__1_1.JPG", "__1_2.tif", "__1_3.txt", "__11_1.jpg", "../电子相册.exe"})
        replaceFile(data + '/' + name, "older");
    addAttachment(addRecord(), "newer");
    logInAndSelectAll();

    exportTo(folder, "ItemAlbumDoc");

    EXPECT_THAT(filesIn(data), UnorderedElementsAre("_.txt", "__1.txt", "__1_1.jpg", "__11_1.jpg"));
    EXPECT_EQ(text("__1").first(), "题名: 照片1");
    EXPECT_THAT(text("_"), ElementsAre("older"));
    EXPECT_THAT(filesBelow(folder, {"PhotoData"}), ElementsAre("电子相册.exe"));
    EXPECT_EQ(readFile(folder + "/电子相册.exe"), "older");
}

TEST_F(AlbumExport, FinishesTheViewerThatAFailedCopyLeftWithoutItsProgram)
{
    replaceFile(ensureFolder(folder + "/Viewer") + "/copied", "whole");
    replaceFile(folder + "/qt.conf", "older");
    addRecord();
    logInAndSelectAll();

    exportTo(folder, "ItemAlbumDoc");

    QStringList whole = filesBelow(builtAlbumViewer()) << "Viewer/copied";
    whole.sort();
    EXPECT_EQ(filesBelow(folder, {"PhotoData"}), whole);
    EXPECT_EQ(readFile(folder + "/qt.conf"), "older");
}

TEST_F(AlbumExport, ListsAllThatIsMissingFromIt)
{
    QFile::remove(server.storedPath(addAttachment(addRecord(), "lost")));
    ensureFolder(data + "/__1.txt");
    QFile::remove(installedViewer);
    logInAndSelectAll();

    EXPECT_THAT(failuresOfExportTo(folder, "ItemAlbumDoc"),
                ElementsAre(BeginsWith("__1_1.jpg..."), BeginsWith("__1.txt..."), BeginsWith("电子相册.exe...")));
}

TEST_F(AlbumExport, WritesTheFieldsThatWereChosen)
{
    addRecord({{"Comment", "雨天"}});
    logInAndSelectAll();
    server.execute("update DocPhotoBookFld set IsUsed=0 where SurName not in ('Title','QueryNo')");

    user.onDialog("FormPhotoBookFld", [](QWidget& dialog) {
        toggle(dialog, "lb1", "档案号");
        toggle(dialog, "lb1", "备注");
        click(dialog, "OKBtn");
    });
    click(main(), "ItemPhotoBookFld");
    exportTo(folder, "ItemAlbumDoc");

    EXPECT_THAT(text("__1"), ElementsAre("题名: 照片1", "备注: 雨天"));
}

TEST_F(AlbumExport, TheHistoryFindsExportsAgainAndDeletes)
{
    for (int day = 1; day <= 4; ++day) {
        const qint64 record = addRecord();
        addAttachment(record, "photo");
        server.insert("DocPhotoBook", {{"DocID", record}, {"GenDate", QDateTime(QDate(2020, 1, day), QTime(8, 0))}});
    }
    logIn();

    user.onDialog("FormPhotoBookQry", [&](QWidget& dialog) {
        EXPECT_FALSE(isAvailable(dialog, "PhotoBookBtn"));
        enter(dialog, "deBorrowDateFrom", "2020.01.02");
        click(dialog, "FindBtn");
        EXPECT_THAT(columnTexts(dialog, "DBGrid1", "Title"), ElementsAre("照片4", "照片3", "照片2"));
        EXPECT_EQ(columnTexts(dialog, "DBGrid1", "GenDate").value(0), "2020.01.04 08:00:00");

        clickCell(dialog, "DBGrid1", 0, "Title");
        clickCell(dialog, "DBGrid1", 2, "Title", Qt::ControlModifier);
        user.answerFile(folder);
        click(dialog, "PhotoBookBtn");
        EXPECT_EQ(server.count("DocPhotoBook"), 4);

        user.answer(Answer::Yes);
        click(dialog, "DeleBtn");
        EXPECT_EQ(textOf(dialog, "LabelNum"), "1");
        user.answer(Answer::Yes);
        click(dialog, "DeleBtn");
        EXPECT_FALSE(isAvailable(dialog, "DeleBtn"));
        dialog.close();
    });
    click(main(), "ItemPhotoBookQry");

    EXPECT_THAT(filesIn(data), UnorderedElementsAre("_.txt", "__2.txt", "__2_1.jpg", "__4.txt", "__4_1.jpg"));
    EXPECT_EQ(filesBelow(folder, {"PhotoData"}), filesBelow(builtAlbumViewer()));
    EXPECT_EQ(text("__4").mid(0, 2), (QStringList{"题名: 照片4", "档案号: 01-00004"}));
    EXPECT_THAT(user.shown(), ElementsAre("确认删除所选的2项导出记录？", "确认删除题名为“照片3”的导出记录？"));
    EXPECT_THAT(server.column("select Title from DocPhotoBookQry"), ElementsAre("照片1"));
}

} // namespace
} // namespace orvane::test
