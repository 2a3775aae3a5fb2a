#include "tests/database/database_fixture.h"

#include "database/logins.h"

#include <QDateTime>

#include <future>

namespace orvane::test {
namespace {

using db::InsertRow;
using db::ModifyRow;

class Procedures : public DatabaseTest {
protected:
    qint64 upload(const QString& classCode, const QString& picDate = "", const QString& groupNo = "")
    {
        return call("DocUpLoadClient", {{"Title", "照片"},
                                        {"ClassCode", classCode},
                                        {"QueryNo", ""},
                                        {"PicDate", picDate},
                                        {"GroupNo", groupNo},
                                        {"DocType", "照片档案"},
                                        {"StaffID", 1}})
            .integer(u"DocID");
    }

    void addUser(qint64 key, const QString& loginName, const QString& group = "")
    {
        call("StaffSave", {{"SaveMode", InsertRow},
                           {"StaffID", key},
                           {"LoginName", loginName},
                           {"WorkNo", key},
                           {"PassWord", "secret"},
                           {"GrpCode", group},
                           {"UserLevel", QVariant()}});
    }

    db::Parameters login(const QString& name, const QString& password = "secret")
    {
        return call("UserLogin", {{"LoginName", name}, {"Password", password}, {"ComputerName", "pc"}});
    }
};

TEST_P(Procedures, EightConnectionsNeverDrawTheSame)
{
    run({"insert into Doc(ID) values(500)"});
    const auto draw = [&] {
        db::Connection own(database.archive());
        QStringList drawn;
        for (int round = 0; round < 10; ++round) {
            drawn += db::call(own, "GetTlbID", {{"KeyName", "doc"}}).outputs.text(u"ID");
            drawn += db::call(own, "GetFileName", {{"KeyName", "Image"}}).outputs.text(u"KeyName");
            drawn += db::call(own, "DocUpLoadClient", {{"ClassCode", "01"}}).outputs.text(u"DocID");
        }
        return drawn;
    };
    std::vector<std::future<QStringList>> drawers;
    std::generate_n(std::back_inserter(drawers), 8, [&] { return std::async(std::launch::async, draw); });

    QStringList all{"500"};
    for (std::future<QStringList>& drawer : drawers)
        all += drawer.get();
    EXPECT_EQ(all.removeDuplicates(), 0);
    EXPECT_EQ(shown("select min(ID),max(SerialNo),max(QueryNo) from Doc"), "500|80|01-00080");
    EXPECT_THROW(call("GetTlbID", {{"KeyName", "Doc) --"}}), Error);
}

TEST_P(Procedures, EverySaveStoresTheRowOfItsView)
{
    const std::tuple<QString, QString, QString> saves[] = {
        {"Doc", "DocID", "Title"},
        {"DocAttrib", "DocAttribID", "PicSize"},
        {"DocDocm", "DocDocmID", "DocmName"},
        {"DocDocmAttrib", "DocDocmAttribID", "ItemName"},
        {"DocGroup", "DocGroupID", "GroupName"},
        {"DocGroupDoc", "DocGroupDocID", "Title"},
        {"DocPreviewParam", "DocPreviewParamID", "vCodec"},
        {"DocProject", "DocProjectID", "Name"},
        {"DocUser", "DocUserID", "Name"},
        {"PhotoExif", "PhotoExifID", "ItemValue"},
        {"RightGroup", "RightID", "GroupName"},
        {"Staff", "StaffID", "UserName"},
        {"StaffArchive", "StaffArchiveID", "Name"},
        {"UpLoadList", "UpLoadListID", "StaffID"},
    };
    for (const auto& [table, key, column] : saves) {
        const QString view = table == "Staff" ? "StaffInfoInpt" : table + "Inpt";
        db::Parameters row{{"SaveMode", InsertRow}};
        for (const FieldDef& field : connection.select(Sql("select * from " + view)).fields)
            row.set(field.name, {});
        for (const QString& name : {key, QString("DocID"), QString("GroupID")})
            row.set(name, 9);
        call(table + "Save", row);
        call(table + "Save", {{"SaveMode", ModifyRow}, {key, 9}, {column, "42"}});

        EXPECT_EQ(shown(Sql(QString("select %1 from %2 where %3=9").arg(column, view, key))), "42")
            << table.toStdString();
    }
}

TEST_P(Procedures, AModificationWritesOnlyWhatItIsGiven)
{
    call("DocSave", {{"SaveMode", InsertRow},
                     {"DocID", 5},
                     {"Title", "甲"},
                     {"PicMan", "乙"},
                     {"PicDate", "2005.3.7"},
                     {"SecretName", "内部"},
                     {"PeriodName", "永久"},
                     {"StatusID", 3},
                     {"StatusName", QVariant()}});

    const db::Parameters stored = call("docsave", {{"savemode", ModifyRow},
                                                   {"docid", 5},
                                                   {"picman", QVariant()},
                                                   {"PicDate", QVariant()},
                                                   {"SecretName", "机密"},
                                                   {"PeriodName", ""},
                                                   {"ClassName", "no column"}});

    EXPECT_EQ(shown("select Title,PicMan,PicDate,SecretName,PeriodName,StatusName from DocInpt"), "甲|||机密||已归档");
    EXPECT_EQ(stored.value(u"SecretID"), 4);
    EXPECT_THAT(failureOf([&] { call("DocSave", {{"DocID", 5}, {"SecretName", "无"}}); }), HasText("密级“无”不存在"));
    EXPECT_THAT(failureOf([&] { call("DocSave", {{"DocID", 6}, {"Title", "x"}}); }), HasText("已被删除"));
    EXPECT_THAT(failureOf([&] { call("SysRecSave", {}); }), HasText("没有过程"));
}

TEST_P(Procedures, ANumberTakenMeanwhileGivesWayToTheNextFreeOne)
{
    run({"insert into Doc(ID,SerialNo,ClassCode,QueryNo) values(1,7,'01','01-99999')",
         "insert into Doc(ID,ClassCode,QueryNo) values(2,'01','01-旧号')",
         "insert into Doc(ID,ClassCode,QueryNo) values(3,'02','01-100000')"});
    const auto add = [&](qint64 key, qint64 serialNo, const QString& queryNo) {
        const db::Parameters stored = call("DocSave", {{"SaveMode", InsertRow},
                                                       {"DocID", key},
                                                       {"SerialNo", serialNo},
                                                       {"ClassCode", "01"},
                                                       {"QueryNo", queryNo}});
        return stored.text(u"SerialNo") + '|' + stored.text(u"QueryNo");
    };

    EXPECT_EQ(add(10, 7, "01-99999"), "8|01-100001");
    EXPECT_EQ(add(11, 20, "01-旧号"), "|");
    EXPECT_EQ(call("DocSave", {{"DocID", 11}, {"QueryNo", "01-100001"}}).text(u"QueryNo"), "01-100002");
    EXPECT_EQ(shown("select SerialNo,QueryNo from Doc where ID>9"), "8|01-100001 20|01-100002");
}

TEST_P(Procedures, ARegistrationBuildsTheWholeRecord)
{
    run({"insert into DocGroup(GroupNo) values('2005001')"});
    upload("", "2004-01-02", "2005001");
    const qint64 key = upload("01.02", "2005-03-07", "2005001");
    for (const char* file : {"a.tif", "b.jpg"})
        call("DocUpLoadClientAttrib", {{"DocID", key}, {"PhotoFile", file}, {"FileSize", "2048"}, {"IsDefault", 1}});
    for (const auto& [name, value] : {std::pair{"纬度", "old"}, {"互操作", "other"}, {"纬度", "new"}})
        call("PhotoExifInput",
             {{"DocID", key}, {"TagValue", 1}, {"ItemName", name}, {"ItemValue", value}, {"ShowOrd", 1}});
    call("DocGroupNumUpd", {{"GroupNo", "2005001"}});

    EXPECT_EQ(shown("select SerialNo,QueryNo,StatusName,SubmitName,ArchivesName,PhotoFile from DocInpt"),
              "1||已归档|系统管理员|系统管理员| 2|01.02-00001|已归档|系统管理员|系统管理员|b.jpg");
    EXPECT_EQ(shown("select IsDefault,FileSizeKB from DocAttribInpt"), "False|2 True|2");
    EXPECT_EQ(shown("select ItemValue from PhotoExifInpt"), "other new");
    EXPECT_EQ(shown("select MinDate,MaxDate,PhotoNum from DocGroupInpt"), "2004.01.02|2005.03.07|2");
}

TEST_P(Procedures, AnUploadFromOutsideIsFiledAndLogged)
{
    db::Parameters stored;
    for (const char* file : {"1\\a.jpg", "1\\b.jpg"}) {
        stored = call("DocUpLoadSave", {{"Title", "t"},
                                        {"ClassCode", "02"},
                                        {"ProjectCode", "捐赠"},
                                        {"SecretName", "公开"},
                                        {"PhotoFile", file},
                                        {"PhotoFileExt", "jpg"},
                                        {"SubmitStaffID", 1},
                                        {"GrpYear", "2005"},
                                        {"GrpName", "年会"}});
    }
    const QVariant key = stored.value(u"DocIDOut");
    call("DocNailImgSave", {{"DocID", key}, {"PhotoFile", "1\\small.jpg"}});
    call("DownLoadRec", {{"SourFile", "1\\b.jpg"}, {"StaffID", 1}, {"DoType", 1}});
    call("DocStatusChgSave", {{"UserID", 1}, {"DocID", key}, {"PrevStatus", "未处理"}, {"NextStatus", "已处理"}});
    call("DocConvertSave", {{"DestFileName", "x"}, {"TransCommand", "c"}, {"SubmitID", 1}});

    EXPECT_EQ(stored.text(u"QueryNoOut"), "02-00002");
    EXPECT_EQ(shown(Sql("select ComeFrom,SecretName,StatusName,PhotoFile from DocInpt where DocID=?", key)),
              "捐赠|公开|未处理|1\\small.jpg");
    EXPECT_EQ(shown("select GroupNo,PhotoNum from DocGroup"), "2005001|2");
    EXPECT_EQ(shown("select QueryNo,ClassName,DoTypeName from DocDownLoadQry"), "02-00002|人物(02)|打印");
    EXPECT_EQ(shown("select UserName,NextStatus from DocStatusChgQry"), "系统管理员|已处理");
    EXPECT_EQ(shown("select TransCommand from DocConvert"), "c");
    EXPECT_EQ(call("GetSubSerialNo", {{"KeyName", "Doc"}}).integer(u"ID"), 1);
}

TEST_P(Procedures, LoginTellsWhyItRefuses)
{
    addUser(2, "li");
    addUser(3, "");
    addUser(4, "gone");
    run({"update Staff set Status='离职' where ID=4"});

    const std::tuple<QString, QString, int> cases[] = {{"li ", "secret", 0}, {"wang", "secret", 1}, {"", "secret", 1},
                                                       {" ", "secret", 1},   {"li", "Secret", 2},   {"gone", "", 2},
                                                       {"gone", "secret", 3}};
    for (const auto& [name, password, result] : cases) {
        const db::Parameters answer = login(name, password);
        EXPECT_EQ(answer.integer(u"nResult"), result) << name.toStdString();
        EXPECT_EQ(answer.text(u"Token").isEmpty(), result != 0);
    }
    EXPECT_EQ(login("gone").text(u"sStatus"), "离职");
    EXPECT_EQ(count("SysRecInfo"), 1);
}

TEST_P(Procedures, AUserHoldsOwnRightsAndThoseOfTheUserGroup)
{
    run({"insert into StaffGrp(GrpCode) values('组')",
         "insert into RightGroup(ID,GroupName,bPrnImg) values(4,'打印',1)", "insert into MenuItem values(4,108)",
         "insert into MenuItem values(4,106)"});
    addUser(2, "li", "组");
    call("StaffRightSave", {{"StaffID", 2}, {"GroupName", "普通用户"}});
    call("StaffRightSave", {{"StaffID", 2}, {"GroupName", "普通用户"}});
    call("StaffGrpRightSave", {{"GrpCode", "组"}, {"GroupName", "打印"}});
    const Sql menu = "select MenuTag from StaffRightMenu where StaffID=2 and MenuTag in (101,106,108)";

    const db::Parameters answer = login("li");
    EXPECT_EQ(answer.text(u"UserLevel") + answer.text(u"bPrnImg") + answer.text(u"bDelete"), "1truefalse");
    EXPECT_EQ(shown(menu), "106 108");
    EXPECT_EQ(shown("select GroupName from StaffRightInpt where StaffID=2"), "普通用户");
    EXPECT_EQ(login("admin", adminPassword).value(u"bDelete"), true);
    EXPECT_THROW(call("StaffRightSave", {{"StaffID", 2}, {"GroupName", "无"}}), Error);

    call("StaffSave", {{"StaffID", 2}, {"GrpCode", ""}});
    EXPECT_EQ(shown(menu), "106");
    EXPECT_EQ(shown("select StaffID,GrpCode from StaffGrp"), "|组");

    call("UpdStaffGrp", {{"GrpCode", "组"}, {"UserCode", "2"}, {"Iseff", 1}});
    call("UpdStaff", {{"UserID", "2"}, {"Name", "李"}, {"Email", "li@example.org"}});
    EXPECT_EQ(shown("select UserName,GrpCode from StaffInfoInpt where StaffID=2"), "李|组");
}

TEST_P(Procedures, ALoginLastsUntilItsLogoutOrItsUsersLeaving)
{
    addUser(2, "li");
    const QString first = login("li").text(u"Token");
    const QString second = login("li").text(u"Token");
    const auto holds = [&](const QString& token) { return db::findLogin(connection, token).has_value(); };
    const auto openRows = [&] { return shown("select SysRecID from SysRecInfo where EndTime is null"); };
    run({"update Staff set Password='new'",
         Sql("update SysRec set StartTime=?", QDateTime::currentDateTime().addSecs(-129'600))});

    db::closeUsage(connection, first);
    EXPECT_EQ(openRows(), "2");
    EXPECT_EQ(db::findLogin(connection, first).value().loginName, "li");
    db::reopenUsage(connection, first);
    call("UserLogout", {{"ID", 2}, {"Token", second}});

    EXPECT_EQ(openRows(), "1");
    EXPECT_FALSE(holds(second));
    EXPECT_FALSE(holds(""));
    EXPECT_NEAR(connection.value("select sum(UseTime) from SysRecInfo").toDouble(), 1.5, 0.01);
    EXPECT_THAT(shown("select sUseTime from SysRecInfo where SysRecID=2"), BeginsWith("36:0"));

    run({"update Staff set Status='暂停' where ID=2"});
    EXPECT_FALSE(holds(first));
    run({"update Staff set Status='工作'", Sql("update SysRec set EndTime=?", QDate::currentDate().addDays(-40))});
    EXPECT_FALSE(holds(first));
}

TEST_P(Procedures, KeyWordsAreLearntAndProposed)
{
    call("InstKeyWords", {{"KeyWords", "长城 故宫，颐和园、长城, 5%"}});

    EXPECT_EQ(count("DocKeys"), 4);
    EXPECT_EQ(call("GetKeyWords", {{"Title", "从长城到故宫的5天"}}).text(u"KeyWords"), "长城 故宫");
}

TEST_P(Procedures, StatisticsCountTheRecordsArchivedInTheRange)
{
    const QString insert = "insert into Doc(ClassCode,SecretID,ArchivesDate,DocType) values";
    run({Sql(insert + "('02',1,'2005.1.1','照片档案')"), Sql(insert + "('02',null,'2005.12.31 18:00:00','照片档案')"),
         Sql(insert + "('01',1,'2005.6.1','照片档案')"), Sql(insert + "('01',1,'2006.1.1','照片档案')"),
         Sql(insert + "('01',1,'2005.6.1','视频档案')")});
    const auto counted = [&](const QString& item) {
        return db::call(connection, "PhotoStatic",
                        {{"FromDate", QDateTime({2005, 1, 1}, {9, 0})},
                         {"EndDate", QDate(2005, 12, 31)},
                         {"sField", item},
                         {"DocType", "照片档案"}})
            .rows;
    };

    EXPECT_EQ(shown(counted("分类号")), "01|活动(01)|1 02|人物(02)|2");
    EXPECT_EQ(shown(counted("密级")), "|1 公开|2");
    EXPECT_EQ(counted("保管期限").value(0, u"数目"), 3);
    EXPECT_EQ(counted("载体形态").value(0, u"数目"), 3);
    EXPECT_THROW(counted("Title"), Error);
}

TEST_P(Procedures, EachUserGetsTheClosestOfTheOwnSearch)
{
    addUser(2, "li");
    // Record n has n in every value but the last, which is 0.
    connection.driver().runScript(
        "insert into Doc(ID) with recursive n(i) as (select 1 union all select i+1 from n where i<150)"
        " select i from n;"
        "insert into ImgHis select d.ID,o.ID-1,case when o.ID<14 then d.ID else 0 end"
        " from Doc d,Doc o where o.ID<=14");
    run({"delete from ImgHis where DocID=19 and Ord>0"});
    const auto search = [&](qint64 user, const QString& value, int type, const QString& keys) {
        call("ImgRetrieval",
             {{"StaffID", user}, {"His", (value + ' ').repeated(13) + "0.5 "}, {"DocIDType", type}, {"DocIDs", keys}});
    };
    const auto closest = [&](qint64 user) {
        connection.actAs(user);
        return shown(Sql("select DocID,fDis from DocInpt where DocID in"
                         " (select top 3 DocID from ImgDis where StaffID=? order by fDis) order by fDis",
                         user));
    };

    search(1, "20.25", 2, "1,140");
    search(2, "1", 1, "30,20,999");

    EXPECT_EQ(closest(1), "20|3.75 21|10.25 22|23.25");
    EXPECT_EQ(closest(2), "20|247.5 30|377.5");
    EXPECT_EQ(count("ImgDis where StaffID=1"), 100);
    EXPECT_THROW(search(1, "1 2", 2, "1,2"), Error);
    EXPECT_THROW(search(1, "1", 1, "1) or (1=1"), Error);
}

ON_BOTH_ENGINES(Procedures);

} // namespace
} // namespace orvane::test
