#include "tests/database/database_fixture.h"

#include "database/engine/driver.h"
#include "database/logins.h"
#include "database/receipts.h"
#include "database/rights_changes.h"
#include "database/schema/catalogue.h"
#include "database/stored_files.h"
#include "platform/base/folders.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <thread>

namespace orvane::test {
namespace {

class ArchiveDatabase : public DatabaseTest {
protected:
    ArchiveDatabase()
    {
        run({"insert into Doc(ID,SerialNo,StatusID,SubmitStaffID,DocmNo,PicDate) values(1,1,3,2,'P00001','2005.3.7')",
             "insert into Staff(ID,LoginName,UserName) values(2,'li','李')"});
    }
};

TEST_P(ArchiveDatabase, EveryViewCanBeRead)
{
    for (const QRegularExpressionMatch& view :
         QRegularExpression(R"(create view (\w+))").globalMatch(db::schemaScript("views")))
        EXPECT_EQ(refusalOf(Sql("select * from " + view.captured(1))), "(no failure)")
            << view.captured(1).toStdString();
}

TEST_P(ArchiveDatabase, ANewArchiveIsUsableAtOnce)
{
    const RowPacket captions = connection.select("select SurName,DisName from DocCommFld where ID<33");
    const Fields reportFields = connection.select("select * from DocQry").fields;
    ASSERT_EQ(reportFields.size(), captions.rows.size() + 1);
    for (qsizetype index = 0; index < captions.rows.size(); ++index) {
        EXPECT_EQ(captions.rows[index][1], reportFields[index + 1].name);
        EXPECT_EQ(shown(Sql("select " + captions.rows[index][0].toString() + " from DocInpt")),
                  shown(Sql("select " + reportFields[index + 1].name + " from DocQry")));
    }
    EXPECT_EQ(shown("select PathName from  QryPhotoSavePath"), db::defaultSaveRoot() + '/');
    EXPECT_EQ(shown("select PathName from QryPhotoReadPath"), db::defaultSaveRoot() + '/');
    EXPECT_EQ(shown("select count(*) from MenuItem group by RightID"), "12 35 42");
}

TEST_P(ArchiveDatabase, ViewsKeepTheirOrderAndFigures)
{
    run({"insert into DocClass values('01.00','甲','','P')", "insert into DocClass values('00','乙','','V')",
         "insert into SaveFilePath(SrcOrder,PathName,PathType) values(1200,'/first',12)",
         "insert into DocDocm(DocmNo) values('P00001')", "insert into DocDocm(DocmNo) values('')",
         "insert into Doc(DocmNo,PicDate) values('P00001','2001.1.1')", "insert into Doc(DocmNo) values('P00001')",
         "insert into Doc(PicDate) values('1990.1.1')", "insert into DocAttrib(DocID,PhotoFile) values(1,'a')",
         "insert into DocAttrib(DocID,PhotoFile,IsDefault) values(1,'b',1)"});

    EXPECT_EQ(shown("select top 3 ClassCode from DocClassPhoto"), "01 01.00 01.01");
    EXPECT_EQ(connection.value("select PathName from QryPhotoReadPath"), "/first");
    EXPECT_EQ(shown("select MinDate,MaxDate from DocDocmInpt"), "2001.01.01|2005.03.07 |");
    EXPECT_EQ(shown("select SerialNoShw,PhotoFile,SubmitName,StatusName from DocInpt where DocID=1"),
              "0000000001|b|李|已归档");
}

TEST_P(ArchiveDatabase, OpeningAgainKeepsTheDataAndRefusesANewerSchema)
{
    EXPECT_EQ(db::Archive(database.settings()).firstAdminPassword(), "");
    EXPECT_EQ(count("Doc"), 1);

    connection.driver().run("update SchemaVersion set Version=Version+1");

    EXPECT_THAT(failureOf([&] { db::Archive{database.settings()}; }), HasText("请升级程序"));
    EXPECT_THAT(failureOf([&] { db::testConnection(database.settings()); }), HasText("请升级程序"));
}

TEST_P(ArchiveDatabase, LogsEveryChangeOfAHistogramAlsoInAnArchiveOfTheFirstVersion)
{
    db::Driver& engine = connection.driver();
    engine.runScript(
        GetParam() == db::Engine::SQLite
            ? "drop trigger ImgHis_Inserted; drop trigger ImgHis_Updated; drop trigger ImgHis_Deleted;"
              "drop table ColourChange"
            : "drop function log_colour_changes cascade; drop function colour_stamp; drop table ColourChange");
    engine.run("update SchemaVersion set Version=1");
    db::Archive{database.settings()};

    const auto logged = [&] { return engine.value("select max(Seq) from ColourChange").toLongLong(); };
    const qint64 first = logged();
    QList<qint64> positions;
    for (int ord = 0; ord < 14; ++ord)
        run({Sql("insert into ImgHis(DocID,Ord,His) values(1,?,0.5)", ord)});
    positions << logged();
    run({"update ImgHis set His=0.25 where Ord=3"});
    positions << logged();
    run({"delete from Doc where ID=1"}); // and its histogram with it
    positions << logged();
    run({"insert into Doc(ID) values(5)", "insert into ImgHis(DocID,Ord,His) values(5,0,1)"});
    engine.run("delete from Doc where ID=5"); // the engine's own cascade
    positions << logged();

    EXPECT_GT(positions[0], first);
    EXPECT_GT(positions[1], positions[0]);
    EXPECT_GT(positions[2], positions[1]);
    EXPECT_EQ(engine.value(Sql("select DocID from ColourChange where Seq=?", positions[3])), 5);
    EXPECT_EQ(engine.rows(Sql("select distinct DocID from ColourChange where Seq>? order by DocID", first)),
              (QList<Row>{{1}, {5}}));
    EXPECT_EQ(engine.value("select count(distinct Stamp) from ColourChange"),
              engine.value("select count(*) from ColourChange"));
}

TEST_P(ArchiveDatabase, EveryChangeOfAUserOrTheirRightsOrLoginsMovesTheRightsNumber)
{
    db::Driver& driver = connection.driver();
    const auto moves = [&](const std::function<void()>& write) {
        const qint64 before = db::rightsChangeNumber(driver);
        write();
        return db::rightsChangeNumber(driver) != before;
    };
    const auto statement = [&](const char* text) { return [this, text] { connection.execute(Sql(text)); }; };
    const std::pair<std::function<void()>, bool> writes[] = {
        {statement("insert into RightGroup(ID,GroupName) values(9,'甲')"), true},
        {statement("update RightGroup set bDelete=1 where ID=9"), true},
        {statement("insert into StaffRight(StaffID,RightID) values(2,9)"), true},
        {statement("insert into MenuItem(RightID,MenuTag) values(9,105)"), true},
        {statement("insert into RightMJ(RightID,SecretID) values(9,1)"), true},
        {statement("insert into RightClassCode(RightID,ClassCode) values(9,'01')"), true},
        {statement("insert into StaffGrp(StaffID,GrpCode) values(2,'G')"), true},
        {statement("insert into StaffGrpRight(GrpCode,RightID) values('G',9)"), true},
        {statement("update Staff set UserLevel=2 where ID=2"), true},
        {statement("update Staff set Password='new-secret' where ID=2"), true},
        {statement("update Doc set Title='长城' where ID=1"), false},
        {statement("insert into DocKeys values('湖')"), false},
        {statement("delete from StaffRight where StaffID=2"), true},
        {statement("insert into SysRec(ID,StaffID,StartTime) values(9,2,'2026-01-05 08:00:00')"), false},
        {statement("update SysRec set EndTime='2026-01-05 09:00:00' where ID=9"), true},
    };
    for (int index = 0; index < std::ssize(writes); ++index)
        EXPECT_EQ(moves(writes[index].first), writes[index].second) << "write " << index;

    QString token;
    EXPECT_FALSE(moves([&] { token = db::startLogin(connection, 2, "DESK"); }));
    EXPECT_TRUE(moves([&] { db::endLogin(connection, 2, token); }));
    EXPECT_TRUE(moves([&] { connection.execute("delete from Staff where ID=2"); }));
}

TEST_P(ArchiveDatabase, AnArchiveOfTheFirstVersionGetsTheRightsNumber)
{
    db::Driver& driver = connection.driver();
    driver.runScript("drop table RightsChange; update SchemaVersion set Version=1");
    if (GetParam() == db::Engine::SQLite) {
        for (const Row& trigger :
             driver.rows("select name from sqlite_schema where type='trigger' and name like '%moves_rights%'"))
            driver.runScript("drop trigger " + trigger[0].toString());
    } else {
        driver.runScript("drop function move_rights_change cascade");
    }

    const db::Archive again(database.settings());
    const qint64 before = db::rightsChangeNumber(driver);
    connection.execute("update Staff set Status='离职' where ID=2");
    EXPECT_EQ(db::rightsChangeNumber(driver), before + 1);
    EXPECT_EQ(driver.value("select Version from SchemaVersion"), 4);
}

TEST_P(ArchiveDatabase, AnArchiveOfTheSecondVersionGetsTheNumberMovedByTheEndOfALogin)
{
    db::Driver& driver = connection.driver();
    driver.runScript(GetParam() == db::Engine::SQLite ? "drop trigger SysRec_moves_rights_update"
                                                      : "drop trigger SysRec_moves_rights on SysRec");
    driver.runScript("update SchemaVersion set Version=2");
    const QString token = db::startLogin(connection, 2, "DESK");

    const db::Archive again(database.settings());
    const qint64 before = db::rightsChangeNumber(driver);
    db::closeUsage(connection, token); // from when the shared login lapses
    EXPECT_EQ(db::rightsChangeNumber(driver), before + 1);
    EXPECT_EQ(driver.value("select Version from SchemaVersion"), 4);
}

TEST_P(ArchiveDatabase, AnArchiveOfTheThirdVersionLogsATruncationOfTheHistograms)
{
    if (GetParam() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite has no truncation: deleting every row fires the triggers of each";
    db::Driver& driver = connection.driver();
    driver.runScript("drop function log_colour_truncation cascade; update SchemaVersion set Version=3");
    run({Sql("insert into ImgHis(DocID,Ord,His) values(1,0,0.5)")});
    const qint64 last = driver.value("select max(Seq) from ColourChange").toLongLong();

    const db::Archive again(database.settings());
    driver.runScript("truncate ImgHis");
    // The log starts again after the last position, which is gone, as after a restore.
    EXPECT_EQ(driver.value(Sql("select count(*) from ColourChange where Seq<=?", last)).toLongLong(), 0);
    EXPECT_EQ(driver.value("select count(*) from ColourChange").toLongLong(), 1);
    EXPECT_EQ(driver.value("select Version from SchemaVersion"), 4);
}

TEST_P(ArchiveDatabase, NumbersAndLoginNamesAreUniqueUnlessEmpty)
{
    const std::tuple<QString, QString, const char*> cases[] = {{"Staff", "LoginName", "登录名已存在。"},
                                                               {"DocDocm", "DocmNo", "案卷号已存在。"},
                                                               {"DocGroup", "GroupNo", "组号已存在。"},
                                                               {"Doc", "SerialNo", "流水号已存在。"}};
    for (const auto& [table, column, message] : cases) {
        const QString insert = QString("insert into %1(%2) values(?)").arg(table, column);
        run({Sql(insert, ""), Sql(insert, ""), Sql(insert, "77")});
        EXPECT_EQ(refusalOf(Sql(insert, "77")), message);
    }
}

TEST_P(ArchiveDatabase, ADeletionTakesItsRowsAlong)
{
    const QStringList ofRecord = {"DocAttrib", "DocVideoImg", "PhotoExif", "DocDownLoad", "DocStatusChg"};
    for (const QString& table : ofRecord)
        run({Sql("insert into " + table + "(DocID) values(1)")});
    run({"insert into ImgHis values(1,0,1)", "insert into ImgDis values(1,1,0)", "insert into ImgDis values(2,1,0)",
         "insert into DocDownLoadAsk(DocID,StaffID) values(1,1)",
         "insert into DocDownLoadAsk(DocID,StaffID) values(1,2)", "update DocDownLoad set StaffID=2",
         "insert into StaffGrp(StaffID,GrpCode) values(2,'g')", "insert into StaffRight values(2,1)",
         "insert into StaffGrpRight values('g',3)", "insert into RightMJ values(3,1)",
         "insert into DocGroup(ID) values(5)", "insert into DocGroupDoc(GroupID) values(5)"});

    run({"delete from Staff where ID=2", "delete from RightGroup where ID=3", "delete from DocGroup"});
    for (const char* table :
         {"StaffGrp", "StaffRight", "StaffGrpRight", "RightMJ", "MenuItem where RightID=3", "DocGroupDoc"})
        EXPECT_EQ(count(table), 0) << table;
    for (const char* table : {"Doc", "DocDownLoadQry", "ImgDis", "DocDownLoadAsk"})
        EXPECT_EQ(count(table), 1) << table;

    run({"delete from Doc"});
    for (const QString& table : ofRecord + QStringList{"ImgHis", "ImgDis", "DocDownLoadAsk"})
        EXPECT_EQ(count(table), 0) << table.toStdString();
}

TEST_P(ArchiveDatabase, ACodeTableCanBeRewrittenButNotLoseAValueInUse)
{
    const auto rewrite = [&](const Sql& row) {
        db::Transaction transaction(connection);
        run({"delete from DocStatus", row});
        transaction.commit();
    };

    rewrite("insert into DocStatus values(3,'归档')");
    EXPECT_THAT(failureOf([&] { rewrite("insert into DocStatus values(4,'别的')"); }), HasText("仍有使用"));

    EXPECT_EQ(shown("select StatusName from DocInpt"), "归档");
    EXPECT_EQ(count("DocStatus"), 1);
}

TEST_P(ArchiveDatabase, AnInnerTransactionIsTakenBackAlone)
{
    db::Transaction outer(connection);
    run({"insert into DocKeys values('kept')"});
    {
        const db::Transaction inner(connection);
        run({"insert into DocKeys values('dropped')"});
    }
    EXPECT_EQ(refusalOf("insert into DocKeys values('kept')"), "主题词已存在。");
    db::Connection other(database.archive());
    EXPECT_EQ(shown(other.select("select Name from DocKeys")), "");
    outer.commit();

    EXPECT_EQ(shown(other.select("select Name from DocKeys")), "kept");
}

TEST_P(ArchiveDatabase, PasswordsAreNeverStoredOrComparedInTheClear)
{
    run({"Update Staff set Password='open sesame',EmailPassWord='mail word' where ID=2",
         "insert into DocHost(EmailPwd) values('host word')"});

    const Row stored =
        connection.driver().rows("select Password,EmailPassWord,EmailPwd from Staff,DocHost where Staff.ID=2").first();
    EXPECT_THAT(stored[0].toString(), BeginsWith("$argon2id$"));
    EXPECT_THAT(stored[1].toString() + stored[2].toString(), testing::Not(HasText(" word")));
    EXPECT_EQ(shown("select PassWord,EmailPassWord from StaffInfoInpt where StaffID=2"), "|mail word");
    EXPECT_EQ(shown("select EmailPwd from DocHost"), "host word");
    EXPECT_EQ(shown("select ID from Staff where Password like '$%' or EmailPassWord<>''"), "");
    EXPECT_EQ(shown("select max(Password),max(EmailPassWord) from Staff"), "|");
}

TEST_P(ArchiveDatabase, AReceiptHoldsOnlyWhenItsWorkCommitted)
{
    for (const bool commits : {false, true}) {
        db::Transaction transaction(connection);
        ASSERT_EQ(db::claimReceipt(connection, "delta"), std::nullopt);
        db::keepAnswer(connection, "delta", QByteArray("\0\xff", 2));
        if (commits)
            transaction.commit();
    }
    EXPECT_EQ(db::claimReceipt(connection, "delta"), QByteArray("\0\xff", 2));
}

TEST_P(ArchiveDatabase, KnowsWhichFilesAreNamed)
{
    run({"insert into DocAttrib(DocID,PhotoFile) values(1,'202601\\Ab.JPG')", "insert into DocGroup(ID) values(5)",
         "insert into DocGroupDoc(GroupID,FileName) values(5,'202601/É.doc')",
         "insert into DocVideoImg(DocID,FileName) values(1,'v.jpg')"});

    for (const char* name : {"202601/ab.jpg", "202601\\É.DOC", "v.jpg"})
        EXPECT_TRUE(db::isFileNamed(connection, name)) << name;
    EXPECT_FALSE(db::isFileNamed(connection, "202601\\a_.jpg"));
}

ON_BOTH_ENGINES(ArchiveDatabase);

TEST(NewArchive, GetsARandomPasswordAndAPrivateFile)
{
    qunsetenv("ORVANE_ADMIN_PASSWORD");
    const db::ArchiveSettings settings{.database = dataFolder() + "/new.db"};
    db::testConnection(settings);
    ASSERT_FALSE(QFile::exists(settings.database));

    const db::Archive archive(settings);
    db::Connection connection(archive);
    const auto login = [&](const QString& password) {
        return db::call(connection, "UserLogin", {{"LoginName", "admin"}, {"Password", password}})
            .outputs.integer(u"nResult");
    };

    EXPECT_EQ(login(archive.firstAdminPassword()), 0);
    EXPECT_EQ(login(""), 2);
    EXPECT_FALSE(QFileInfo(settings.database).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(EmbeddedLinks, CountNoMemory)
{
    // Counting would make every allocation of every link wait for one lock of the whole process.
    const TestDatabase database;
    db::Connection connection(database.archive());
    EXPECT_EQ(connection.value("select count(*) from DocInpt"), 0);
    sqlite3_int64 used = -1;
    sqlite3_int64 highest = -1;
    ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, false), SQLITE_OK);
    EXPECT_EQ(used, 0);
}

TEST(PostgresLink, IsMadeAgainButNeverInsideATransaction)
{
    const TestDatabase database(db::Engine::PostgreSQL);
    db::Connection connection(database.archive());
    const std::unique_ptr<db::Driver> other = db::openDriver(database.settings()); // outside the archive's pool
    const auto cutLink = [&] {
        const QVariant process = connection.driver().value("select pg_backend_pid()");
        other->run(Sql("select pg_terminate_backend(cast(? as int),10000)", process));
    };
    connection.actAs(7);
    {
        db::Transaction transaction(connection);
        connection.execute("insert into DocKeys values('lost')");
        cutLink();
        EXPECT_THROW(connection.execute("insert into DocKeys values('alone')"), Error);
        EXPECT_THROW(transaction.commit(), Error);
    }
    EXPECT_EQ(connection.value("select count(*) from DocKeys"), 0);

    cutLink();
    EXPECT_EQ(connection.driver().value("select acting_user()"), 7);

    db::ArchiveSettings wrong = database.settings();
    wrong.password = "wrong";
    EXPECT_THROW(db::testConnection(wrong), Error);
}

/// Links to the archive of `database` whose pool has `connections`, and the engine's own count of them.
class SharedConnections : public testing::Test {
protected:
    db::Archive withPool(int connections) const
    {
        db::ArchiveSettings settings = database.settings();
        settings.connections = connections;
        return db::Archive(settings);
    }

    qint64 engineConnections() const
    {
        return observer
            ->value(Sql("select count(*) from pg_stat_activity where datname=?", database.settings().database))
            .toLongLong();
    }

    const TestDatabase database{db::Engine::PostgreSQL};
    const std::unique_ptr<db::Driver> observer = db::openDriver(database.settings());
};

TEST_F(SharedConnections, IdleLinksAndOpenListsHoldNone)
{
    const db::Archive archive = withPool(3);
    const qint64 before = engineConnections();
    std::vector<std::unique_ptr<db::Connection>> links;
    std::vector<db::KeyList> lists;
    for (int link = 0; link < 50; ++link) {
        links.push_back(std::make_unique<db::Connection>(archive));
        lists.push_back(links.back()->keysOf("select DocID from DocInpt"));
        EXPECT_EQ(links.back()->value("select count(*) from Staff"), 1);
    }
    EXPECT_LE(engineConnections() - before, 3);
}

TEST_F(SharedConnections, ATransactionKeepsItsConnectionAndTheOthersWait)
{
    const db::Archive archive = withPool(1);
    db::Connection writer(archive);
    db::Connection reader(archive);
    std::atomic<bool> hasRead = false;
    std::jthread reading;
    {
        db::Transaction transaction(writer);
        writer.execute("insert into DocKeys values('湖')");
        reading = std::jthread([&] {
            EXPECT_EQ(reader.value("select count(*) from DocKeys"), 1);
            hasRead = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(hasRead);
        transaction.commit();
    }
    reading.join();
    EXPECT_TRUE(hasRead);
}

TEST_F(SharedConnections, WritersWhoWaitLeaveTheConnectionsToReaders)
{
    const db::Archive archive = withPool(2);
    db::Connection writer(archive);
    std::vector<std::unique_ptr<db::Connection>> waiting;
    for (int link = 0; link < 3; ++link)
        waiting.push_back(std::make_unique<db::Connection>(archive));
    db::Connection reader(archive);
    std::atomic<bool> hasRead = false;
    {
        db::Transaction transaction(writer);
        writer.execute("insert into DocKeys values('湖')");
        std::vector<std::jthread> writers;
        for (int link = 0; link < std::ssize(waiting); ++link) {
            writers.emplace_back(
                [&, link] { waiting[link]->execute(Sql("insert into DocKeys values(?)", QString("山%1").arg(link))); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::jthread reading([&] {
            EXPECT_EQ(reader.value("select count(*) from DocKeys"), 0);
            hasRead = true;
        });
        for (int wait = 0; wait < 50 && !hasRead; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(hasRead); // while the writer is still at work
        transaction.commit();
    }
    EXPECT_EQ(reader.value("select count(*) from DocKeys"), 4);
}

TEST_F(SharedConnections, EachLinkActsAsItsOwnUser)
{
    const db::Archive archive = withPool(1);
    db::Connection first(archive);
    db::Connection second(archive);
    first.actAs(5);
    second.actAs(6);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(first.driver().value("select acting_user()"), 5);
        EXPECT_EQ(second.driver().value("select acting_user()"), 6);
    }
    {
        const db::Transaction undone(first); // which also undoes what the engine was told inside it
        first.actAs(8);
    }
    EXPECT_EQ(first.driver().value("select acting_user()"), 8);
}

} // namespace
} // namespace orvane::test
