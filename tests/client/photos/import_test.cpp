#include "client/core/common/globals.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/damaged_photos.h"
#include "tests/support/photos.h"
#include "tests/support/test_relay.h"

#include <QDir>

namespace orvane::test {
namespace {

using namespace testing;

struct Import {
    bool deleteSources = false;
    bool failures = true; ///< whether the user is asked to look at a failure list, and says yes
};

class PhotoImport : public ClientTest {
protected:
    /// Imports the folder through its dialog. Gives the lines of the failure list.
    QStringList importFolder(const QString& path, Import import = {})
    {
        user.onDialog("FormSeleDlg", [=](QWidget& dialog) {
            enter(dialog, "edUserSeleDir", path);
            if (import.deleteSources)
                click(dialog, "CheckDelete");
            click(dialog, "OKBtn");
        });
        if (import.failures)
            user.answer(Answer::Yes);
        click(main(), "ItemReadBump");
        const QStringList shown = user.takeShown();
        EXPECT_THAT(shown, Contains(HasText("个文件被添加到数据库中。")));
        EXPECT_EQ(shown.contains(client::MsgStrs2::viewUploadLog), import.failures);
        return import.failures && !user.openedFiles().isEmpty() ? readTextLines(user.openedFiles().last())
                                                                : QStringList();
    }

    /// The contents of each record's archive copy, by title.
    QMap<QString, QByteArray> archiveCopies()
    {
        QMap<QString, QByteArray> copies;
        const RowPacket rows =
            server.select(Sql("select DocID, PhotoFile from DocAttrib where Property=?", client::ArchiveCopy));
        for (const Row& row : rows.rows) {
            const QString title = server.value(Sql("select Title from Doc where ID=?", row.value(0))).toString();
            copies.insert(title, readFile(server.storedPath(row.value(1).toString())));
        }
        return copies;
    }

    const QString folder = ensureFolder(scratchPath("照片"));
};

TEST_F(PhotoImport, OfAMixedFolderEndsWithEachFileARecordOrAFailure)
{
    for (const char* name : {"O'Brien.jpg", "两 个空格.png", "𠀀生僻字.tif"})
        writePhoto(folder + '/' + QString(name), {.exif = cameraExif()});
    replaceFile(folder + "/实为PNG.jpg", photoBytes(imaging::FileType::Png));
    replaceFile(folder + "/空的.jpg", "");
    replaceFile(folder + "/截断.jpg", photoBytes().first(300));
    replaceFile(folder + "/乱码.bmp", randomBytes(5000));
    replaceFile(folder + "/说明.txt", "不是照片");
    QDir(folder).mkdir("子目录.jpg");
    QMap<QString, QByteArray> sources;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        sources.insert(name, readFile(folder + '/' + name));
    logIn();

    // An image that cannot be read is archived all the same, as it is: only the server's copy is at stake.
    importFolder(folder, {.failures = false});

    QMap<QString, QByteArray> photographs;
    for (const QString& name : sources.keys()) {
        if (!name.endsWith(".txt")) // not a photograph: not even listed
            photographs.insert(name.section('.', 0, -2), sources[name]);
    }
    EXPECT_EQ(archiveCopies(), photographs);
    EXPECT_EQ(server.count("Doc"), photographs.size());

    // Each photograph that could be read has its metadata, preview and colours.
    const qint64 record = server.value(Sql("select ID from Doc where Title=?", "O'Brien")).toLongLong();
    EXPECT_THAT(
        server.column(Sql("select ItemValue from PhotoExif where DocID=? and ItemName=?", record, "设备制造商")),
        ElementsAre("Acme"));
    EXPECT_EQ(server.count("ImgHis", equals("DocID", record)), 14);
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), SizeIs(sources.size())); // nothing was deleted
}

TEST_F(PhotoImport, DeletesASourceOnlyOnceItsRecordIsConfirmed)
{
    writePhoto(folder + "/1先.jpg", {.size = {40, 30}});
    writePhoto(folder + "/2后.jpg", {.size = {800, 600}});
    TestRelay relay(server.port());
    logIn(relay.address());
    relay.stayDownAfterCut();
    relay.cutAfterUpload(10'000); // in the second photograph: the server is not reached again

    const QStringList failures = importFolder(folder, {.deleteSources = true});

    EXPECT_THAT(failures, ElementsAre(BeginsWith("2后.jpg...")));
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), ElementsAre("2后.jpg"));
    EXPECT_THAT(archiveCopies().keys(), ElementsAre("1先"));
}

