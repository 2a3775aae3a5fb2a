#include "tests/support/basics.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QDebug>
#include <QDir>
#include <QProcess>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.size() << " bytes: " << bytes.left(200).toPercentEncoding(" ").toStdString();
}

void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}

namespace orvane::test {

QString scratchPath(const QString& name)
{
    return ensureFolder(qEnvironmentVariable("ORVANE_HOME") + "/scratch") + '/' + name;
}

QString builtProgram(const QString& name)
{
    return ORVANE_PROGRAM_FOLDER "/" + name;
}

QString builtAlbumViewer()
{
    return QDir::cleanPath(ORVANE_PROGRAM_FOLDER "/../album-viewer");
}

QByteArray runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(program + " failed: " + process.errorString() + '\n' + process.readAllStandardError());
    return process.readAllStandardOutput();
}

} // namespace orvane::test
