#include "tests/server/served.h"

namespace orvane::test {
namespace {

class Updates : public Served {
protected:
    Edits edit(const QString& provider, const Sql& query) { return {*connection, provider, query}; }
    Edits editRecords() { return edit("pd1", "select * from DocInpt order by DocID"); }
};

ON_BOTH_ENGINES(Updates);

TEST_P(Updates, ReachTheTableOfEveryRoute)
{
    const qint64 doc = server.insert("Doc", {{"Title", "长城"}});
    const qint64 group = server.insert("DocGroup", {{"GroupNo", "2005001"}});
    const qint64 volume = server.insert("DocDocm", {{"DocmNo", "A00001"}});
    const struct {
        QString provider, table, keyField, field;
        QVariantMap more = {};
    } routes[] = {
        {"pd1", "Doc", "DocID", "Title"},
        {"pd2", "DocProject", "DocProjectID", "Name"},
        {"pd2", "StaffArchive", "StaffArchiveID", "Name"},
        {"pd2", "DocUser", "DocUserID", "Name"},
        {"pd2", "RightGroup", "RightID", "GroupName"},
        {"pd2", "Staff", "StaffID", "UserName"},
        {"pd2", "DocAttrib", "DocAttribID", "PicSize", {{"DocID", doc}}},
        {"pd2", "DocDocm", "DocDocmID", "DocmName"},
        {"pd2", "DocDocmAttrib", "DocDocmAttribID", "ItemName", {{"DocmID", volume}}},
        {"pd4", "PhotoExif", "PhotoExifID", "ItemValue", {{"DocID", doc}}},
        {"pd4", "DocGroup", "DocGroupID", "GroupName"},
        {"pd4", "DocGroupDoc", "DocGroupDocID", "Title", {{"GroupID", group}}},
    };
    for (const auto& [provider, table, keyField, field, more] : routes) {
        SCOPED_TRACE(table.toStdString());
        const qint64 key = app.GetID(table);
        const Sql view =
            Sql("select * from " + (table == "Staff" ? "StaffInfo" : table) + "Inpt") + where(equals(keyField, key));
        const Sql stored = Sql("select " + field + " from " + table) + where(equals("ID", key));
        QVariantMap values = more;
        values.insert({{keyField, key}, {field, "O'Neil"}});

        ASSERT_EQ(edit(provider, view).insert(values).refusal(), "");
        EXPECT_THAT(server.column(stored), ElementsAre("O'Neil"));
        EXPECT_EQ(edit(provider, view).modify(0, {{field, "新"}}).refusal(), "");
        EXPECT_THAT(server.column(stored), ElementsAre("新"));
        EXPECT_EQ(edit(provider, view).remove(0).refusal(), "");
        EXPECT_THAT(server.column(stored), IsEmpty());
    }
}

TEST_P(Updates, OfAKindThatARouteLeavesOutCountAsAppliedAndWriteNothing)
{
    const Sql previews = "select * from DocPreviewParamInpt";
    const qint64 captions = server.count("DocCommFld");
    const qint64 doc = server.insert("Doc", {});
    server.execute(Sql("insert into DocDownLoadAsk(DocID,StaffID) values(?,?)", doc, server.addUser()));
    server.insert("UpLoadList", {{"DocID", doc}});

    Edits requests = edit("pd2", "select * from DocDownLoadAskQry");
    EXPECT_EQ(requests.modify(0, {{"IsRefused", true}}).insert({{"DocDownLoadAskID", 9}}).refusal(), "");
    Edits uploads = edit("pd2", "select * from UpLoadListInpt");
    EXPECT_EQ(uploads.remove(0).insert({{"UpLoadListID", 9}}).refusal(), "");
    EXPECT_EQ(edit("pd2", previews).modify(0, {{"pImgW", 123}}).remove(0).insert({{"pImgW", 5}}).refusal(), "");
    EXPECT_EQ(edit("pdCmd", "select * from DocCommFld order by ID").modify(0, {{"DisName", "改"}}).remove(1).refusal(),
              "");

    EXPECT_THAT(server.column("select IsRefused from DocDownLoadAsk"), ElementsAre("True"));
    EXPECT_EQ(server.count("UpLoadList"), 0);
    EXPECT_THAT(server.column("select pImgW from DocPreviewParam"),
                testing::AllOf(testing::Contains("123"), Not(testing::Contains("5"))));
    EXPECT_EQ(server.count("DocCommFld"), captions);
    EXPECT_EQ(server.count("DocCommFld", equals("DisName", "改")), 1);
}

TEST_P(Updates, WriteOnlyTheChangedColumnsAndTakeDownloadRowsWithARecord)
{
    const qint64 doc = server.insert("Doc", {{"Title", "旧"}, {"PicMan", "甲"}, {"PicDate", QDate(2005, 3, 7)}});
    server.execute(Sql("insert into DocDownLoad(DocID) values(?)", doc));
    Edits mine = editRecords().modify(0, {{"Title", "新"}, {"PicDate", QVariant()}});
    server.execute("update Doc set PicMan='乙'");

    EXPECT_EQ(mine.refusal(), "");
    EXPECT_EQ(read("select Title,PicMan,PicDate from Doc").rows.first(), (Row{"新", "乙", QVariant()}));

    EXPECT_EQ(editRecords().remove(0).refusal(), "");
    EXPECT_EQ(server.count("DocDownLoad"), 0);
}

TEST_P(Updates, AreRefusedWholeAndNameTheRow)
{
    server.insert("Doc", {{"Title", "一"}});
    const qint64 gone = server.insert("Doc", {{"Title", "二"}});
    Edits edits = editRecords().modify(0, {{"Title", "改"}}).modify(1, {{"Title", "改"}});
    server.execute(Sql("delete from Doc where ID=?", gone));

    const DeltaResult result = edits.apply();

    ASSERT_TRUE(result.refused);
    EXPECT_EQ(result.refused->change, 1);
    EXPECT_THROW(connection->execute("pdCmd", {"delete from Doc", "delete from Nowhere"}), Error);
    EXPECT_THAT(server.column("select Title from Doc"), ElementsAre("一"));

    // This one fails only at the commit.
    server.execute("update Doc set SecretID=1");
    EXPECT_NE(edit("pd2", "select * from DocSecret where ID=1").remove(0).refusal(), "");
    EXPECT_EQ(server.count("DocSecret", "ID=1"), 1);
}

TEST_P(Updates, ThatAreSentAgainAfterALostAnswerChangeNothingAndGiveTheSameResult)
{
    server.insert("Doc", {{"SerialNo", 1}});
    Edits edits = editRecords().insert({{"DocID", app.GetID("Doc")}, {"SerialNo", 1}});
    relay.loseAnswer();
    EXPECT_THROW(edits.apply(), rpc::LinkError);
    connection->open(); // waits for the lost call to end
    server.restart();
    relay.cut();

    const DeltaResult result = edits.apply();

    EXPECT_FALSE(result.refused);
    EXPECT_THAT(result.stored, testing::Contains(testing::FieldsAre(0, "SerialNo", QVariant(2))));
    EXPECT_EQ(server.count("Doc"), 2);
}

TEST_P(Updates, WithoutARouteAreWrittenByTheProviderUnlessAnotherUserWasFirst)
{
    const Sql keyWords = "select Name from DocKeys order by Name";
    server.execute("delete from DocKeys");
    EXPECT_EQ(edit("pdCmd", keyWords).insert({{"Name", "a"}}).insert({{"Name", "b"}}).refusal(), "");
    EXPECT_EQ(edit("pdCmd", keyWords).modify(0, {{"Name", "c"}}).remove(1).refusal(), "");
    EXPECT_THAT(server.column(keyWords), ElementsAre("c"));

    Edits late = edit("pd2", "select * from DocSecret where ID=1").modify(0, {{"Name", "我的"}});
    server.execute("update DocSecret set Name='他的' where ID=1");
    EXPECT_THAT(late.refusal(), HasText("其他用户"));
}

TEST_P(Updates, ChangeASealedPasswordWithoutARoute)
{
    server.insert("DocHost", {});
    for (const char* password : {"first", "second"}) {
        EXPECT_EQ(edit("pd2", "select * from DocHost").modify(0, {{"EmailPwd", password}}).refusal(), "");
        EXPECT_EQ(server.value("select EmailPwd from DocHost"), password);
    }
}

TEST_P(Updates, CannotMakeARowNameAFileThatIsNotInTheStore)
{
    const qint64 doc = server.insert("Doc", {});
    const auto attach = [&](const QString& file) {
        return edit("pd2", "select * from DocAttribInpt")
            .insert({{"DocAttribID", app.GetID("DocAttrib")}, {"DocID", doc}, {"PhotoFile", file}})
            .refusal();
    };

    EXPECT_THAT(attach("200501\\none.jpg"), HasText("找不到文件"));
    EXPECT_THAT(attach("..\\Merrowin.db"), HasText("找不到文件"));
    EXPECT_EQ(attach(upload(app, "x")), "");
}

} // namespace
} // namespace orvane::test
