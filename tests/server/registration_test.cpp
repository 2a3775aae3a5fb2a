#include "platform/base/files.h"
#include "platform/imaging/reading.h"
#include "tests/server/served.h"
#include "tests/support/damaged_photos.h"
#include "tests/support/photos.h"

namespace orvane::test {
namespace {

QByteArray jpeg(QSize size, const ExifTags& exif = {})
{
    return photoBytes(imaging::FileType::Jpeg, {.size = size, .exif = exif});
}

client::UploadedPhoto uploaded(client::IVideoClass& app, const QByteArray& bytes)
{
    return {.Title = "长城",
            .PicDate = "2005.03.07",
            .DocType = "照片档案",
            .DestFileName = upload(app, bytes),
            .DestFileSize = bytes.size(),
            .DestFileExt = "jpg"};
}

class Registration : public Served {
protected:
    Registration() { setPreviews(true, 80, 60); }

    void setPreviews(bool on, int width, int height)
    {
        server.execute(Sql("update DocPreviewParam set pGenNailImg=?,pImgW=?,pImgH=?", on, width, height));
    }

    /// Each client registers several photographs of one class and one group at the server that is its turn.
    void registerAtOnce(const QStringList& addresses)
    {
        constexpr int clients = 16;
        constexpr int photosEach = 4;
        const QString classCode = server.value("select ClassCode from DocClassPhoto").toString();
        server.insert("DocGroup", {{"GroupNo", "2005001"}});
        const QByteArray bytes = jpeg({160, 120}, cameraExif());
        std::vector<std::jthread> threads;
        for (int number = 0; number < clients; ++number) {
            auto own = connection->companion();
            own->ComputerName = addresses[number % addresses.size()];
            threads.emplace_back([&, own = std::move(own)] {
                for (int photo = 0; photo < photosEach; ++photo) {
                    EXPECT_NO_THROW({
                        client::UploadedPhoto next = uploaded(own->AppServer(), bytes);
                        next.ClassCode = classCode;
                        next.GroupNo = "2005001";
                        own->AppServer().DocUpLoadClient(next);
                    });
                }
            });
        }
        threads.clear();

        constexpr int all = clients * photosEach;
        EXPECT_EQ(server.column("select distinct SerialNo from Doc").size(), all);
        EXPECT_EQ(server.column("select distinct QueryNo from Doc").size(), all);
        EXPECT_EQ(server.count("ImgHis"), 14 * all);
        EXPECT_EQ(server.value("select PhotoNum from DocGroup"), all);
        EXPECT_EQ(server.storedFiles().size(), 2 * all);
        EXPECT_THAT(server.column("select PhotoFile from DocAttrib"),
                    testing::UnorderedElementsAreArray(server.storedFiles()));
    }
};

ON_BOTH_ENGINES(Registration);

TEST_P(Registration, MakesTheRecordWithItsFilesMetadataAndHistogram)
{
    server.insert("DocGroup", {{"GroupNo", "2005001"}});
    client::UploadedPhoto photo = uploaded(app, jpeg({400, 300}, cameraExif()));
    photo.GroupNo = "2005001";
    photo.StaffID = server.addUser();

    app.DocUpLoadClient(photo);

    const RowPacket record = read("select * from DocInpt");
    ASSERT_EQ(record.rows.size(), 1);
    EXPECT_EQ(record.value(0, u"Title"), "长城");
    EXPECT_EQ(displayText(record.value(0, u"PicDate")), "2008.05.30"); // when it was taken, not the file's date
    EXPECT_EQ(record.value(0, u"SubmitStaffID"), server.value("select ID from Staff where LoginName='admin'"));

    const QString preview = record.value(0, u"PhotoFile").toString();
    const QByteArray previewBytes = readFile(server.storedPath(preview));
    EXPECT_THAT(preview, BeginsWith(QDate::currentDate().toString(u"yyyy")));
    EXPECT_EQ(imaging::decodeImage(previewBytes).size(), QSize(80, 60));
    EXPECT_THAT(read("select Property,PhotoFile,FileFormat,DataRate,PicSize,FileSize from DocAttrib order by ID").rows,
                ElementsAre(Row{"存档", photo.DestFileName, "jpg", "24位", "400*300", photo.DestFileSize},
                            Row{"预览", preview, "jpg", "24位", "80*60", qint64(previewBytes.size())}));

    EXPECT_THAT(server.column("select ItemValue from PhotoExif"),
                testing::AllOf(testing::Contains("Acme"), Not(testing::Contains(""))));
    EXPECT_EQ(server.count("ImgHis"), 14);
    EXPECT_NEAR(server.value("select His from ImgHis where Ord=13").toDouble(), 1, 1e-6);
    EXPECT_EQ(server.value("select PhotoNum from DocGroup"), 1);
}

TEST_P(Registration, MakesAPreviewOnlyWhenBothSidesExceedTheSettings)
{
    const struct {
        bool on;
        QSize box, photo;
        QStringList sizes;
    } cases[] = {
        {true, {80, 60}, {100, 70}, {"100*70", "80*56"}},
        {true, {80, 60}, {1000, 60}, {"1000*60"}},
        {true, {0, 60}, {100, 70}, {"100*70"}},
        {false, {80, 60}, {100, 70}, {"100*70"}},
    };
    for (const auto& [on, box, photo, sizes] : cases) {
        server.execute("delete from Doc");
        setPreviews(on, box.width(), box.height());

        app.DocUpLoadClient(uploaded(app, jpeg(photo)));

        EXPECT_EQ(server.column("select PicSize from DocAttrib order by ID"), sizes);
        EXPECT_EQ(server.count("ImgHis"), 14);
        EXPECT_EQ(server.count("PhotoExif"), 0);
    }
}

TEST_P(Registration, KeepsAnUnreadableFileAndAPhotographWithDamagedExif)
{
    app.DocUpLoadClient(uploaded(app, "no image"));
    EXPECT_THAT(read("select Property,DataRate,PicSize,FileSize from DocAttrib").rows,
                ElementsAre(Row{"存档", "", "", 8}));
    EXPECT_EQ(server.count("ImgHis"), 0);

    QByteArray damaged = jpeg({400, 300}, cameraExif());
    damaged.replace(damaged.indexOf("Exif") + 10, 40, QByteArray(40, '\xff'));
    app.DocUpLoadClient(uploaded(app, damaged));
    EXPECT_EQ(server.count("DocAttrib"), 3);
    EXPECT_EQ(server.count("ImgHis"), 14);
    EXPECT_EQ(server.count("PhotoExif"), 0);
}

TEST_P(Registration, DatesTheRecordByWhenThePhotographWasTaken)
{
    const QString changed = "2011:02:03 04:05:06";
    const struct {
        ExifTags exif;
        const char* date;
    } cases[] = {
        {{{"Exif.Photo.DateTimeOriginal", "2008:05:30 15:56:01"}, {"Exif.Image.DateTime", changed}}, "2008.05.30"},
        {{{"Exif.Image.DateTime", changed}}, "2011.02.03"},
        {{{"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00"}, {"Exif.Image.DateTime", changed}}, "2011.02.03"},
        {{{"Exif.Photo.DateTimeOriginal", "    :  :     :  :  "}, {"Exif.Image.Make", "Acme"}}, "2005.03.07"},
        {{}, "2005.03.07"},
    };
    for (const auto& [exif, date] : cases) {
        server.execute("delete from Doc");
        app.DocUpLoadClient(uploaded(app, jpeg({100, 70}, exif)));
        EXPECT_EQ(displayText(server.value("select PicDate from Doc")), date) << exif.values().join(", ").toStdString();
    }
}

TEST_P(Registration, OfAPhotographWhosePixelsAreLostKeepsItsExifData)
{
    const QByteArray whole = jpegWithRestarts();
    EXPECT_EQ(app.DocUpLoadClient(uploaded(app, whole)), "");
    EXPECT_THAT(app.DocUpLoadClient(uploaded(app, cutScan(whole, 0.5))).toStdString(),
                testing::HasSubstr("Corrupt JPEG"));
    EXPECT_EQ(app.DocUpLoadClient(uploaded(app, breakFrameHeader(whole))), "");

    EXPECT_THAT(server.column("select PicSize from DocAttrib where Property='存档' order by ID"),
                ElementsAre("640*480", "640*480", ""));
    EXPECT_EQ(server.count("PhotoExif"), 3 * 7);
    EXPECT_EQ(server.count("ImgHis"), 2 * 14);
    EXPECT_EQ(server.count("Doc", equals("PicDate", QDate(2008, 5, 30))), 3);
}

TEST_P(Registration, ThatFailsSaysSoAndLeavesOnlyTheUpload)
{
    const client::UploadedPhoto sound = uploaded(app, jpeg({400, 300}));
    client::UploadedPhoto missing = sound, cutShort = sound, undated = sound;
    missing.DestFileName = "200501\\none.jpg";
    cutShort.DestFileSize += 1;
    undated.PicDate = "no date";

    EXPECT_THAT([&] { app.DocUpLoadClient(missing); }, Fails("找不到文件"));
    EXPECT_THAT([&] { app.DocUpLoadClient(cutShort); }, Fails("不完整"));
    EXPECT_THAT([&] { app.DocUpLoadClient(undated); }, Fails("日期"));

    EXPECT_EQ(server.count("Doc"), 0);
    EXPECT_THAT(server.storedFiles(), ElementsAre(sound.DestFileName));
}

TEST_P(Registration, RepeatedAfterALostAnswerChangesNothingAndAnswersTheSame)
{
    const client::UploadedPhoto photo = uploaded(app, cutScan(jpegWithRestarts(), 0.5));
    relay.loseAnswer();
    EXPECT_THROW(app.DocUpLoadClient(photo), rpc::LinkError);

    EXPECT_THAT([&] { app.DeleFile(photo.DestFileName); }, Fails("属于一条记录"));
    EXPECT_THAT(app.DocUpLoadClient(photo).toStdString(), testing::HasSubstr("Corrupt JPEG data"));

    EXPECT_EQ(server.count("Doc"), 1);
    EXPECT_EQ(server.storedFiles().size(), 2);
}

TEST_P(Registration, BySixteenClientsAtOnceLosesNothing)
{
    registerAtOnce({server.address()});
}

TEST_P(Registration, AtTwoServersOnOneDatabaseAndStoreLosesNothing)
{
    const TestServer second(&server);
    registerAtOnce({server.address(), second.address()});
}

} // namespace
} // namespace orvane::test