TEST_F(PhotoImport, GoesOnAfterTheLinkIsCutDuringAnUpload)
{
    QByteArrayList sources;
    for (int n = 1; n <= 3; ++n)
        sources << readFile(writePhoto(folder + QString("/第%1张.jpg").arg(n), {.size = {600, 400}}));
    TestRelay relay(server.port());
    logIn(relay.address());
    relay.cutAfterUpload(40'000);

    importFolder(folder, {.deleteSources = true, .failures = false});

    EXPECT_EQ(relay.cuts(), 1);
    listAllRecords();
    EXPECT_THAT(listed(), UnorderedElementsAre("第1张", "第2张", "第3张"));
    EXPECT_THAT(QDir(folder).entryList(QDir::Files), IsEmpty());
    // The chunk that was cut off is sent again, and once only; no upload is left over.
    QByteArrayList stored;
    for (const QString& name : server.storedFiles())
        stored << readFile(server.storedPath(name));
    EXPECT_THAT(stored, UnorderedElementsAreArray(sources));
}

TEST_F(PhotoImport, ReadsAPhotographIntoTheCurrentRecord)
{
    const QString source = writePhoto(scratchPath("单张.jpg"), {.exif = cameraExif()});
    const qint64 record = addRecord({{"Title", "待读入"}});
    logIn();
    listAllRecords();

    user.answerFile(source);
    click(main(), "BtnFileRead");

    const QString stored = server.value(Sql("select PhotoFile from DocAttrib where DocID=?", record)).toString();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(readFile(server.storedPath(stored)), readFile(source));
    EXPECT_THAT(server.column(Sql("select ItemValue from PhotoExif where DocID=? and ItemName=?", record, "设备型号")),
                ElementsAre("Field 7"));
    EXPECT_EQ(server.count("ImgHis", equals("DocID", record)), 14);
    EXPECT_TRUE(main().imagePane().currentImage().has_value());

    // Reading again asks first, and No keeps the file.
    user.answer(Answer::No);
    click(main(), "BtnFileRead");
    EXPECT_THAT(user.takeShown(), ElementsAre(client::MsgStrs::overwriteFile));
    EXPECT_EQ(server.value(Sql("select PhotoFile from DocAttrib where DocID=?", record)).toString(), stored);
}

TEST_F(PhotoImport, ReadsADamagedPhotographAsItIsAndTheExifDataOfOneThatCannotBeDecoded)
{
    server.execute("delete from PhotoShrink");
    server.execute("insert into PhotoShrink(ID,ImgW,ImgH,IsShrink) values(1,320,240,1)");
    const QByteArray whole = jpegWithRestarts();
    const QString damaged = scratchPath("受损.jpg"), undecodable = scratchPath("帧头损坏.jpg");
    replaceFile(damaged, cutScan(whole, 0.5));
    replaceFile(undecodable, breakFrameHeader(whole));
    const qint64 first = addRecord({{"Title", "受损"}});
    const qint64 second = addRecord({{"Title", "帧头损坏"}});
    logIn();
    listAllRecords();
    const auto model = [&](qint64 record) {
        return server.column(Sql("select ItemValue from PhotoExif where DocID=? and ItemName=?", record, "设备型号"));
    };

    // Shrinking would keep only what the decoder made of it.
    user.answerFile(damaged);
    click(main(), "BtnFileRead");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("图像已损坏")));
    const RowPacket row = server.select(Sql("select PhotoFile,PicSize from DocAttrib where DocID=?", first));
    EXPECT_EQ(readFile(server.storedPath(row.value(0, u"PhotoFile").toString())), readFile(damaged));
    EXPECT_EQ(row.value(0, u"PicSize"), "640*480");
    EXPECT_THAT(model(first), ElementsAre("Field 7"));
    EXPECT_EQ(server.count("ImgHis", equals("DocID", first)), 14);
    EXPECT_TRUE(main().imagePane().currentImage().has_value());

    selectRecords({1});
    user.answerFile(undecodable);
    user.answer(Answer::Yes);
    click(main(), "BtnFileRead");
    EXPECT_THAT(user.takeShown(), ElementsAre("图像格式可能不正确，是否确定输入？"));
    EXPECT_THAT(model(second), ElementsAre("Field 7"));
    EXPECT_EQ(server.count("ImgHis", equals("DocID", second)), 0);

    // A damaged photograph that replaces the file of a row is stored as it is too.
    const QString progressive = scratchPath("渐进式受损.jpg");
    replaceFile(progressive, cutInLaterScanHeader(progressiveJpeg()));
    selectRecords({0});
    user.answer(Answer::Yes);
    user.answerFile(progressive);
    click(main(), "BtnFileRead");
    EXPECT_THAT(user.takeShown(), ElementsAre("当前记录已存在文件。是否覆盖该文件？", HasText("图像已损坏")));
    const RowPacket replaced = server.select(Sql("select PhotoFile,PicSize from DocAttrib where DocID=?", first));
    EXPECT_EQ(readFile(server.storedPath(replaced.value(0, u"PhotoFile").toString())), readFile(progressive));
    EXPECT_EQ(replaced.value(0, u"PicSize"), "640*480");
}

} // namespace
} // namespace orvane::test
