// The client with a folder to export into.
#pragma once

#include "platform/base/files.h"
#include "tests/client/support/client_fixture.h"

#include <QDir>

namespace orvane::test {

class ExportTest : public ClientTest {
protected:
    void logInAndSelectAll()
    {
        logIn();
        listAllRecords();
        click(main(), "ItemSeleAll");
    }

    /// Runs a command that asks for one file or folder.
    void exportTo(const QString& path, const QString& command)
    {
        user.answerFile(path);
        click(main(), command);
    }

    /// The same for an export that has failures; gives the lines of their list.
    QStringList failuresOfExportTo(const QString& path, const QString& command)
    {
        user.answer(Answer::Yes);
        exportTo(path, command);
        EXPECT_THAT(user.takeShown(), testing::ElementsAre("有下载不成功的文件，是否查看下载日志？"));
        return user.openedFiles().isEmpty() ? QStringList() : readTextLines(user.openedFiles().last());
    }

    static QStringList filesIn(const QString& path) { return QDir(path).entryList(QDir::Files | QDir::Hidden); }

    const QString folder = ensureFolder(scratchPath("out"));
};

} // namespace orvane::test
