#include "client/core/import/batch_import.h"

#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/file_transfer.h"
#include "client/core/files/retries.h"
#include "platform/base/files.h"

#include <QFileInfo>

#include <filesystem>

namespace orvane::client {

QStringList imageFilesIn(const QString& folder)
{
    namespace fs = std::filesystem;
    static const QStringList patterns = ImageMask.split(';');
    QStringList names;
    // Not `QDir`, which passes over names that are not valid text: those must show up among the failures.
    std::error_code unreadable;
    for (fs::directory_iterator entry(QFile::encodeName(folder).constData(), unreadable), end;
         !unreadable && entry != end; entry.increment(unreadable)) {
        const QString name = QFile::decodeName(entry->path().filename().c_str());
        std::error_code ofUnknownKind;
        if (patterns.contains('*' + extensionOf(name).toLower()) && entry->is_regular_file(ofUnknownKind))
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

ImportDestination selectedDestination()
{
    const TNodeRec& node = dm().selectedNode;
    if (node.FieldName == "ClassCode")
        return {.ClassCode = node.NodeValue};
    if (node.FieldName == "DocmType" && !node.NodeValue.isEmpty())
        return {.DocmNo = dm().ClientDSDocm.text("DocmNo")};
    if (node.FieldName == "YearNum")
        return {.GroupNo = dm().ClientDSGrp.text("GroupNo")};
    return {};
}

BatchImport::BatchImport(QString folder, ImportDestination destination, const ImportLimit& limit, bool asJpeg)
    : folder_(std::move(folder))
    , destination_(std::move(destination))
    , rules_{.limit = limit, .asJpeg = asJpeg, .jpegQuality = 100}
{
}

void BatchImport::run(const QStringList& names, TFormProgressList& progress)
{
    for (const QString& name : names) {
        progress.beginFile(name);
        try {
            const Source source = lookAt(name);
            const QString damage = DoInputPhotoNew(source, progress.GaugeCur);
            added_ << source;
            if (!damage.isEmpty())
                failures_.add(name, QString("已添加，但图像已损坏，只能读出一部分，存档的是原文件：%1").arg(damage));
        } catch (const std::exception& failure) {
            failures_.add(name, messageOf(failure));
        }
        if (!progress.advance())
            break;
    }
}

void BatchImport::deleteSources()
{
    for (const Source& source : std::as_const(added_)) {
        if (lookAt(source.name) != source)
            failures_.add(source.name, "已添加，但原文件随后被改动，没有删除");
        else if (QFile file(pathOf(source.name)); !file.remove())
            failures_.add(source.name, "已添加，但无法删除原文件：" + file.errorString());
    }
}

BatchImport::Source BatchImport::lookAt(const QString& name) const
{
    const QFileInfo file(pathOf(name));
    return {name, file.size(), file.lastModified()};
}

QString BatchImport::DoInputPhotoNew(const Source& source, QProgressBar* gauge) const
{
    const StoredFile upload = SendFileToServer(ArchivedFile(pathOf(source.name), rules_).path(), gauge);
    const UploadedPhoto photo{.Title = source.name.chopped(extensionOf(source.name).size()),
                              .ClassCode = destination_.ClassCode,
                              .PicDate = source.modified.date().toString(Qt::ISODate),
                              .DocmNo = destination_.DocmNo,
                              .GroupNo = destination_.GroupNo,
                              .DocType = PhotoDocType,
                              .DestFileName = upload.name,
                              .DestFileSize = upload.size,
                              .DestFileExt = extensionOf(upload.name).mid(1).toLower(),
                              .StaffID = LoginUser.ID};
    try {
        // The server registers a file only once, so asking again settles a lost answer.
        QString damage;
        withRetries<rpc::LinkError>([&] { damage = dm().AppServer().DocUpLoadClient(photo); });
        return damage;
    } catch (const Error& failure) {
        withdrawUpload(upload.name);
        throw Error("建立记录失败：" + messageOf(failure));
    }
}

} // namespace orvane::client
