// A client that speaks to the server past the windows, with less rights than it would need.
#include "platform/base/files.h"
#include "platform/dataset/wire.h"
#include "tests/server/served.h"

#include <QFile>

namespace orvane::test {
namespace {

using testing::Contains;
using testing::UnorderedElementsAre;

/// Whatever the rows of a statement hold, as text; empty when the statement is refused. "pd1" pages a list.
QStringList shownBy(TSecDComConnection& link, const Sql& query, const QString& provider = "pdCmd")
{
    QStringList texts;
    try {
        QVariant ownerData = provider == "pd1" ? QVariant(QVariantList{toVariant(query), QVariant()}) : QVariant();
        for (const Row& row : link.getRecords(provider, query, IAppServer::allRows, ownerData).rows) {
            for (const QVariant& value : row)
                texts.append(value.toString());
        }
    } catch (const Error&) {
    }
    return texts;
}

bool isRefused(const std::function<void()>& attempt)
{
    try {
        attempt();
        return false;
    } catch (const Error&) {
        return true;
    }
}

/// Gives the record an attachment that names the stored file, and throws the refusal.
void attach(TSecDComConnection& link, qint64 record, const QString& storedName)
{
    const QString refusal =
        Edits(link, "pd2", "select * from DocAttribInpt where DocAttribID=0")
            .insert(
                {{"DocAttribID", link.AppServer().GetID("DocAttrib")}, {"DocID", record}, {"PhotoFile", storedName}})
            .refusal();
    if (!refusal.isEmpty())
        throw Error(refusal);
}

class Rights : public Served {
protected:
    Rights()
    {
        // No rights group at all: covered for nothing.
        server.execute(Sql("delete from StaffRight where StaffID=?", nobody));
        // One group that covers "公开" and the class "01" alone.
        const QVariant group = server.value(Sql("select RightID from StaffRight where StaffID=?", limited));
        server.execute(Sql("update RightGroup set SecretAll=?,ClassCodeAll=? where ID=?", false, false, group));
        server.execute(Sql("insert into RightMJ(RightID,SecretID) values(?,1)", group));
        server.execute(Sql("insert into RightClassCode(RightID,ClassCode) values(?,'01')", group));

        server.storeFile(hiddenFile, "hidden bytes");
        server.insert("DocAttrib", {{"DocID", hidden}, {"PhotoFile", hiddenFile}});
        server.storeFile(visibleFile, "visible bytes");
        server.insert("DocAttrib", {{"DocID", visible}, {"PhotoFile", visibleFile}});
        server.insert("PhotoExif", {{"DocID", hidden}, {"ItemName", "机密项"}});
        server.insert("DocVideoImg", {{"DocID", hidden}, {"FileName", "200501\\机密.jpg"}});
        server.insert("UpLoadList", {{"DocID", hidden}, {"StaffID", admin}});
        server.execute(Sql("insert into ImgDis(StaffID,DocID,fDis) values(?,?,0.5)", limited, hidden));
        server.insert("DocStatusChg", {{"DocID", hidden}, {"StaffID", admin}, {"NextStatus", "机密状态"}});
        server.insert("DocDownLoad", {{"DocID", hidden}, {"StaffID", admin}});
        server.insert("DocPhotoBook", {{"DocID", hidden}, {"StaffID", admin}});
        server.execute(Sql("insert into DocDownLoadAsk(DocID,StaffID) values(?,?)", hidden, approver));
        for (const qint64 record : {visible, hidden, ofChildClass}) {
            for (int ord = 0; ord < 14; ++ord)
                server.execute(Sql("insert into ImgHis(DocID,Ord,His) values(?,?,0.5)", record, ord));
        }
        server.execute(Sql("update Staff set EmailPassWord=? where ID=?", QString("admin-mail"), admin));
        server.execute(Sql("update Staff set EmailPassWord=? where ID=?", QString("approver-mail"), approver));
        server.execute(Sql("insert into DocHost(wwwHost,EmailPwd) values('web',?)", QString("host-mail")));
    }

    /// The rows that matter, as the database holds them.
    QList<QList<Row>> snapshot()
    {
        QList<QList<Row>> rows;
        for (const char* table : {"Doc", "DocAttrib", "PhotoExif", "ImgHis", "DocStatusChg", "DocDownLoad",
                                  "DocDownLoadAsk", "DocPhotoBook", "Staff", "StaffRight", "StaffGrp", "RightGroup",
                                  "MenuItem", "RightMJ", "RightClassCode", "SaveFilePath", "DocHost", "DocClass"})
            rows.append(server.select(Sql(QString("select * from %1").arg(table))).rows);
        return rows;
    }

