#include "client/archive/binding/media_window.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "tests/client/entry/entry_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace orvane::test {
namespace {

using namespace testing;

/// Python's own web server, serving a folder on a free loopback port for as long as it lives.
class WebServer {
public:
    explicit WebServer(const QString& folder)
    {
        process_.start("/usr/bin/python3",
                       {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
        const QRegularExpression announcement("port (\\d+)");
        while (!announcement.match(output_).hasMatch()) {
            if (!process_.waitForReadyRead(30'000))
                throw Error("the web server did not start: " + process_.readAllStandardError());
            output_ += process_.readAllStandardOutput();
        }
        address_ = "http://127.0.0.1:" + announcement.match(output_).captured(1);
    }
    ~WebServer()
    {
        process_.kill();
        process_.waitForFinished();
    }

    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString output_;
    QString address_;
};

class GroupDocuments : public EntryTest {
protected:
    GroupDocuments()
    {
        server.execute("update SaveFilePath set VirtualPath='/' where PathType=12");
        server.execute("delete from DocHost");
        server.insert("DocHost", {{"wwwHost", web.address()}});
    }

    void addDocument(qint64 group, const QString& storedName, const QByteArray& content, const QString& title)
    {
        server.storeFile(storedName, content);
        server.insert(
            "DocGroupDoc",
            {{"GroupID", group}, {"Ord", server.count("DocGroupDoc") + 1}, {"FileName", storedName}, {"Title", title}});
    }

    /// Reads the document of that row of the list, and gives the window once it has come.
    client::TFormPlayMedia& read(Form& editor, int row)
    {
        clickCell(editor, "grdDoc", row, "Title");
        click(editor, "BtnReadGroupDoc");
        auto& media = dynamic_cast<client::TFormPlayMedia&>(window("FormPlayMedia"));
        EXPECT_TRUE(waitFor([&] { return !media.isLoading(); }));
        return media;
    }

    WebServer web{server.storeFolder()};
};

TEST_F(GroupDocuments, ShowsMarkupTextAndImagesAndHandsOtherDocumentsToTheDesktop)
{
    const qint64 group = addGroup("2008001");
    addDocument(group, "200801\\游记.html",
                "<html><head><meta charset=\"utf-8\"><script>document.write('脚本运行了')</script></head>"
                "<body><p>西湖游记</p><img src=\"file:///etc/hostname\"></body></html>",
                "游记");
    addDocument(group, "200801\\说明.txt", toGb18030(u"拍摄说明"), "说明");
    addDocument(group, "200801\\报告.doc", "报告的内容", "报告");
    addDocument(group, "200801\\run.sh", "#!/bin/sh\necho ran\n", "脚本");
    addDocument(group, "200801\\setup.exe", "MZ\x90\x00\x03", "程序");
    logIn();
    selectNode("全部组");
    click(main(), "BtnEditGrp");
    Form& editor = window("FormDocGrpInpt");

    client::TFormPlayMedia& media = read(editor, 0);
    EXPECT_EQ(media.windowTitle(), "游记");
    EXPECT_THAT(textOf(media, "WebBrw"), HasText("西湖游记"));
    EXPECT_THAT(textOf(media, "WebBrw"), Not(HasText("脚本运行了")));

    EXPECT_EQ(&read(editor, 1), &media);
    EXPECT_EQ(textOf(media, "WebBrw"), "拍摄说明");

    read(editor, 2);
    ASSERT_THAT(user.openedFiles(), ElementsAre(HasText("报告.doc")));
    EXPECT_EQ(readFile(user.openedFiles().first()), "报告的内容");
    EXPECT_FALSE(QFile::permissions(user.openedFiles().first()) & (QFile::ExeUser | QFile::ExeOther));

    read(editor, 3);
    EXPECT_EQ(textOf(media, "WebBrw"), "#!/bin/sh\necho ran\n");
    read(editor, 4);
    EXPECT_THAT(user.takeShown(), ElementsAre("该文档是可执行的程序，不能打开。"));
    EXPECT_THAT(user.openedFiles(), SizeIs(1));
}

TEST_F(GroupDocuments, WarnsOfADocumentThatTheStoreLacks)
{
    const qint64 group = addGroup("2008001");
    server.insert("DocGroupDoc", {{"GroupID", group}, {"Ord", 1}, {"FileName", "200801\\没有.doc"}, {"Title", "无"}});
    logIn();
    selectNode("全部组");
    click(main(), "BtnEditGrp");

    click(window("FormDocGrpInpt"), "BtnReadGroupDoc");

    EXPECT_THAT(user.takeShown(), ElementsAre("找不到档案文件！"));
    EXPECT_FALSE(isOpen("FormPlayMedia"));
}

} // namespace
} // namespace orvane::test
