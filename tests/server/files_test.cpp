#include "database/receipts.h"
#include "platform/base/files.h"
#include "platform/rpc/video_class_id.h"
#include "tests/server/served.h"

#include <QDir>

#include <functional>

#include <QTest>

#include <list>

#include <sys/resource.h>
#include <sys/stat.h>

namespace orvane::test {
namespace {

class Files : public Served {
protected:
    /// The path is written as a user might have typed it.
    QString addReadPath(const QString& name, int order)
    {
        const QString folder = ensureFolder(scratchPath(name));
        server.insert("SaveFilePath", {{"PathName", ' ' + folder + "\\ "},
                                       {"PathType", 12},
                                       {"SrcOrder", order},
                                       {"VirtualPath", name},
                                       {"mmsPath", "mms"}});
        return folder;
    }

    void attach(const QString& name)
    {
        server.insert("DocAttrib", {{"DocID", server.insert("Doc", {})}, {"PhotoFile", name}});
    }

    Edits attachment() { return {*connection, "pd2", "select * from DocAttribInpt"}; }
};

ON_BOTH_ENGINES(Files);

TEST_P(Files, GoUpAndComeDownInChunks)
{
    const QByteArray bytes = randomBytes(70'000);
    const QString name = upload(app, bytes);

    EXPECT_TRUE(app.ChkSaveFilePos(name, 70'000));
    EXPECT_FALSE(app.ChkSaveFilePos(name, 64'000));
    EXPECT_EQ(app.GetFullFileName(name), server.storedPath(name));
    EXPECT_EQ(app.TransFile(name), bytes);
    EXPECT_THAT(app.DownLoadFile(name, 0).value(), testing::FieldsAre(70'000, bytes.first(30'000)));
    EXPECT_THAT(app.DownLoadFile(name, 60'000).value(), testing::FieldsAre(70'000, bytes.last(10'000)));

    const QString empty = upload(app, "");
    EXPECT_EQ(app.TransFile(empty), QByteArray());
    EXPECT_THAT(app.DownLoadFile(empty, 0).value(), testing::FieldsAre(0, QByteArray()));

    app.DeleFile(name);
    app.DeleFile(name);
    EXPECT_FALSE(app.ChkFileExists(name) || app.TransFile(name) || app.DownLoadFile(name, 0)
                 || app.ChkSaveFilePos(name, 0));
}

TEST_P(Files, HavePositionsBeyondFourGigabytes)
{
    constexpr qint64 length = 5'000'000'000;
    const QString name = upload(app, "");
    ASSERT_TRUE(QFile::resize(server.storedPath(name), length));

    app.SaveToFile(name, "end");

    EXPECT_TRUE(app.ChkSaveFilePos(name, length + 3));
    EXPECT_THAT(app.DownLoadFile(name, length).value(), testing::FieldsAre(length + 3, "end"));
}

TEST_P(Files, AreFoundAlongTheReadPathsInTheirOrder)
{
    replaceFile(addReadPath("second", 20) + "/a.jpg", "2");
    replaceFile(addReadPath("first", 10) + "/a.jpg", "1");

    EXPECT_EQ(app.TransFile("a.jpg"), "1");
    EXPECT_FALSE(app.ChkSaveFilePos("a.jpg", 1));
    app.DeleFile("a.jpg");
    EXPECT_EQ(app.TransFile("a.jpg"), "2");
    EXPECT_THAT(app.GetVirtualPath("a.jpg"), testing::FieldsAre("second", "mms"));
    EXPECT_THAT(app.GetVirtualPath("b.jpg"), testing::FieldsAre("", ""));

    server.execute("delete from SaveFilePath");
    const QString name = upload(app, "x");
    EXPECT_EQ(app.GetFullFileName(name), server.home() + "/Marvessa/Images/" + QString(name).replace('\\', '/'));
}

TEST_P(Files, CannotBeReachedOutsideTheStore)
{
    const QString secret = server.home() + "/secret";
    replaceFile(secret, "s");
    QFile::link(server.home(), server.storedPath("out"));
    QFile::link(server.home() + "/new", server.storedPath("dangling"));

    for (const QString& name :
         QStringList{secret, "..\\..\\secret", "a/../../../secret", "c:\\secret", "\\\\host\\secret", "out\\secret",
                     "dangling", QString::fromLatin1("a\0b", 3)}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THAT([&] { app.TransFile(name); }, Fails("存储目录"));
        EXPECT_THAT([&] { app.SaveToFile(name, "x"); }, Fails("存储目录"));
        EXPECT_THAT([&] { app.DeleFile(name); }, Fails("存储目录"));
        EXPECT_THAT([&] { app.ReplaceFile({upload(app, "x"), "", name}, "pd2", {}); }, Fails("存储目录"));
    }
    EXPECT_EQ(readFile(secret), "s");
}

TEST_P(Files, ThatARowNamesAreNeitherAppendedToNorDeletedUnderAnySpelling)
{
    const std::function<void(const QString&)> rowsThatNameFiles[] = {
        [&](const QString& name) { attach(name); },
        [&](const QString& name) {
            server.insert("DocGroupDoc", {{"GroupID", server.insert("DocGroup", {})}, {"FileName", name}});
        },
        [&](const QString& name) {
            server.insert("DocVideoImg", {{"DocID", server.insert("Doc", {})}, {"FileName", name}});
        },
    };
    for (const auto& nameInARow : rowsThatNameFiles) {
        const QString name = upload(app, "whole");
        nameInARow(name);

        for (const char* separator : {"\\", "/", "\\\\", "\\.\\"}) {
            const QString spelling = QString(name).replace('\\', separator);
            EXPECT_THROW(app.SaveToFile(spelling, "more"), Error) << separator;
            EXPECT_THROW(app.DeleFile(spelling), Error) << separator;
            EXPECT_THROW(app.ReplaceFile({spelling, "", "200501\\other.jpg"}, "pd2", {}), Error) << separator;
            EXPECT_THROW(app.ReplaceFile({upload(app, "x"), "", spelling}, "pd2", {}), Error) << separator;
        }
        EXPECT_EQ(app.TransFile(name), "whole");
    }
}

TEST_P(Files, KeepTheirLengthWhenAnAppendFails)
{
    constexpr qint64 limit = 50'000'000;
    const QString name = upload(app, "");
    ASSERT_TRUE(QFile::resize(server.storedPath(name), limit - 10));
    const rlimit fullDisk{limit, limit};
    ASSERT_EQ(prlimit(pid_t(server.processId()), RLIMIT_FSIZE, &fullDisk, nullptr), 0);

    EXPECT_THAT([&] { app.SaveToFile(name, QByteArray(100, 'x')); }, Fails("无法写入"));

    EXPECT_TRUE(app.ChkSaveFilePos(name, limit - 10));
}

TEST_P(Files, AreReplacedWhereTheyLieTogetherWithTheirRow)
{
    const QString shelf = addReadPath("shelf", 10);
    replaceFile(shelf + "/a.jpg", "old");
    attach("a.jpg");

    const client::FileReplacement same{upload(app, "newer"), "a.jpg", "a.jpg"};
    const Delta newSize = attachment().modify(0, {{"FileSize", 5}}).delta();
    relay.loseAnswer();
    EXPECT_THROW(app.ReplaceFile(same, "pd2", newSize), rpc::LinkError);
    EXPECT_FALSE(app.ReplaceFile(same, "pd2", newSize).refused);
    EXPECT_EQ(readFile(shelf + "/a.jpg"), "newer");
    EXPECT_EQ(server.value("select FileSize from DocAttrib"), 5);

    const Delta newName = attachment().modify(0, {{"PhotoFile", "a.png"}}).delta();
    EXPECT_FALSE(app.ReplaceFile({upload(app, "png"), "a.jpg", "a.png"}, "pd2", newName).refused);
    EXPECT_EQ(app.TransFile("a.png"), "png");
    EXPECT_THAT(QDir(shelf).entryList(QDir::Files), ElementsAre("a.png"));
    EXPECT_THAT(server.storedFiles(), IsEmpty());
    EXPECT_THAT(QDir(server.home() + "/replacing").entryList(QDir::Files), IsEmpty());
}

TEST_P(Files, ComeBackAfterAKilledServerUnlessTheRowOfTheirReplacementCommitted)
{
    // What a server leaves when it is killed between putting the upload in place and committing the row: the upload
    // at the target, the old file under a passing name beside it, and the note of the replacement.
    const QString target = server.storedPath("a.jpg");
    const QString predecessor = target + ".old";
    for (const bool committed : {false, true}) {
        replaceFile(target, "new");
        replaceFile(predecessor, "old");
        const QString delta = QUuid::createUuid().toString();
        if (committed)
            db::claimReceipt(server.database(), delta);
        const QString note = ensureFolder(server.home() + "/replacing") + "/left.note";
        replaceFile(note, QStringList{delta, target, predecessor, target + ".upload"}.join('\n').toUtf8());

        server.restart();

        EXPECT_EQ(readFile(target), committed ? "new" : "old");
        EXPECT_FALSE(QFile::exists(predecessor));
        EXPECT_FALSE(QFile::exists(note));
    }
}

TEST_P(Files, StayAsTheyWereWhenTheRowOfTheirReplacementIsRefused)
{
    const QString name = upload(app, "old");
    const QString successor = upload(app, "new");
    attach(name);
    const Delta delta = attachment().modify(0, {{"FileSize", "no number"}}).delta();

    EXPECT_TRUE(app.ReplaceFile({successor, name, name}, "pd2", delta).refused);

    EXPECT_EQ(app.TransFile(name), "old");
    EXPECT_THAT(server.storedFiles(), testing::UnorderedElementsAre(name, successor));
}

TEST_P(Files, OfARowThatAUserChangedStayUnlessTheUserMayDelete)
{
    // The reading of a new file into an attachment: upload, give the row the new name, delete the old file.
    server.addUser({.loginName = "clerk"});
    server.addUser({.loginName = "deleter", .flags = {"bDelete"}});
    for (const QString user : {"clerk", "deleter"}) {
        const auto link = logIn(server.address(), user, "clerk-secret");
        client::IVideoClass& calls = link->AppServer();
        const QString old = "200501\\" + user + "-old.jpg";
        server.storeFile(old, "archive copy");
        const qint64 row = server.insert("DocAttrib", {{"DocID", server.insert("Doc", {})}, {"PhotoFile", old}});
        const auto rowNamed = [&](const QString& name) {
            return Edits(*link, "pd2", Sql("select * from DocAttribInpt where DocAttribID=?", row))
                .modify(0, {{"PhotoFile", name}})
                .refusal();
        };
        const QString fresh = upload(calls, "new copy");

        // A save that is refused hands nothing over.
        EXPECT_FALSE(rowNamed("200501\\missing.jpg").isEmpty());
        EXPECT_THROW(calls.DeleFile(old), Error);
        EXPECT_EQ(rowNamed(fresh), "");
        if (user == "clerk") {
            EXPECT_THROW(calls.DeleFile(old), Error);
            EXPECT_EQ(readFile(server.storedPath(old)), "archive copy");
            EXPECT_THAT(server.log(), HasText("可删除信息"));
        } else {
            calls.DeleFile(old);
            EXPECT_FALSE(QFile::exists(server.storedPath(old)));
        }
        // A file that a row named once is nobody's to append to: named again, it has the bytes it had.
        EXPECT_EQ(rowNamed(""), "");
        EXPECT_THROW(calls.SaveToFile(fresh, "other bytes"), Error);
        EXPECT_EQ(readFile(server.storedPath(fresh)), "new copy");
        EXPECT_EQ(rowNamed(fresh), "");
        EXPECT_EQ(calls.TransFile(fresh), "new copy");
        // An upload that no row ever named is its uploader's to withdraw.
        const QString withdrawn = upload(calls, "withdrawn");
        calls.DeleFile(withdrawn);
        EXPECT_FALSE(QFile::exists(server.storedPath(withdrawn)));
    }
}

TEST_P(Files, HaveOneSpellingWithoutBlanksOrControlsAroundIt)
{
    const QStringList malformed = {QString("200501\\a.jpg") + QChar(0x3000),
                                   QChar(0x3000) + QString("200501\\a.jpg"),
                                   QChar(0xa0) + QString("200501\\a.jpg"),
                                   "200501\\a.jpg ",
                                   " 200501\\a.jpg",
                                   "200501\\a\x7f.jpg",
                                   QString("200501\\a") + QChar(0x85) + ".jpg"};
    server.storeFile("200501\\a.jpg", "whole");
    attach("200501\\a.jpg");
    for (const QString& name : malformed) {
        EXPECT_THROW(app.SaveToFile(name, "x"), Error) << name.toStdString();
        EXPECT_THROW(app.DeleFile(name), Error) << name.toStdString();
        EXPECT_FALSE(attachment().modify(0, {{"PhotoFile", name}}).refusal().isEmpty()) << name.toStdString();
    }
    EXPECT_THAT(server.storedFiles(), ElementsAre("200501\\a.jpg"));
    EXPECT_EQ(server.value("select PhotoFile from DocAttrib"), "200501\\a.jpg");

    // Only ASCII letters have a case, on every engine: a name that differs in another letter is another file.
    const QString upper = upload(app, "upper", QString::fromUtf8(".ÉTÉ"));
    attach(upper);
    const QString lower = QString(upper).replace(QString::fromUtf8("ÉTÉ"), QString::fromUtf8("été"));
    app.SaveToFile(lower, "lower");
    app.DeleFile(lower);
    EXPECT_EQ(app.TransFile(upper), "upper");
    EXPECT_THROW(app.SaveToFile(upper, "more"), Error);
}

TEST_P(Files, ThatNoRowNamesYetAreBoundedForEachUserOverAllTheirLogins)
{
    setServerSettings(server, {{"UnnamedFilesMBPerUser", 1}});
    server.addUser();
    server.addUser({.loginName = "other"});
    const QByteArray part(600'000, 'x');
    const auto uploadOnce = [&](client::IVideoClass& calls) {
        const QString name = "202612\\" + calls.GetFileName("Image") + ".jpg";
        calls.SaveToFile(name, part);
        return name;
    };
    QString first;
    {
        const auto clerk = logIn(server.address(), "clerk", "clerk-secret");
        first = uploadOnce(clerk->AppServer());
        // A row that was to name the file and was refused leaves it counted.
        EXPECT_NE(Edits(*clerk, "pd2", "select * from DocAttribInpt where DocAttribID=0")
                      .insert({{"DocAttribID", app.GetID("DocAttrib")}, {"DocID", 999'999}, {"PhotoFile", first}})
                      .refusal(),
                  "");
        EXPECT_THROW(uploadOnce(clerk->AppServer()), Error);
        clerk->AppServer().UserLogOut(0);
    }
    // A new login of the same user, and one beside it, find the bound taken: the upload still lies in the store.
    const auto again = logIn(server.address(), "clerk", "clerk-secret");
    const auto beside = logIn(server.address(), "clerk", "clerk-secret");
    EXPECT_THROW(uploadOnce(again->AppServer()), Error);
    EXPECT_THROW(uploadOnce(beside->AppServer()), Error);
    EXPECT_NO_THROW(uploadOnce(logIn(server.address(), "other", "clerk-secret")->AppServer()));
    EXPECT_EQ(server.storedFiles().size(), 2);

    // Once a row names the file, or it is cleared away, it no longer counts.
    EXPECT_EQ(
        Edits(*connection, "pd2", "select * from DocAttribInpt where DocAttribID=0")
            .insert(
                {{"DocAttribID", app.GetID("DocAttrib")}, {"DocID", server.insert("Doc", {})}, {"PhotoFile", first}})
            .refusal(),
        "");
    const QString second = uploadOnce(again->AppServer());
    EXPECT_EQ(readFile(server.storedPath(second)), part);
    EXPECT_THROW(uploadOnce(beside->AppServer()), Error);
    QFile::remove(server.storedPath(second));
    EXPECT_EQ(readFile(server.storedPath(uploadOnce(beside->AppServer()))), part);
}

TEST_P(Files, ReadWholeTakeNoMoreMemoryThanTheBudgetWhateverIsLeftUnread)
{
    constexpr int megabyte = 1 << 20;
    setServerSettings(server, {{"CallMemoryMB", 64}});
    const QString large = "200501\\large.tif";
    server.storeFile(large, QByteArray(24 * megabyte, 'p'));
    const QString token = BareLink(server.port()).logIn("admin", adminPassword);
    const qint64 before = peakMemoryOf(server.processId());

    // Five links ask for the file and read no answer; whoever waits for memory longer than a minute is refused.
    std::list<BareLink> links;
    for (int link = 0; link < 5; ++link) {
        BareLink& bare = links.emplace_back(server.port());
        bare.call("Activate", {rpc::VideoClass.classId, "", ""});
        bare.call("JoinLogin", {token});
        bare.send("TransFile", {large});
    }
    QTest::qWait(3000);
    const qint64 grown = peakMemoryOf(server.processId()) - before;

    EXPECT_LT(grown, 64 * megabyte + 16 * megabyte) << grown / megabyte << " MB";
    EXPECT_EQ(links.front().answer().value(0).toByteArray().size(), 24 * megabyte);
    EXPECT_EQ(app.TransFile("200501\\none.jpg"), std::nullopt); // and the server goes on serving
}

TEST_P(Files, AreForTheServerAndItsGroupAlone)
{
    const QString name = "202612\\" + app.GetFileName("Image") + ".jpg";
    app.SaveToFile(name, "bytes");
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(stat(QFile::encodeName(server.storedPath(name)), &file), 0);
    ASSERT_EQ(stat(QFile::encodeName(QFileInfo(server.storedPath(name)).absolutePath()), &folder), 0);
    EXPECT_EQ(file.st_mode & 07777, 0640);
    EXPECT_EQ(folder.st_mode & 07777, 02750);
}

} // namespace
} // namespace orvane::test