    const qint64 admin = server.value("select ID from Staff where LoginName='admin'").toLongLong();
    const qint64 nobody = server.addUser({.loginName = "nobody"});
    const qint64 limited = server.addUser({.loginName = "limited",
                                           .tags = {101, 102, 103, 104, 106, 107, 205, 206, 501, 602},
                                           .flags = {"bDelete", "bEditImg", "bPrnImg", "bPhotoBook"}});
    const qint64 approver = server.addUser({.loginName = "approver", .tags = {502}});
    const qint64 manager = server.addUser({.loginName = "manager", .tags = {401}});
    const qint64 entrant = server.addUser({.loginName = "entrant", .tags = {101}});
    const qint64 keeper = server.addUser({.loginName = "keeper", .tags = {402}});
    const qint64 visible = server.insert("Doc", {{"Title", "公开照片"}, {"ClassCode", "01"}, {"SecretID", 1}});
    const qint64 hidden = server.insert("Doc", {{"Title", "机密照片"}, {"ClassCode", "02"}, {"SecretID", 4}});
    const qint64 ofChildClass = server.insert("Doc", {{"Title", "子类照片"}, {"ClassCode", "01.01"}, {"SecretID", 1}});
    const qint64 unmarked = server.insert("Doc", {{"Title", "无标记照片"}});
    const QString hiddenFile = "200501\\hidden.jpg";
    const QString visibleFile = "200501\\visible.jpg";

