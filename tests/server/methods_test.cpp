#include "tests/server/served.h"

namespace orvane::test {
namespace {

class Methods : public Served {
protected:
    const QVariant admin = server.value("select ID from Staff where LoginName='admin'");
    const qint64 clerk = server.addUser();
};

ON_BOTH_ENGINES(Methods);

TEST_P(Methods, RefuseWrongCallsWithAReasonAndTheLinkGoesOn)
{
    EXPECT_THAT([&] { connection->call("Format", {}); }, Fails("没有方法"));
    EXPECT_THAT([&] { connection->call("GetID", {}); }, Fails("参数个数"));
    EXPECT_THAT([&] { connection->call("SaveToFile", {"a", "no bytes"}); }, Fails("类型不对"));
    EXPECT_THAT([&] { connection->call("AS_ApplyUpdates", {"pd2", QVariantList{1, 2, 3, 4}}); }, Fails("格式"));
    EXPECT_THAT([&] { read("select * from Doc", "pd9"); }, Fails("pd9"));
    EXPECT_THAT([&] { read({}, "pdProcedure"); }, Fails("没有可读取"));
    EXPECT_THROW(app.PhotoExifInput(404, 1, "a", "b", 1), Error);

    EXPECT_GT(connection->call("GETID", {"Doc"}).first().toLongLong(), 0);
    EXPECT_THAT(server.log(), testing::Not(HasText("恢复登录")));
}

TEST_P(Methods, TakeTheActingUserFromTheLogin)
{
    const QString file = upload(app, "x");
    const client::NewRecord record = app.FileUpLoad({.Title = "长城",
                                                     .ClassCode = "1",
                                                     .PicDate = QDate(2005, 3, 7).startOfDay(),
                                                     .PicPlace = "北京",
                                                     .DocType = "照片档案",
                                                     .PhotoFile = file,
                                                     .PicSize = "4*3",
                                                     .FileSize = 1,
                                                     .SubmitStaffID = clerk,
                                                     .GrpYear = "2005",
                                                     .GrpName = "春游"});
    for (int ord = 0; ord < 14; ++ord)
        server.execute(Sql("insert into ImgHis(DocID,Ord,His) values(?,?,1)", record.DocID, ord));
    app.DownLoadRec(file, "DESK", clerk, 1);
    app.DocConvertSave("a.wmv", "/out", "convert", 7, 2, clerk, "job");
    app.DocStatusChgSave(clerk, record.DocID, "DESK", "前", "后");
    app.ImgRetrieval(clerk, QString("1 ").repeated(14), 1, QString::number(record.DocID));

    const std::pair<Sql, Row> rows[] = {
        {"select SubmitStaffID,QueryNo,PicDate,PicPlace,GroupNo from Doc",
         {admin, record.QueryNo, QDate(2005, 3, 7), "北京", "2005001"}},
        {"select StaffID,DocID,ComputerName,DoType from DocDownLoad", {admin, record.DocID, "DESK", 1}},
        {"select SubmitID,TransCommand,DocAttribID,AttribType,Job from DocConvert", {admin, "convert", 7, 2, "job"}},
        {"select StaffID,PrevStatus,NextStatus from DocStatusChg", {admin, "前", "后"}},
        {"select StaffID,DocID from ImgDis", {admin, record.DocID}},
    };
    for (const auto& [query, row] : rows)
        EXPECT_THAT(read(query).rows, ElementsAre(row));
    EXPECT_EQ(read("select fDis from DocInpt").rows.first(), Row{0.0});
}

TEST_P(Methods, RewriteAUsersRightsWholeOrNotAtAll)
{
    const QStringList groups = server.column("select GroupName from RightGroup where ID<=2 order by ID");
    const Sql held("select RightID from StaffRight where StaffID=? order by RightID", clerk);
    const QList<Sql> clear{Sql("delete from StaffRight where StaffID=?", clerk)};

    app.StaffRightSave(clerk, groups, clear);
    EXPECT_THAT([&] { app.StaffRightSave(clerk, {groups[0], "无此组"}, clear); }, Fails("无此组"));
    app.StaffRightSave(clerk, {});
    app.StaffGrpRightSave("办公室", groups);

    EXPECT_THAT(server.column(held), ElementsAre("1", "2"));
    EXPECT_EQ(server.count("StaffGrpRight", equals("GrpCode", "办公室")), 2);
}

TEST_P(Methods, PassTheirArgumentsToTheirProceduresAndTheOutputsBack)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 doc = server.insert("Doc", {{"ArchivesDate", now}, {"GroupNo", "2005001"}});
    server.insert("DocGroup", {{"GroupNo", "2005001"}});
    server.execute(Sql("update Staff set WorkNo='007' where ID=?", clerk));

    app.InsertKeyWords("烽火台 秋色");
    app.UpdStaff("007", "新名", "a@example.org");
    app.UpdStaffGrp("办公室", "007", 1);
    app.PhotoExifInput(doc, 271, "制造商", "Acme", 5);
    app.NailImgInfoSave(doc, "jpg", "24位", "8*6", 1, upload(app, "x"));
    app.DocGroupNumUpd("2005001");
    app.StartTransProc();
    app.PhotoStatic(now.addDays(-1), now, "密级", "照片档案");

    EXPECT_EQ(read({}, "pdProcedure").value(0, u"数目"), 1);
    EXPECT_EQ(app.GetKeyWords("远处的烽火台"), "烽火台");
    EXPECT_NE(app.GetSubSerialNo("x"), app.GetSubSerialNo("x"));
    const std::pair<Sql, Row> rows[] = {
        {"select UserName,Email,GrpCode from StaffInfoInpt where WorkNo='007'", {"新名", "a@example.org", "办公室"}},
        {"select TagValue,ItemName,ItemValue,ShowOrd from PhotoExif", {271, "制造商", "Acme", 5}},
        {"select Property,FileFormat,DataRate,PicSize,FileSize from DocAttrib", {"预览", "jpg", "24位", "8*6", 1}},
        {"select PhotoNum from DocGroup", {1}},
    };
    for (const auto& [query, row] : rows)
        EXPECT_THAT(read(query).rows, ElementsAre(row));
    EXPECT_THAT([&] { app.NailImgInfoSave(doc, "jpg", "", "", 1, "none.jpg"); }, Fails("找不到文件"));

    server.execute("delete from PhotoShrink");
    EXPECT_THAT(app.GetPhotoShrink(), testing::FieldsAre(800, 600, false));
    server.insert("PhotoShrink", {{"ImgW", 4}, {"ImgH", 3}, {"IsShrink", true}});
    EXPECT_THAT(app.GetPhotoShrink(), testing::FieldsAre(4, 3, true));
}

} // namespace
} // namespace orvane::test
