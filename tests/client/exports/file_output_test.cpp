#include "tests/client/exports/export_fixture.h"
#include "tests/support/documents.h"

namespace orvane::test {
namespace {

using namespace testing;

class FileOutput : public ExportTest {};

TEST_F(FileOutput, CopiesEachRecordsFilesBesideItsDescription)
{
    const QByteArray large = QByteArray("0123456").repeated(10'000);
    addAttachment(addRecord({{"QueryNo", "A"}, {"Title", "长城 <镕>"}}), large, "JPG");
    const qint64 several = addRecord({{"QueryNo", ""}, {"SerialNo", 77}});
    addAttachment(several, "first");
    QFile::remove(server.storedPath(addAttachment(several, "lost")));
    addAttachment(several, "third", "tif");
    addRecord({{"QueryNo", "C"}});
    ensureFolder(folder + "/C.xml");
    server.execute("update DocCommFld set IsUsed=0 where SurName='People'");
    logInAndSelectAll();

    EXPECT_THAT(failuresOfExportTo(folder, "ItemSaveOutDoc"),
                UnorderedElementsAre(BeginsWith("77_2.jpg..."), BeginsWith("C.xml...")));

    EXPECT_THAT(filesIn(folder), UnorderedElementsAre("A.JPG", "A.xml", "77_1.jpg", "77_3.tif", "77.xml"));
    EXPECT_EQ(readFile(folder + "/A.JPG"), large);
    EXPECT_EQ(readFile(folder + "/77_3.tif"), "third");
    EXPECT_EQ(xpath(folder + "/A.xml", "//照片档案记录/记录/*[1][self::题名]"), "长城 <镕>");
    EXPECT_EQ(xpath(folder + "/A.xml", "count(//人物 | //档案类型 | //时长)"), "0");
}

TEST_F(FileOutput, NoNameLeavesTheFolderOrReplacesAnother)
{
    const std::pair<QString, QStringList> records[] = {
        {"../up", {"jpg"}}, {"A", {"jpg", "jpg"}}, {"a", {"jpg"}}, {"A_1", {"jpg"}}, {"X", {"xml"}},
    };
    for (const auto& [queryNo, extensions] : records) {
        const qint64 record = addRecord({{"QueryNo", queryNo}});
        for (const QString& extension : extensions)
            addAttachment(record, queryNo.toUtf8(), extension);
    }
    logInAndSelectAll();
    main().records().DoSQL({}, {"SerialNo"});
    click(main(), "ItemSeleAll");

    exportTo(folder, "ItemSaveOutDoc");

    EXPECT_THAT(filesIn(folder),
                UnorderedElementsAre("-.-up.jpg", "-.-up.xml", "A_1.jpg", "A_2.jpg", "A.xml", "a-2.jpg", "a-2.xml",
                                     "A_1-2.jpg", "A_1-2.xml", "X_1.xml", "X.xml"));
    EXPECT_EQ(readFile(folder + "/A_1.jpg"), "A");
    EXPECT_EQ(readFile(folder + "/X_1.xml"), "X");
}

TEST_F(FileOutput, ACancelEndsItAfterTheCurrentFile)
{
    for (int record = 0; record < 3; ++record)
        addAttachment(addRecord(), "photo");
    logInAndSelectAll();

    cancelWhen([&] { return !filesIn(folder).isEmpty(); });
    exportTo(folder, "ItemSaveOutDoc");

    EXPECT_THAT(filesIn(folder), ElementsAre(HasText(".jpg")));
}

} // namespace
} // namespace orvane::test