    const std::unique_ptr<TSecDComConnection> asNobody = logIn(server.address(), "nobody", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asLimited = logIn(server.address(), "limited", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asApprover = logIn(server.address(), "approver", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asManager = logIn(server.address(), "manager", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asEntrant = logIn(server.address(), "entrant", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asKeeper = logIn(server.address(), "keeper", "clerk-secret");

    qint64 groupOf(qint64 user)
    {
        return server.value(Sql("select RightID from StaffRight where StaffID=?", user)).toLongLong();
    }
};

ON_BOTH_ENGINES(Rights);

TEST_P(Rights, HideARecordFromEveryViewAndSubSelect)
{
    const QString hiddenKey = QString::number(hidden);
    const QString childKey = QString::number(ofChildClass);
    const Sql readings[] = {
        "select ID,Title from Doc",
        "select DocID,Title,PhotoFile from DocInpt",
        "select DocID,题名 from DocQry",
        "select DocID,PhotoFile from DocAttribInpt",
        "select DocID,PhotoFile from DocAttrib",
        "select DocID,ItemName from PhotoExifInpt",
        "select DocID from ImgHis",
        "select DocID,Title,NextStatus from DocStatusChgQry",
        "select DocID,Title from DocDownLoadQry",
        "select DocID,Title from DocDownLoadAskQry",
        "select DocID,Title from DocPhotoBookQry",
        "select DocID,ItemName from PhotoExif",
        "select DocID,NextStatus from DocStatusChg",
        "select DocID from DocDownLoad",
        "select DocID from DocDownLoadAsk",
        "select DocID from DocPhotoBook",
        "select DocID from ImgDis",
        "select DocID,FileName from DocVideoImg",
        "select DocID from UpLoadList",
        "select Name from DocSecret where ID in (select SecretID from Doc where Title like '%照片%')",
        "select ClassCode from DocClass where exists (select 1 from Doc where ClassCode=DocClass.ClassCode)",
        "select Title from Doc where ID in (select DocID from DocAttrib where PhotoFile like '%hidden%')",
        "select count(*) from Doc where Title like '%机密%'",
        "select Max(Title) from Doc where ClassCode='02'",
        "select count(*) from Doc where ClassCode='02' and Title='机密照片'",
    };
    for (const Sql& query : readings) {
        for (TSecDComConnection* link : {asNobody.get(), asLimited.get()}) {
            const QStringList shown = shownBy(*link, query) + shownBy(*link, "select DocID,Title from DocInpt", "pd1");
            EXPECT_THAT(shown, Not(Contains(hiddenKey))) << query.text().toStdString();
            EXPECT_THAT(shown, Not(Contains(childKey))) << query.text().toStdString();
            for (const char* text : {"机密照片", "子类照片", "机密项", "机密状态", "机密", "02"})
                EXPECT_THAT(shown, Not(Contains(QString(text)))) << query.text().toStdString();
        }
    }

    // Counting does not tell of a hidden record either, unless it looks for a use of a code.
    for (const Sql& query : {Sql("select count(*) from Doc where Title like '%机密%'"),
                             Sql("select count(*) from Doc where ClassCode='02' and Title='机密照片'"),
                             Sql("select count(*) from DocAttrib where PhotoFile like '%hidden%'")})
        EXPECT_THAT(shownBy(*asLimited, query), ElementsAre("0")) << query.text().toStdString();

    // What the limited user is covered for, and records without a mark, stay in sight.
    EXPECT_THAT(shownBy(*asLimited, "select Title from DocInpt"), UnorderedElementsAre("公开照片", "无标记照片"));
    EXPECT_THAT(shownBy(*asNobody, "select Title from DocInpt"), IsEmpty());
    EXPECT_THAT(shownBy(*connection, "select count(*) from Doc"), ElementsAre("4"));
    // A check whether a class is in use, and the next query number of a class, count every record.
    server.execute(Sql("update Doc set QueryNo='02-00007' where ID=?", hidden));
    EXPECT_THAT(shownBy(*asLimited, "select count(*) Num from Doc where ClassCode='02'"), ElementsAre("1"));
    EXPECT_THAT(shownBy(*asLimited, "select max(cast(substring(QueryNo,4,18) as int)) from Doc where ClassCode='02'"),
                ElementsAre("7"));
}

TEST_P(Rights, KeepTheFilesOfAHiddenRecordAndTheSearchAwayFromIt)
{
    client::IVideoClass& calls = asLimited->AppServer();
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"TransFile", [&] { calls.TransFile(hiddenFile); }},
        {"DownLoadFile", [&] { calls.DownLoadFile(hiddenFile, 0); }},
        {"ChkFileExists", [&] { calls.ChkFileExists(hiddenFile); }},
        {"GetVirtualPath", [&] { calls.GetVirtualPath(hiddenFile); }},
        {"GetFullFileName", [&] { calls.GetFullFileName(hiddenFile); }},
        {"DeleFile", [&] { calls.DeleFile(hiddenFile); }},
        {"SaveToFile", [&] { calls.SaveToFile(hiddenFile, "more"); }},
        {"ReplaceFile",
         [&] {
             calls.ReplaceFile({upload(calls, "replaced"), hiddenFile, hiddenFile}, "pd2", {});
         }},
        {"DeleFile of a file in sight", [&] { calls.DeleFile(visibleFile); }},
        {"DeleFile by a user without rights", [&] { asNobody->AppServer().DeleFile(visibleFile); }},
        {"TransFile by a user without rights", [&] { asNobody->AppServer().TransFile(visibleFile); }},
        {"PhotoExifInput", [&] { calls.PhotoExifInput(hidden, 1, "a", "b", 1); }},
        {"DocStatusChgSave", [&] { calls.DocStatusChgSave(limited, hidden, "DESK", "前", "后"); }},
        {"own attachment", [&] { attach(*asLimited, visible, hiddenFile); }},
    };
    const QList<QList<Row>> before = snapshot();
    for (const auto& [name, attempt] : attempts)
        EXPECT_TRUE(isRefused(attempt)) << name;
    EXPECT_EQ(snapshot(), before);
    QFile kept(server.storedPath(hiddenFile));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "hidden bytes");
    EXPECT_TRUE(QFile::exists(server.storedPath(visibleFile)));
    EXPECT_EQ(calls.TransFile(visibleFile), QByteArray("visible bytes"));

    // The closest records are kept only among those that the user sees.
    server.execute(Sql("delete from ImgDis where StaffID=?", limited));
    const QString keys =
        QStringList{QString::number(visible), QString::number(hidden), QString::number(ofChildClass)}.join(',');
    calls.ImgRetrieval(limited, QString("0.5 ").repeated(14).trimmed(), 1, keys);
    EXPECT_THAT(server.column(Sql("select DocID from ImgDis where StaffID=?", limited)),
                ElementsAre(QString::number(visible)));

    // The statistics count them alone too.
    server.execute(Sql("update Doc set ArchivesDate=?", QDateTime::currentDateTime()));
    calls.PhotoStatic(QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime(), "密级", "照片档案");
    QVariant ownerData;
    const RowPacket counted = asLimited->getRecords("pdProcedure", {}, IAppServer::allRows, ownerData);
    QStringList figures;
    for (int row = 0; row < counted.rows.size(); ++row)
        figures << counted.value(row, u"密级").toString() + "=" + counted.value(row, u"数目").toString();
    EXPECT_THAT(figures, UnorderedElementsAre("公开=1", "=1"));
}

TEST_P(Rights, LeaveAFileThatNoRowNamesToTheLoginThatUploadedOrFreedIt)
{
    // An importer covered, as the limited user is, for "公开" and the class "01" alone, and another one.
    const qint64 importer = server.addUser({.loginName = "importer", .tags = {105, 103}});
    const qint64 group = groupOf(importer);
    server.execute(Sql("update RightGroup set SecretAll=?,ClassCodeAll=? where ID=?", false, false, group));
    server.execute(Sql("insert into RightMJ(RightID,SecretID) values(?,1)", group));
    server.execute(Sql("insert into RightClassCode(RightID,ClassCode) values(?,'01')", group));
    server.addUser({.loginName = "rival", .tags = {105}});
    const std::unique_ptr<TSecDComConnection> asImporter = logIn(server.address(), "importer", "clerk-secret");
    const std::unique_ptr<TSecDComConnection> asRival = logIn(server.address(), "rival", "clerk-secret");
    client::IVideoClass& calls = asImporter->AppServer();
    client::IVideoClass& rival = asRival->AppServer();
    const QString stray = "200501\\stray.jpg";
    server.storeFile(stray, "stray bytes");

    const QString mine = upload(calls, "imported bytes");
    const client::UploadedPhoto photo{.Title = "入库照片",
                                      .ClassCode = "01",
                                      .DocType = "照片档案",
                                      .DestFileName = mine,
                                      .DestFileSize = 14,
                                      .DestFileExt = "jpg"};
    client::UploadedPhoto hiddenPhoto = photo;
    hiddenPhoto.ClassCode = "02";
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"TransFile", [&] { rival.TransFile(mine); }},
        {"DownLoadFile", [&] { asNobody->AppServer().DownLoadFile(mine, 0); }},
        {"SaveToFile", [&] { rival.SaveToFile(mine, "more"); }},
        {"DeleFile", [&] { asLimited->AppServer().DeleFile(mine); }},
        {"DocUpLoadClient of another's upload", [&] { rival.DocUpLoadClient(photo); }},
        {"attachment of another's upload", [&] { attach(*asRival, unmarked, mine); }},
        {"TransFile of a stray file", [&] { calls.TransFile(stray); }},
        {"DeleFile of a stray file", [&] { calls.DeleFile(stray); }},
        {"DocUpLoadClient under a hidden class", [&] { calls.DocUpLoadClient(hiddenPhoto); }},
    };
    const QList<QList<Row>> before = snapshot();
    for (const auto& [name, attempt] : attempts)
        EXPECT_TRUE(isRefused(attempt)) << name;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(readFile(server.storedPath(mine)), "imported bytes");
    EXPECT_EQ(readFile(server.storedPath(stray)), "stray bytes");

