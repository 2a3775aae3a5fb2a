#include "client/core/exports/file_output.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/file_transfer.h"
#include "platform/base/files.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

QString safeExtensionOf(const QString& storedName)
{
    const QString extension = extensionOf(storedName);
    return extension.size() > 1 ? '.' + safeFileName(extension.sliced(1)) : QString();
}

} // namespace

QString UniqueNames::claim(const QString& wanted, const Spelling& spelling)
{
    for (int& number = lastNumber_[wanted];;) {
        const QString key = ++number == 1 ? wanted : wanted + '-' + QString::number(number);
        QSet<QString> names;
        for (const QString& name : spelling ? spelling(key) : QStringList{key})
            names << name.toLower();
        if (!taken_.intersects(names)) {
            taken_ += names;
            return key;
        }
    }
}

OutputFolder::OutputFolder(QString path, QString fileOrder)
    : path_(std::move(path))
    , fileOrder_(std::move(fileOrder))
{
}

void OutputFolder::write(const QList<Record>& records)
{
    {
        TFormProgressList progress("文件输出...", records.size());
        for (const Record& record : records) {
            writeRecord(record, progress);
            if (!progress.advance())
                break;
        }
        finish();
    }
    failures_.offer(MsgStrs2::viewDownloadLog);
}

void OutputFolder::writeRecord(const Record& record, TFormProgressList& progress)
{
    QStringList storedNames;
    attempt(record.text("Title"), [&] {
        storedNames = lookUpTexts(
            Sql("select PhotoFile From DocAttrib where DocID=? order by " + fileOrder_, record.integer("DocID")));
    });
    QStringList extensions;
    for (QString& storedName : storedNames) {
        storedName = storedName.trimmed();
        extensions << safeExtensionOf(storedName);
    }

    const Place target = place(record, extensions);
    QStringList written;
    for (qsizetype row = 0; row < storedNames.size() && keepGoing(); ++row) {
        if (storedNames[row].isEmpty())
            continue;
        const QString name = target.fileNames[row];
        progress.beginFile(name);
        attempt(name, [&] {
            if (!dm().AppServer().ChkFileExists(storedNames[row]))
                throw Error(storedNames[row] + ' ' + MsgStrs2::fileNotFound);
            SaveServerFileAs(storedNames[row], pathOf(name), progress.GaugeCur);
            written << name;
        });
    }

    const bool cancelled = !keepGoing();
    if (!cancelled || !written.isEmpty())
        filesWritten(target.key, written);
    if (!cancelled)
        describe(record, target.key);
}

void OutputFolder::attempt(const QString& name, const std::function<void()>& step)
{
    try {
        step();
    } catch (const Error& failure) {
        failures_.add(name, messageOf(failure));
    }
}

QStringList OutputFolder::numberedNames(const QString& key, const QStringList& extensions)
{
    QStringList names;
    for (const QString& extension : extensions)
        names << key + '_' + QString::number(names.size() + 1) + extension;
    return names;
}

QString askForOutputFolder(const QString& preset)
{
    return prompts::chooseFolder({.title = "选择输出文件夹", .path = preset});
}

} // namespace orvane::client
