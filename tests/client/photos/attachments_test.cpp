#include "client/core/common/globals.h"
#include "client/core/lists/record_list.h"
#include "client/core/thumbnails/record_thumbnails.h"
#include "platform/base/files.h"
#include "platform/imaging/reading.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"

#include <QMenu>

namespace orvane::test {
namespace {

using namespace testing;

class Attachments : public ClientTest {
protected:
    /// A record with its archive copy, listed and current.
    QString recordWithPhoto(const QByteArray& photo, const QString& extension = "jpg")
    {
        record = addRecord({{"Title", "有照片的记录"}});
        const QString stored = addAttachment(record, photo, extension, {{"Property", client::ArchiveCopy}});
        logIn();
        listAllRecords();
        return stored;
    }

    RowPacket rows()
    {
        return server.select(
            Sql("select PhotoFile, Property, IsDefault, PicSize from DocAttrib where DocID=? order by ID", record));
    }

    qint64 record = 0;
};

TEST_F(Attachments, GiveALargePhotographAPreviewThatBecomesTheDefault)
{
    const QString archived = recordWithPhoto(photoBytes(imaging::FileType::Jpeg, {.size = {1600, 1200}}));

    click(main(), "BtnFilePrev");

    const RowPacket attachments = rows();
    ASSERT_EQ(attachments.rows.size(), 2);
    EXPECT_THAT(attachments.rows[0], ElementsAre(archived, client::ArchiveCopy, false, _));
    EXPECT_EQ(attachments.rows[1].value(1), client::PreviewCopy);
    EXPECT_EQ(attachments.rows[1].value(2), true);
    const QString preview = attachments.rows[1].value(0).toString();
    EXPECT_EQ(imaging::readImage(server.storedPath(preview)).size(), QSize(800, 600));

    // A small one needs none.
    click(main(), "BtnFileNew");
    user.answerFile(writePhoto(scratchPath("小.jpg"), {.size = {200, 100}}));
    click(main(), "BtnFileRead");
    click(main(), "BtnFilePrev");
    EXPECT_THAT(user.takeShown(), Contains(client::MsgStrs2::previewNotNeeded));
    EXPECT_EQ(rows().rows.size(), 3);
}

TEST_F(Attachments, LeaveTheStoreOnlyWithTheirRows)
{
    const QString archived = recordWithPhoto(photoBytes());

    user.answer(Answer::No);
    click(main(), "BtnFileDele");
    EXPECT_TRUE(QFile::exists(server.storedPath(archived)));

    user.answer(Answer::Yes);
    click(main(), "BtnFileDele");
    EXPECT_EQ(server.count("DocAttrib", equals("DocID", record)), 0);
    EXPECT_FALSE(QFile::exists(server.storedPath(archived)));
}

TEST_F(Attachments, AreSavedAsTheyAreOrConvertedByTheExtensionChosen)
{
    const QByteArray photo = photoBytes(imaging::FileType::Tiff, {.size = {120, 90}});
    recordWithPhoto(photo, "tif");

    user.answerFile(scratchPath("副本.tif"));
    click(main(), "BtnFileSave");
    EXPECT_EQ(readFile(scratchPath("副本.tif")), photo);

    user.answerFile(scratchPath("副本.png"));
    click(main(), "BtnFileSave");
    const imaging::Image converted = imaging::readImage(scratchPath("副本.png"));
    EXPECT_EQ(converted.fileType, imaging::FileType::Png);
    EXPECT_EQ(converted.size(), QSize(120, 90));
}

TEST_F(Attachments, TakeTheDefaultPreviewSizeForAnEmptiedField)
{
    logIn();
    user.onDialog("FormSysPreParam", [](QWidget& dialog) {
        type(dialog, "numpImgW", "1024");
        press(find(dialog, "numpImgW"), Qt::Key_Tab);
        type(dialog, "numpImgH", ""); // and confirmed while its editor still has the focus
        click(dialog, "BitBtn1");
    });
    click(main(), "ItemSysPreParam");

    EXPECT_THAT(server.select(Sql("select pImgW, pImgH from DocPreviewParam")).rows,
                ElementsAre(ElementsAre(1024, 600)));
}

class Thumbnails : public ClientTest {
protected:
    client::RecordThumbnails& view() const { return find<client::RecordThumbnails>(main(), "imgMView"); }

    void addPhotoRecords()
    {
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            const qint64 key = addRecord({{"Title", "一个题名很长的缩略图记录" + colour.name()}});
            addAttachment(key, photoBytes(imaging::FileType::Jpeg, {.colour = colour}));
        }
        addRecord({{"Title", "没有图像"}});
    }
};

TEST_F(Thumbnails, ShowEachPhotoOfTheListAndDeleteTheChosenRecords)
{
    addPhotoRecords();
    logIn();
    listAllRecords();

    click(main(), "ItemThumbNail");
    ASSERT_EQ(view().count(), 3);
    EXPECT_EQ(view().at(0).bottomText, "一个题名很长...");

    view().selectTag(view().at(1).tag);
    user.answer(Answer::Yes);
    trigger(find<QAction>(main(), "ItemImgMViewDele"));

    EXPECT_EQ(view().count(), 2);
    EXPECT_EQ(server.count("Doc"), 3);
    EXPECT_THAT(listed(), Not(Contains(HasText("#00ff00"))));
}

TEST_F(Thumbnails, ComeInTheOrderOfTheListAndACancelKeepsThoseSoFar)
{
    // Photographs of different sizes take different times, and workers run side by side.
    QStringList titles;
    for (int n = 0; n < 40; ++n) {
        const qint64 key = addRecord({{"Title", QString("第%1张").arg(n)}});
        addAttachment(key, photoBytes(imaging::FileType::Jpeg, {.size = {64 + 97 * (n % 7), 48 + 61 * (n % 5)}}));
        titles << QString("第%1张").arg(n);
        if (n == 20)
            addRecord({{"Title", "没有图像"}});
    }
    logIn();
    listAllRecords();
    const auto shown = [&] {
        QStringList texts;
        for (int index = 0; index < view().count(); ++index)
            texts << view().at(index).bottomText;
        return texts;
    };

    click(main(), "ItemThumbNail");
    EXPECT_EQ(shown(), titles);

    click(main(), "ItemThumbNail");
    cancelWhen([&] { return view().count() > 0; });
    click(main(), "ItemThumbNail");
    ASSERT_THAT(view().count(), AllOf(Gt(0), Lt(40)));
    EXPECT_EQ(shown(), titles.first(view().count()));
}

TEST_F(Thumbnails, DeleteNothingForAUserWithoutTheRight)
{
    addPhotoRecords();
    logInAs({.tags = {101, 108, 110}});
    listAllRecords();

    click(main(), "ItemThumbNail");
    ASSERT_EQ(view().count(), 3);
    EXPECT_FALSE(find<QAction>(main(), "ItemImgMViewDele").isEnabled());
}

} // namespace
} // namespace orvane::test
