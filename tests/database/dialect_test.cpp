#include "tests/database/database_fixture.h"

#include "database/guard.h"

#include <QDateTime>

namespace orvane::test {
namespace {

using testing::ElementsAre;

class Dialect : public DatabaseTest {
protected:
    Dialect()
    {
        const QString insert =
            "insert into Doc(ID,Title,ClassCode,QueryNo,StatusID,PicDate,ArchivesDate,GroupSerialNo) values";
        run({Sql(insert + "(1,'Harbour 港口','01','01-00003',3,'2005.03.07','2005-03-07 00:00:00',2)"),
             Sql(insert + "(2,'it''s C:\\50%','01.02','01.02-00010','3','2005-3-31','2005.03.07 23:59:59',null)"),
             Sql(insert + "(3,'ÉTÉ','02.01','02.01-x',1,'2006-01-01 10:00:00','2005.03.08',1)"),
             Sql(insert + "(4,null,'01','01-100000',null,null,null,1)")});
    }
};

TEST_P(Dialect, ConditionsFindTheSameRecordsOnBothEngines)
{
    const std::pair<Sql, const char*> cases[] = {
        {"title LIKE '%harBOUR%'", "1"},
        {contains("Title", "港_"), "1"},
        {contains("Title", "港口"), "1"},
        {contains("Title", "50"), "2"},
        {contains("Title", "50%"), "2"},
        {contains("GroupSerialNo", "2"), "1"},
        {"Title not like '%港口%'", "2 3 4"},
        {anyOf({contains("Title", "港口"), contains("QueryNo", "港口"), contains("ClassName", "港口"),
                contains("Title", "00010"), contains("QueryNo", "00010"), contains("Comment", "00010")}),
         "1 2"},
        {"not (Title like '%港口%' or QueryNo like '%港口%' or Comment like '%港口%') and DocID<4", "2 3"},
        {contains("Title", "'s c:\\5"), "2"},
        {contains("Title", "été"), ""},
        {contains("Title", QString("港") + QChar::Null + "口"), "1"},
        {"Title not like '%港%'", "2 3 4"},
        {"SecretName<>'公开' and ClassName not like '%(01)%'", "2 3"},
        {"ClassName='庆典(01.02)' or StatusName like '未%' and DocID>3", "2"},
        {"StatusName not like '已%'", "3 4"},
        {"StatusName like '%%' and ClassName like ''", "3"},
        {"left(ClassCode,2)='01' and StatusID=3", "1 2"},
        {Sql("left(ClassCode,?)=?", 5, "01.02"), "2"},
        {"left(ClassCode,5)='01'", "1 4"},
        {"StatusID<>3", "3 4"},
        {"DocID='2' or GroupSerialNo is null", "2"},
        {"(DateDiff(day,'2005.03.01',PicDate)>=0 and DateDiff(day,'2005.03.31',PicDate)<=0)", "1 2"},
        {Sql("datediff(day,?,PicDate)>0", QDate(2005, 3, 31)), "3"},
        {"DateDiff(day,'2005.03.07',ArchivesDate)=0", "1 2"},
        {"DateDiff(day,'2005.03.07',ArchivesDate)<>0", "3"},
        {"DateDiff(day,'2005.03.07',ArchivesDate)>0", "3"},
        {"DateDiff(day,'2005.03.09',ArchivesDate)<-1", "1 2"},
        {"DateDiff(day,'9999.12.31',ArchivesDate)<=0", "1 2 3"},
        {"DocID in (1,'3',9)", "1 3"},
        {isIn("Title", {"ÉTÉ", "it's C:\\50%", "\",{"}), "2 3"},
        {isIn("PicDate", {"2005.3.7"}), "1"},
        {Sql("DocID not in (?)", QVariantList()), "1 2 3 4"},
        {isIn("DocID", {}), ""},
        {"DocID in (select top 2 ID from doc order by PicDate desc)", "2 3"},
        {"not exists (select ID from DocStatus s where s.ID=DocInpt.StatusID)", "4"},
    };
    for (const auto& [condition, expected] : cases)
        EXPECT_EQ(shown("select DocID from DocInpt" + where(condition)), expected) << condition.text().toStdString();
}

TEST_P(Dialect, ResultsAreOrderedAndSummedAlike)
{
    const std::pair<Sql, const char*> cases[] = {
        {"select ID from Doc order by GroupSerialNo", "2 3 4 1"},
        {"select ID from Doc where ID>0 order by GroupSerialNo DESC ", "1 3 4 2"},
        {"select top 1 Title t from Doc order by t desc", "ÉTÉ"},
        {"select Distinct ClassCode,StatusID from Doc Order by ClassCode desc", "02.01|1 01.02|3 01| 01|3"},
        {"select count(*) num,Min(ID) MinID,Max(PicDate) as m,sum(GroupSerialNo) from Doc", "4|1|2006.01.01|4"},
        {"select Max(ID),count(*) from Doc where ID>9", "|0"},
        {"select max(cast(substring(QueryNo,4,18) as int)) as  MaxQueryNo from doc where ClassCode = '01'", "100000"},
        {"select max(cast(substring(QueryNo,7,18) as int)) from doc where ClassCode='02.01'", ""},
        {"select 题名,摄影时间,归档日期 from DocQry where DocID in (2)", "it's C:\\50%|2005.03.31|2005.03.07 23:59:59"},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(shown(query), expected) << query.text().toStdString();
}

TEST_P(Dialect, FieldsHaveTheirDeclaredNamesAndTypes)
{
    run({"insert into docattrib(docid,filesize,isdefault) values('1',5000000000,1)"});

    const RowPacket record =
        connection.select("select docid,TITLE,picdate,archivesdate,fdis,classname from docinpt", 1);
    EXPECT_THAT(record.fields,
                ElementsAre(FieldDef{"DocID", FieldType::Integer}, FieldDef{"Title", FieldType::Text, 1000},
                            FieldDef{"PicDate", FieldType::Date}, FieldDef{"ArchivesDate", FieldType::DateTime},
                            FieldDef{"fDis", FieldType::Decimal}, FieldDef{"ClassName", FieldType::Text}));
    EXPECT_THAT(record.rows, ElementsAre(Row{1LL, "Harbour 港口", QDate(2005, 3, 7), QDateTime({2005, 3, 7}, {0, 0}),
                                             QVariant(), "活动(01)"}));
    const RowPacket file = connection.select("select * from DocAttribInpt where IsDefault=1");
    EXPECT_EQ(file.value(0, u"IsDefault").typeId(), QMetaType::Bool);
    EXPECT_EQ(file.value(0, u"FileSizeKB"), QVariant(4882812LL));
}

TEST_P(Dialect, TakesEveryFormOfChange)
{
    run({"insert into DocComeFrom values('购买',5)", "insert into DocSecret values('9','其它')",
         "insert into DocHost(wwwHost) values(null)", "insert into ImgHis(DocID,Ord,His) values(1,0,1.5E-05)",
         "insert into DocPhotoBook(DocID,GenDate,StaffID) values(1,getdate(),1)",
         "insert into DocDownLoadAsk(DocID,StaffID) values(1,1)",
         "update DocPhotoBookFld set IsUsed=0where SurName<>'Title' and SurName<>'PicMan'",
         "update DocPhotoBookFld set IsUsed=1where SurName='Title'"});

    EXPECT_EQ(connection.execute("delete from Doc where (ID<>1) and StatusID in (select ID from DocStatus)"), 2);
    EXPECT_EQ(shown("select * from DocComeFrom where ShowOrd>4"), "购买|5");
    EXPECT_EQ(shown("select ID,wwwHost from DocHost"), "1|");
    EXPECT_EQ(shown("select His from ImgHis"), displayText(1.5e-5));
    EXPECT_EQ(shown("select SurName from DocPhotoBookFld where IsUsed=1"), "Title PicMan");
    EXPECT_EQ(shown("select DocID from DocPhotoBookQry where DateDiff(day,getdate(),Gendate)>=-1"), "1");
    EXPECT_TRUE(connection.value("select DownLoadAskTime from DocDownLoadAskQry").toDateTime().isValid());
}

TEST_P(Dialect, RefusesWhatItDoesNotKnowBeforeTheEngineSeesIt)
{
    const std::pair<Sql, const char*> cases[] = {
        {"select ID from Doc; delete from Doc", "“; ”"},
        {"select ID from Doc -- where ID=1", "--"},
        {"select ID /* x */ from Doc", "/*"},
        {"drop table Doc", "drop"},
        {"select ID from Doc union select ID from Staff", "union"},
        {"select load_extension('x') from Doc", "函数“load_extension”"},
        {"select * from sqlite_master", "没有表"},
        {"select * from pg_shadow", "没有表"},
        {"select * from LoginToken", "没有表"},
        {"select rowid from Doc", "没有字段“rowid”"},
        {"select ID from Doc where Title='open", "引号"},
        {"select ID from Doc where ID=?", "参数"},
        {"select ID from Doc where ID='1 or 1=1'", "整数"},
        {"select ID from Doc where PicDate='2005.02.30'", "日期"},
        {"select ID from Doc where Title=ID", "类型"},
        {"select Title,count(*) from Doc", "统计函数"},
        {"select ID from Doc where max(ID)=1", "统计函数"},
        {"select distinct Title from Doc order by ID", "排序"},
        {"delete from DocInpt", "视图"},
        {"update Staff set Email=EmailPassWord", "一个值"},
        {"update DocAttrib set FileSizeKB=1", "FileSizeKB"},
        {"insert into DocKeys values('a','b')", "个数"},
        {Sql("update Doc set PicMan=?", QString(201, u'名')), "最多"},
        {Sql("select ID from Doc where " + QString(100'000, '(')), "嵌套太深"},
    };
    for (const auto& [statement, reason] : cases) {
        const QString refusal = refusalOf(statement);
        EXPECT_THAT(refusal, HasText(QString(reason).remove(' '))) << statement.text().left(80).toStdString();
    }
    EXPECT_THAT(failureOf([&] { connection.select("delete from Doc"); }), HasText("select"));
    EXPECT_EQ(count("Doc"), 4);
}

TEST_P(Dialect, WhateverNestingItAcceptsTheEngineRuns)
{
    const QString wrappings[] = {"DocID=1 or (DocID>0 and (%1))", "not (%1)",
                                 "DocID>0 and DocID in (select DocID from DocInpt where %1)"};
    for (const QString& wrapping : wrappings) {
        QString condition = "DocID in (1) or ClassName like 'a'";
        QString outcome;
        do {
            condition = wrapping.arg(condition);
            outcome = refusalOf(Sql("select DocID from DocInpt where " + condition));
        } while (outcome == "(no failure)");
        EXPECT_THAT(outcome, HasText("嵌套太深"));
    }
}

TEST_P(Dialect, TakesLongListsAndLongSearches)
{
    QVariantList keys;
    QStringList written;
    for (int key = 3; key < 100'003; ++key) {
        keys.append(key);
        written.append(QString::number(key));
    }
    Sql narrowed = anyOf(QList<Sql>(3000, contains("Title", "港")));
    for (int search = 0; search < 50; ++search)
        narrowed = allOf({narrowed, "DocID>0 or Title=''"});

    EXPECT_EQ(shown("select ID from Doc" + where(isIn("ID", keys))), "3 4");
    EXPECT_EQ(shown(Sql("select ID from Doc where ID in (" + written.join(',') + ")")), "3 4");
    EXPECT_EQ(shown("select DocID from DocInpt" + where(narrowed)), "1");
}

TEST_P(Dialect, AListKeepsItsKeysWhileItsRowsChange)
{
    const Sql list = "select * from DocInpt where left(ClassCode,1)='0' order by GroupSerialNo desc";
    const db::KeyList found = connection.keysOf(list);
    run({"delete from Doc where ID=3", "update Doc set ClassCode='',Title='moved' where ID=4"});

    const RowPacket packet = connection.rowsOf(list, found.keys.mid(1));

    EXPECT_THAT(found.keys, ElementsAre(1, 3, 4, 2));
    EXPECT_EQ(packet.fields, found.fields);
    ASSERT_EQ(packet.rows.size(), 2);
    EXPECT_EQ(packet.value(0, u"Title"), "moved");
    EXPECT_EQ(packet.value(1, u"DocID"), 2);
    EXPECT_THROW(connection.keysOf("select SerialNo from DocInpt"), Error);
}

TEST_P(Dialect, TellsTheTableBehindAQuery)
{
    const db::Origin view = connection.originOf("select ClassName,Title t,DocID from DocInpt");
    EXPECT_EQ(view.table, "Doc");
    EXPECT_THAT(view.columns, ElementsAre("", "Title", "ID"));
    EXPECT_THAT(view.key, ElementsAre(2));
    EXPECT_THAT(connection.originOf("select Email,Password,WorkNo from Staff").key, ElementsAre(0, 2));
    for (const Sql& query : {Sql("select count(*) from Doc"), Sql("select PathName from QryPhotoSavePath")})
        EXPECT_THROW(connection.originOf(query), Error);
}

class ArchivedOnly : public db::Guard {
public:
    void check(const db::Statement& statement) const override
    {
        seen.clear();
        for (const db::Access& access : statement.accesses) {
            seen += (access.verb == db::Verb::Select ? " reads " : " writes ") + access.relation->name;
            for (const db::Column* column : access.columns)
                seen += '.' + column->field.name;
            if (access.relation->table == "Staff")
                throw Error("无权");
        }
    }

    Sql visibleRows(const db::Statement&, const db::Query& query) const override
    {
        const db::Relation& relation = *query.from.relation;
        if (relation.table == "Doc")
            return equals("StatusID", 3);
        return relation.name == "ImgHis" ? Sql("exists (select ID from Doc where ID=ImgHis.DocID and StatusID=3)")
                                         : Sql();
    }

    mutable QString seen;
};

TEST_P(Dialect, AGuardSeesEveryAccessAndHidesRowsEverywhere)
{
    const ArchivedOnly guard;
    const auto guarded = [&](const Sql& query) {
        return shown(connection.select(query, db::Connection::allRows, &guard));
    };
    run({"insert into ImgHis values(1,0,0.5)", "insert into ImgHis values(3,0,0.5)"});

    EXPECT_EQ(guarded("select DocID from DocInpt where DocID=3 or DocID=1"), "1");
    EXPECT_EQ(guarded("select Name from DocStatus where ID in (select StatusID from Doc)"), "已归档");
    EXPECT_EQ(guarded("select DocID from ImgHis Doc"), "1");
    EXPECT_EQ(connection.rowsOf("select * from DocInpt", {3, 2}, &guard).rows.size(), 1);
    EXPECT_THROW(guarded("select ID from Doc where exists (select ID from StaffInfoInpt)"), Error);
    EXPECT_EQ(connection.execute("update Doc set Duty='x' where ID in (select DocID from ImgHis where Ord=0)", &guard),
              1);
    EXPECT_EQ(guard.seen, " writes Doc.Duty reads Doc.ID reads ImgHis.Ord.DocID");
}

ON_BOTH_ENGINES(Dialect);

} // namespace
} // namespace orvane::test
