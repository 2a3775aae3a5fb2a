#include "server/conversion_program.h"

#include "server/log.h"

#include <QDir>
#include <QProcess>

#include <mutex>

namespace orvane::server {
namespace {

/// A script is the second word of its interpreter's command line.
bool runs(const QString& process, const QFileInfo& program)
{
    QFile commandLine(process + "/cmdline");
    return QFile::symLinkTarget(process + "/exe") == program.canonicalFilePath()
           || (commandLine.open(QIODevice::ReadOnly)
               && commandLine.readAll().split('\0').value(1) == QFile::encodeName(program.filePath()));
}

bool isRunning(const QFileInfo& program)
{
    return std::ranges::any_of(QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs),
                               [&](const QString& id) { return runs("/proc/" + id, program); });
}

} // namespace

void startConversionProgram(const QString& folder)
{
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    const QFileInfo program(folder + "/Dolvrin");
    if (!program.isFile() || isRunning(program))
        return;
    const bool started = QProcess::startDetached(program.filePath(), {}, folder);
    logLine((started ? "已启动 " : "无法启动 ") + program.filePath());
}

} // namespace orvane::server
