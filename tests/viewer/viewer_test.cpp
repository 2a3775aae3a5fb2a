#include "platform/base/files.h"
#include "platform/imaging/reading.h"
#include "tests/support/photos.h"
#include "tests/viewer/album_browser.h"

#include <sys/resource.h>
#include <sys/stat.h>

namespace orvane::test {
namespace {

using namespace testing;

class Viewer : public Test {
protected:
    QString data(const QString& name) const { return ensureFolder(folder + "/PhotoData") + '/' + name; }
    void text(const QString& key, const QStringList& lines) const { writeTextLines(data(key + ".txt"), lines); }

    /// Sorted as text: "10" has a small and a large image, "2" has none, and "3" has one image and a stored text.
    void writeOuting() const
    {
        text("2008A", {"春游", "西湖"});
        text("2008A_10", {"题名: 合影", "摄影者: 王镕"});
        writePhoto(data("2008A_10_1.jpg"), {.size = {64, 48}});
        writePhoto(data("2008A_10_2.TIF"), {.size = {1600, 1200}});
        text("2008A_2", {"题名: 无图"});
        text("2008A_3", {"题名: 湖/山"});
        writePhoto(data("2008A_3_1.png"), {.size = {30, 20}});
        text("2008A_3_2", {"随照片保存的说明"});
    }