    // The importer's own upload is theirs to read, to register and, once its record is deleted, to delete.
    EXPECT_EQ(calls.TransFile(mine), QByteArray("imported bytes"));
    calls.DocUpLoadClient(photo);
    const QVariant record = server.value(Sql("select DocID from DocAttrib where PhotoFile=?", mine));
    EXPECT_EQ(server.value(Sql("select ClassCode from Doc where ID=?", record)), "01");
    const QString withdrawn = upload(calls, "withdrawn");
    calls.DeleFile(withdrawn);
    asImporter->execute("pdCmd", {Sql("delete from Doc where ID=?", record)});
    calls.DeleFile(mine);
    EXPECT_FALSE(QFile::exists(server.storedPath(mine)));
    EXPECT_FALSE(QFile::exists(server.storedPath(withdrawn)));
    EXPECT_TRUE(QFile::exists(server.storedPath(stray)));
}

TEST_P(Rights, GiveMailPasswordsOnlyForTheApprovalMail)
{
    const std::pair<TSecDComConnection*, Sql> readings[] = {
        {asLimited.get(), "select EmailPwd from DocHost"},
        {asLimited.get(), Sql("select EmailPassWord from Staff where ID=?", limited)},
        {asLimited.get(), "select EmailPassWord,PassWord from StaffInfoInpt"},
        {asApprover.get(), Sql("select EmailPassWord from Staff where ID=?", admin)},
        {asApprover.get(), "select EmailPassWord from Staff"},
        {connection.get(), "select EmailPassWord,PassWord from StaffInfoInpt"},
        {connection.get(), "select Password from Staff"},
    };
    for (const auto& [link, query] : readings) {
        for (const QString& shown : shownBy(*link, query))
            EXPECT_EQ(shown, "") << query.text().toStdString();
    }
    EXPECT_THAT(shownBy(*asApprover, "select EmailPwd from DocHost"), ElementsAre("host-mail"));
    EXPECT_THAT(shownBy(*asApprover, Sql("select Email,EmailPassWord from Staff where ID=?", approver)),
                ElementsAre("", "approver-mail"));
}

TEST_P(Rights, RefuseRaisingOnesRightsChangingPathsAndLogsAndDeleting)
{
    const qint64 group = groupOf(limited);
    const qint64 ownGroup = groupOf(keeper);
    const qint64 ofUserGroup = server.insert("RightGroup", {{"GroupName", "组的权限"}});
    server.execute(Sql("insert into StaffGrpRight(GrpCode,RightID) values('管理组',?)", ofUserGroup));
    // Records that look blank but were made by another user, or have a describing text.
    const qint64 othersBlank = server.insert("Doc", {{"SubmitStaffID", admin}});
    const qint64 ownDescribed = server.insert("Doc", {{"SubmitStaffID", entrant}, {"KeyWords", "长城"}});
    const QList<std::pair<TSecDComConnection*, Sql>> statements = {
        {asLimited.get(), Sql("insert into StaffRight(StaffID,RightID) values(?,3)", limited)},
        {asLimited.get(), Sql("insert into MenuItem(RightID,MenuTag) values(?,401)", group)},
        {asLimited.get(), Sql("update RightGroup set SecretAll=?,ClassCodeAll=? where ID=?", true, true, group)},
        {asLimited.get(), Sql("delete from RightClassCode where RightID=?", group)},
        {asLimited.get(), Sql("update Staff set UserLevel=0 where ID=?", limited)},
        {asLimited.get(), Sql("update Staff set Password=? where ID=?", QString("mine"), admin)},
        {asLimited.get(), Sql("insert into StaffGrp(StaffID,GrpCode) values(?,'管理组')", limited)},
        {asLimited.get(), "update SaveFilePath set PathName='/'"},
        {asLimited.get(), "insert into SaveFilePath(SrcOrder,PathName,PathType) values(1100,'/',11)"},
        {asLimited.get(), "update DocHost set wwwHost='elsewhere'"},
        {asLimited.get(), Sql("update Doc set SecretID=4 where ID=?", visible)},
        {asLimited.get(), Sql("delete from Doc where ID=?", hidden)},
        {asLimited.get(), Sql("delete from DocAttrib where DocID=?", hidden)},
        {asLimited.get(), Sql("delete from ImgHis where DocID=?", hidden)},
        {asNobody.get(), Sql("delete from Doc where ID=?", visible)},
        {asNobody.get(), Sql("update Doc set Title='改' where ID=?", unmarked)},
        {asNobody.get(), "delete from DocClass"},
        {asNobody.get(), Sql("insert into PhotoExif(DocID,ItemName) values(?,'x')", hidden)},
        {asLimited.get(), Sql("insert into ImgHis(DocID,Ord,His) values(?,20,1)", hidden)},
        {asLimited.get(), Sql("update PhotoExif set DocID=? where DocID=?", hidden, visible)},
        {asApprover.get(), Sql("update Staff set Password=? where ID=?", QString("mine"), admin)},
        // Users of level 0 are kept by their own kind, and a new record may be taken back only while blank.
        {asManager.get(), Sql("update Staff set Password=? where ID=?", QString("mine"), admin)},
        {asManager.get(), Sql("delete from Staff where ID=?", admin)},
        {asManager.get(), "insert into Staff(LoginName,UserLevel) values('boss',0)"},
        {asEntrant.get(), Sql("delete from Doc where ID=?", unmarked)},
        {asEntrant.get(), Sql("delete from Doc where ID=?", othersBlank)},
        {asEntrant.get(), Sql("delete from Doc where ID=?", ownDescribed)},
        // A rights group's keeper gives no menu item that they do not hold, and keeps the preset and the held groups.
        {asKeeper.get(), Sql("insert into MenuItem(RightID,MenuTag) values(?,401)", ownGroup)},
        {asKeeper.get(), Sql("insert into MenuItem(RightID,MenuTag) values(?,103)", group)},
        {asKeeper.get(), Sql("update MenuItem set MenuTag=401 where RightID=?", ownGroup)},
        {asKeeper.get(), "delete from RightGroup where ID=1"},
        {asKeeper.get(), "update RightGroup set GroupName='改名' where ID=2"},
        {asKeeper.get(), Sql("delete from RightGroup where ID=?", group)},
        {asKeeper.get(), Sql("delete from RightGroup where ID=?", ofUserGroup)},
        {asKeeper.get(), "delete from RightGroup where GroupName='组的权限'"},
        // Nobody rewrites a log, and no statement names a stored file.
        {connection.get(), "update DocStatusChg set NextStatus='改'"},
        {connection.get(), "delete from DocDownLoad"},
        {connection.get(), "delete from SysRec"},
        {connection.get(), Sql("update DocAttrib set PhotoFile=? where DocID=?", QString("200501\\x.jpg"), hidden)},
        {connection.get(), Sql("insert into DocGroupDoc(GroupID,FileName) values(1,?)", hiddenFile)},
    };
    const QList<QList<Row>> before = snapshot();
    for (const auto& [link, statement] : statements) {
        try {
            link->execute("pdCmd", {statement});
        } catch (const Error&) {
        }
    }
    EXPECT_EQ(snapshot(), before);
    // The window's rewrite of a group's items, with one that its user does not hold.
    EXPECT_TRUE(isRefused([&] {
        asKeeper->execute("pdCmd", {Sql("delete from MenuItem where RightID=?", ownGroup),
                                    Sql("insert into MenuItem(RightID,MenuTag) values(?,402)", ownGroup),
                                    Sql("insert into MenuItem(RightID,MenuTag) values(?,401)", ownGroup)});
    }));
    EXPECT_EQ(snapshot(), before);

    client::IVideoClass& calls = asLimited->AppServer();
    EXPECT_TRUE(isRefused([&] { calls.StaffRightSave(limited, {"系统管理员"}); }));
    EXPECT_TRUE(isRefused([&] { asNobody->AppServer().PhotoStatic({}, {}, "ClassCode", "照片档案"); }));
    EXPECT_TRUE(isRefused([&] { asNobody->AppServer().ImgRetrieval(nobody, "1", 1, "1"); }));
    const auto records = [&](const char* columns, qint64 record) {
        return Edits(*connection, "pd1", Sql(QString("select %1 from DocInpt where DocID=?").arg(columns), record));
    };
    // Each made as the system user sees the rows, and sent by another.
    const std::tuple<TSecDComConnection*, const char*, std::function<Edits()>> edits[] = {
        {asLimited.get(), "pd2",
         [&] {
             return Edits(*connection, "pd2", "select * from RightGroupInpt").modify(0, {{"bDelete", true}});
         }},
        {asLimited.get(), "pd2",
         [&] {
             return Edits(*connection, "pd2", Sql("select * from StaffInfoInpt where StaffID=?", limited))
                 .modify(0, {{"UserLevel", 0}});
         }},
        {asLimited.get(), "pd2",
         [&] {
             return Edits(*connection, "pd2", Sql("select * from StaffInfoInpt where StaffID=?", approver))
                 .modify(0, {{"Email", "elsewhere@example.org"}});
         }},
        {asLimited.get(), "pd1", [&] { return records("DocID,Title", hidden).remove(0); }},
        {asLimited.get(), "pd1",
         [&] {
             return records("DocID,Title", hidden).modify(0, {{"Title", "改"}});
         }},
        {asLimited.get(), "pd1",
         [&] {
             return records("DocID,SecretID", visible).modify(0, {{"SecretID", 4}});
         }},
        {asLimited.get(), "pd1",
         [&] {
             return records("DocID,ClassCode", visible).modify(0, {{"ClassCode", "01.01"}});
         }},
        {asNobody.get(), "pd1",
         [&] {
             return records("DocID,Title", unmarked).modify(0, {{"Title", "改"}});
         }},
        {asNobody.get(), "pd2", [&] { return Edits(*connection, "pd2", "select * from DocDownLoadAskQry").remove(0); }},
        {asLimited.get(), "pd1",
         [&] {
             return Edits(*connection, "pd1", "select DocID,Title from DocInpt where DocID=0")
                 .insert({{"Title", "无编号"}});
         }},
        {asKeeper.get(), "pd2",
         [&] {
             return Edits(*connection, "pd2", "select * from RightGroupInpt where RightID=3")
                 .modify(0, {{"GroupName", "改名"}});
         }},
        {asKeeper.get(), "pd2",
         [&] {
             return Edits(*connection, "pd2", Sql("select * from RightGroupInpt where RightID=?", group)).remove(0);
         }},
        {connection.get(), "pd4",
         [&] {
             return Edits(*connection, "pd4", "select ID,DocID,PhotoFile from DocAttrib")
                 .modify(0, {{"PhotoFile", "200501\\x.jpg"}});
         }},
    };
    for (const auto& [link, provider, made] : edits) {
        const Edits change = made();
        EXPECT_TRUE(link->applyUpdates(provider, change.delta()).refused) << change.delta().query.text().toStdString();
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_P(Rights, GiveNoUserUserGroupOrHeldRightsGroupMoreThanTheGiverHolds)
{
    // A keeper of rights groups who is covered for "公开" and the class "01" alone, and user groups, one of which holds
    // the preset group of the system's administrators.
    const qint64 narrowKeeper = server.addUser({.loginName = "narrow", .tags = {402}});
    const qint64 narrowGroup = groupOf(narrowKeeper);
    server.execute(Sql("update RightGroup set SecretAll=?,ClassCodeAll=? where ID=?", false, false, narrowGroup));
    server.execute(Sql("insert into RightMJ(RightID,SecretID) values(?,1)", narrowGroup));
    server.execute(Sql("insert into RightClassCode(RightID,ClassCode) values(?,'01')", narrowGroup));
    const auto asNarrow = logIn(server.address(), "narrow", "clerk-secret");
    server.execute("insert into StaffGrpRight(GrpCode,RightID) values('管理组',3)");
    server.execute(Sql("insert into StaffGrp(StaffID,GrpCode) values(?,'普通组')", manager));
    const qint64 group = groupOf(limited);
    const qint64 managersGroup = groupOf(manager);
    const auto statement = [](TSecDComConnection& link, const Sql& text) {
        return [&link, text] { link.execute("pdCmd", {text}); };
    };
    const auto edit = [&](TSecDComConnection& link, const Sql& query, const QVariantMap& values) {
        return [&, query, values] {
            const Edits change = Edits(*connection, "pd2", query).modify(0, values);
            if (const std::optional<RowError> refused = link.applyUpdates("pd2", change.delta()).refused)
                throw Error(refused->message);
        };
    };
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"StaffRightSave", [&] { asManager->AppServer().StaffRightSave(manager, {"系统管理员"}); }},
        {"StaffGrpRightSave", [&] { asManager->AppServer().StaffGrpRightSave("普通组", {"系统管理员"}); }},
        {"StaffRight", statement(*asManager, Sql("insert into StaffRight(StaffID,RightID) values(?,3)", manager))},
        {"StaffGrp", statement(*asManager, Sql("update StaffGrp set GrpCode='管理组' where StaffID=?", manager))},
        {"StaffGrpRight", statement(*asManager, "update StaffGrpRight set GrpCode='普通组' where GrpCode='管理组'")},
        {"user's group",
         edit(*asManager, Sql("select * from StaffInfoInpt where StaffID=?", manager), {{"GrpCode", "管理组"}})},
        {"flag", statement(*asKeeper, Sql("update RightGroup set bDelete=1 where ID=?", groupOf(keeper)))},
        {"routed flag",
         edit(*asKeeper, Sql("select * from RightGroupInpt where RightID=?", managersGroup), {{"bEditImg", true}})},
        {"SecretAll", statement(*asNarrow, Sql("update RightGroup set SecretAll=1 where ID=?", group))},
        {"ClassCodeAll",
         edit(*asNarrow, Sql("select * from RightGroupInpt where RightID=?", group), {{"ClassCodeAll", true}})},
        {"RightMJ", statement(*asNarrow, Sql("insert into RightMJ(RightID,SecretID) values(?,4)", group))},
        {"RightClassCode",
         statement(*asNarrow, Sql("insert into RightClassCode(RightID,ClassCode) values(?,'02')", group))},
        {"MenuItem", statement(*asNarrow, Sql("insert into MenuItem(RightID,MenuTag) values(?,401)", narrowGroup))},
    };
    const QList<QList<Row>> before = snapshot();
    const QList<Row> groupsBefore = server.select("select * from StaffGrpRight").rows;
    for (const auto& [name, attempt] : attempts)
        EXPECT_TRUE(isRefused(attempt)) << name;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(server.select("select * from StaffGrpRight").rows, groupsBefore);

    // What the giver holds may be given, a secrecy level the narrow keeper has among them, and level 0 gives what it
    // will.
    asManager->AppServer().StaffRightSave(
        entrant, {server.value(Sql("select GroupName from RightGroup where ID=?", managersGroup)).toString()});
    asNarrow->execute("pdCmd", {Sql("delete from RightMJ where RightID=?", group),
                                Sql("insert into RightMJ(RightID,SecretID) values(?,1)", group)});
    app.StaffRightSave(manager, {"系统管理员"});
    EXPECT_EQ(server.count("StaffRight", allOf({equals("StaffID", entrant), equals("RightID", managersGroup)})), 1);
    EXPECT_EQ(server.count("StaffRight", allOf({equals("StaffID", manager), equals("RightID", 3)})), 1);
}

TEST_P(Rights, RefuseAnEmptyLoginPasswordFromAnyoneButLetAMailPasswordBeCleared)
{
    const std::pair<TSecDComConnection*, qint64> changes[] = {
        {connection.get(), admin}, {asManager.get(), entrant}, {asLimited.get(), limited}};
    const QList<QList<Row>> before = snapshot();
    for (const auto& [link, user] : changes) {
        EXPECT_TRUE(isRefused([&] { link->execute("pdCmd", {Sql("update Staff set Password='' where ID=?", user)}); }));
        // The password is never shown, so the client says what it was.
        Delta cleared = Edits(*connection, "pd2", Sql("select * from StaffInfoInpt where StaffID=?", user))
                            .modify(0, {{"PassWord", ""}})
                            .delta();
        cleared.changes[0].oldValues[fieldIndex(cleared.fields, u"PassWord")] = "was";
        EXPECT_TRUE(link->applyUpdates("pd2", cleared).refused);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_NO_THROW(logIn(server.address(), "admin", adminPassword));
    EXPECT_NO_THROW(logIn(server.address(), "entrant", "clerk-secret"));

    Delta mailCleared = Edits(*connection, "pd2", Sql("select * from StaffInfoInpt where StaffID=?", approver))
                            .modify(0, {{"EmailPassWord", ""}})
                            .delta();
    mailCleared.changes[0].oldValues[fieldIndex(mailCleared.fields, u"EmailPassWord")] = "was";
    EXPECT_FALSE(connection->applyUpdates("pd2", mailCleared).refused);
    EXPECT_EQ(server.value(Sql("select EmailPassWord from Staff where ID=?", approver)), "");
    // A user who was never given a password cannot log in without one.
    server.addUser({.loginName = "blank", .password = ""});
    EXPECT_EQ(connectionTo(server.address())->AppServer().UserLogin("blank", "", "DESK").nResult,
              client::LoginResult::WrongPassword);
}

TEST_P(Rights, LetAUserDoWhatTheirWindowsDo)
{
    const Sql own("update Staff set Password=? where ID=?", QString("new-secret"), limited);
    asLimited->execute("pdCmd", {own, Sql("update Doc set Title='新题名' where ID=?", visible)});
    EXPECT_EQ(Edits(*asLimited, "pd1", Sql("select DocID,Title,SecretID from DocInpt where DocID=?", unmarked))
                  .modify(0, {{"Title", "有标记"}, {"SecretID", 1}})
                  .refusal(),
              "");
    asApprover->execute("pdCmd", {"update DocDownLoadAsk set IsRefused=1"});
    asManager->execute("pdCmd", {Sql("update Staff set Password=? where ID=?", QString("given"), entrant)});
    const qint64 blank = server.insert("Doc", {{"SubmitStaffID", entrant}, {"QueryNo", "01-00001"}});
    logIn(server.address(), "entrant", "given")->execute("pdCmd", {Sql("delete from Doc where ID=?", blank)});
    // The rights editor writes a group's items back whole, the ones that its user does not hold among them.
    const qint64 group = server.insert("RightGroup", {{"GroupName", "编辑的组"}});
    for (const int tag : {103, 205})
        server.execute(Sql("insert into MenuItem(RightID,MenuTag) values(?,?)", group, tag));
    asKeeper->execute("pdCmd", {Sql("delete from MenuItem where RightID=?", group),
                                Sql("insert into MenuItem(RightID,MenuTag) values(?,103)", group),
                                Sql("insert into MenuItem(RightID,MenuTag) values(?,402)", group)});
    EXPECT_THAT(server.column(Sql("select MenuTag from MenuItem where RightID=? order by MenuTag", group)),
                ElementsAre("103", "402"));
    const qint64 unheld = server.insert("RightGroup", {{"GroupName", "空组"}});
    asKeeper->execute("pdCmd", {"update RightGroup set bDelete=1 where ID=1",
                                Sql("update RightGroup set GroupName='旧组' where ID=?", unheld),
                                Sql("delete from RightGroup where ID=?", unheld)});
    EXPECT_EQ(server.count("RightGroup", equals("ID", unheld)), 0);
    // A volume's new number reaches all its records.
    server.execute("update Doc set DocmNo='A00001'" + where(isIn("ID", {visible, hidden})));
    asLimited->execute("pdCmd", {"update Doc set DocmNo='A00002' where DocmNo='A00001'"});
    EXPECT_EQ(server.count("Doc", Sql("DocmNo='A00002'")), 2);

    EXPECT_EQ(server.value(Sql("select Title from Doc where ID=?", visible)), "新题名");
    EXPECT_EQ(server.value(Sql("select Title from Doc where ID=?", unmarked)), "有标记");
    EXPECT_EQ(server.count("DocDownLoadAsk", Sql("IsRefused=?", true)), 1);
    EXPECT_NO_THROW(logIn(server.address(), "limited", "new-secret"));
    client::IVideoClass& calls = asLimited->AppServer();
    EXPECT_FALSE(calls.ReplaceFile({upload(calls, "edited"), visibleFile, visibleFile}, "pd2", {}).refused);
    EXPECT_EQ(calls.TransFile(visibleFile), QByteArray("edited"));
    EXPECT_NO_THROW(logIn(server.address(), "entrant", "given"));
    EXPECT_EQ(server.count("Doc", equals("ID", blank)), 0);
}

} // namespace
} // namespace orvane::test
