#include "client/core/files/failure_list.h"

#include "client/core/common/globals.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/widgets/prompts.h"

#include <QDateTime>
#include <QFile>

namespace orvane::client {

void FailureList::add(const QString& fileName, const QString& reason)
{
    lines_ << QString(fileName + "..." + reason).replace('\r', ' ').replace('\n', ' ');
}

void FailureList::offer(const QString& question) const
{
    if (lines_.isEmpty())
        return;
    const QString path = write();
    if (prompts::confirm(question))
        prompts::openWithDesktop(path);
}

QString FailureList::write() const
{
    constexpr int linesInMessage = 20;
    try {
        const QString moment = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh-mm-ss");
        const QString path = ensureFolder(AppPath() + "/ErrorMsg") + "/UpLoadError" + moment + ".txt";
        // A list of the same second is carried on.
        writeTextLines(path, QFile::exists(path) ? readTextLines(path) + lines_ : lines_);
        return path;
    } catch (const Error& failure) {
        throw Error(
            QString("有%1个文件不成功，日志没有保存：%2\n%3")
                .arg(QString::number(lines_.size()), messageOf(failure), lines_.mid(0, linesInMessage).join('\n')));
    }
}

} // namespace orvane::client