    ScriptedUser user;
    const QString folder = scratchPath("相册");
};

TEST_F(Viewer, ListsTheGroupsAndOpensTheOneClicked)
{
    writeOuting();
    text("_", {"无定义组", "_"});
    text("__7", {"题名: 散页"});
    text("_x", {"不是组"});
    const QString oddId = "b\"> #%41:甲";
    writeTextLines(data(oddId + ".TXT"), {"<b>粗&体"});
    text(oddId + "_1", {"题名: 怪名"});
    text("c", {});

    const AlbumBrowser album(folder);

    EXPECT_THAT(album.groups(), ElementsAre("春游(3幅)", "无定义组(1幅)", "<b>粗&体(1幅)", "\u3000(0幅)"));
    EXPECT_EQ(album.text(), "题名: 合影\n摄影者: 王镕");
    album.chooseGroup("粗&体");
    EXPECT_EQ(album.text(), "题名: 怪名");
    album.chooseGroup("无定义组");
    EXPECT_EQ(album.text(), "题名: 散页");

    album.chooseGroup("(0幅)");
    for (const char* button : {"BtnNext", "BtnFit", "BtnAct", "BtnSaveTo", "cbThumb", "cbThumb"})
        click(album.window, button);
    EXPECT_EQ(album.text(), "题名: 散页");
    EXPECT_EQ(album.counter(), "1/1");
}

TEST_F(Viewer, StepsThroughAGroupFittedAndAtActualSize)
{
    writeOuting();
    const AlbumBrowser album(folder);
    EXPECT_EQ(album.picture().image().size(), QSize(64, 48));
    EXPECT_GT(album.picture().zoom(), 100);
    EXPECT_FALSE(isAvailable(album.window, "BtnPrev"));

    click(album.window, "BtnAct");
    EXPECT_EQ(album.picture().image().size(), QSize(1600, 1200));
    EXPECT_EQ(album.picture().zoom(), 100);

    click(album.window, "BtnNext");
    EXPECT_TRUE(album.picture().isEmpty());
    EXPECT_EQ(album.text(), "题名: 无图");
    EXPECT_EQ(album.counter(), "2/3");

    click(album.window, "BtnNext");
    click(album.window, "BtnAct");
    EXPECT_EQ(album.picture().image().size(), QSize(30, 20));
    EXPECT_FALSE(isAvailable(album.window, "BtnNext"));
    EXPECT_TRUE(isAvailable(album.window, "BtnPrev"));
}

TEST_F(Viewer, ThumbnailsStandForTheirPhotos)
{
    writeOuting();
    const AlbumBrowser album(folder);

    click(album.window, "cbThumb");
    EXPECT_EQ(album.thumbnails().count(), 2);
    EXPECT_FALSE(isAvailable(album.window, "BtnAct"));
    click(album.window, "BtnNext");
    EXPECT_THAT(album.thumbnails().selectedTags(), IsEmpty());
    EXPECT_EQ(album.text(), "题名: 无图");

    album.clickThumbnail(1);
    EXPECT_EQ(album.text(), "题名: 湖/山");
    const QString converted = scratchPath("a.bmp");
    user.answerFile(converted);
    click(album.window, "BtnSaveTo");
    EXPECT_EQ(imaging::readImage(converted).fileType, imaging::FileType::Bmp);
    EXPECT_EQ(imaging::readImage(converted).size(), QSize(30, 20));
    EXPECT_THAT(user.fileRequests().last().path, HasText("2008A_3_1.png"));

    click(album.window, "cbThumb");
    EXPECT_EQ(album.counter(), "3/3");
}

TEST_F(Viewer, CopiesTheFullImageUnchangedOrSaysWhyNot)
{
    writeOuting();
    const AlbumBrowser album(folder);

    user.answerFile(scratchPath("copy.tif"));
    click(album.window, "BtnSaveTo");
    EXPECT_EQ(user.fileRequests().last().path, "合影.TIF");
    EXPECT_EQ(readFile(scratchPath("copy.tif")), readFile(data("2008A_10_2.TIF")));

    user.answerFile(scratchPath("missing/copy.tif"));
    click(album.window, "BtnSaveTo");
    click(album.window, "BtnNext");
    click(album.window, "BtnSaveTo");
    EXPECT_THAT(user.shown(), ElementsAre(HasText("无法写入文件"), HasText("没有这幅照片的图像")));
}

TEST_F(Viewer, SurvivesAMissingFolderAndDamagedFiles)
{
    {
        const AlbumBrowser empty(folder);
        for (const char* button : {"BtnPrev", "BtnNext", "BtnAct", "BtnSaveTo", "cbThumb", "cbThumb"})
            click(empty.window, button);
        EXPECT_THAT(empty.groups(), IsEmpty());
    }
    replaceFile(data("g.txt"), "\xff\x81");
    text("g_1", {});
    replaceFile(data("g_1_1.jpg"), "\xff\xd8\xff no photograph");
    text("g_2", {"短"});
    replaceFile(data("g_2_1"), "");
    ensureFolder(data("folder.txt"));

    const AlbumBrowser album(folder);
    click(album.window, "cbThumb");
    click(album.window, "BtnNext");

    EXPECT_THAT(user.shown(), ElementsAre(HasText("无法读取图像")));
    EXPECT_EQ(album.groups().size(), 1);
    EXPECT_EQ(album.counter(), "1/2");
    EXPECT_EQ(album.text(), "短");
}

TEST_F(Viewer, ReadsNothingOutsideItsAlbumAndNothingAboveItsBounds)
{
    const QString outside = scratchPath("外面.txt");
    writeTextLines(outside, {"外面的文字"});
    writePhoto(scratchPath("外面.jpg"));
    text("2008A", {"春游"});
    QFile::link(outside, data("2.txt"));
    QFile::link("/dev/zero", data("2008A_0.txt"));
    text("2008A_1", {"题名: 链接"});
    QFile::link(scratchPath("外面.jpg"), data("2008A_1_1.jpg"));
    text("2008A_2", {"题名: 过大"});
    QByteArray jpeg = photoBytes(imaging::FileType::Jpeg);
    jpeg.replace(jpeg.indexOf("\xff\xc0") + 5, 4, "\x3a\x98\x3a\x98"); // 15000 x 15000
    replaceFile(data("2008A_2_1.jpg"), jpeg);
    ASSERT_EQ(mkfifo(QFile::encodeName(data("3.txt")), 0600), 0);
    text("2008A_3", {"题名: 长尾"});
    writePhoto(data("2008A_3_1.jpg"), {.size = {64, 48}});
    for (const char* name : {"4.txt", "2008A_3_1.jpg"}) {
        QFile sparse(data(name));
        ASSERT_TRUE(sparse.open(QIODevice::ReadWrite) && sparse.resize(qint64(3) << 30));
    }

    const AlbumBrowser album(folder);
    EXPECT_THAT(album.groups(), ElementsAre("春游(3幅)", "\u3000(0幅)"));
    EXPECT_EQ(album.text(), "题名: 链接");
    EXPECT_TRUE(album.picture().isEmpty());
    click(album.window, "BtnNext");
    EXPECT_EQ(album.text(), "题名: 过大");
    EXPECT_TRUE(album.picture().isEmpty());
    click(album.window, "BtnNext");
    EXPECT_EQ(album.picture().image().size(), QSize(64, 48)); // of a file that runs on for 3 GB

    EXPECT_THAT(user.shown(), ElementsAre(AllOf(HasText("4.txt"), HasText("超过 1 MB")),
                                          AllOf(HasText("2.txt"), HasText("2008A_0.txt"), HasText("2008A_1_1.jpg"),
                                                HasText("3.txt"), Not(HasText("2008A.txt"))),
                                          HasText("只显示 20000 万像素以内")));
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    EXPECT_LT(used.ru_maxrss, 1 << 20); // kB: far below the 3 GB of the text
}

TEST_F(Viewer, OpensAsItWasLeftAndWritesNothingIntoTheAlbum)
{
    {
        AlbumBrowser first(folder);
        EXPECT_EQ(find(first.window, "plLeft").width(), 240);
        EXPECT_EQ(find(first.window, "plRightBot").height(), 148);
        first.window.resize(780, 500);
        settle();
        auto& splitter = find<QSplitter>(first.window, "Splitter1");
        splitter.setSizes({splitter.sizes()[0] - 60, splitter.sizes()[1] + 60});
        click(first.window, "BtnExit");
    }
    const AlbumBrowser second(folder);

    EXPECT_EQ(second.window.size(), QSize(780, 500));
    EXPECT_EQ(find(second.window, "plLeft").width(), 180);
    EXPECT_FALSE(QFile::exists(folder));
}

} // namespace
} // namespace orvane::test
