#include "client/core/files/stored_images.h"

#include "client/core/data/data_module.h"
#include "client/core/files/file_columns.h"
#include "client/core/files/retries.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/imaging/writing.h"

namespace orvane::client {
namespace {

using imaging::FileType;

FileType typeToWrite(const imaging::Image& image, const QString& storedName)
{
    const FileType type =
        image.fileType != FileType::Unknown ? image.fileType : imaging::GetImgFileType(extensionOf(storedName));
    return type != FileType::Unknown && imaging::canWrite(type) ? type : FileType::Jpeg;
}

QString withExtension(const QString& name, const QString& extension)
{
    const QString present = extensionOf(name);
    return sameName(present, extension) ? name : name.chopped(present.size()) + extension;
}

struct EncodedImage {
    QByteArray bytes;
    ImageFigures figures;
};

EncodedImage encode(const imaging::Image& image, FileType type)
{
    try {
        const QByteArray bytes = imaging::encodeImage(image, type);
        return {bytes, {imaging::inspectImage(bytes, imaging::GetImgFileExt(type)).pixelFormat, image.size()}};
    } catch (const Error& failure) {
        throw Error("获取图像数据失败：" + messageOf(failure));
    }
}

void replaceWithRow(ClientDataSet& attachments, const FileReplacement& file)
{
    bool sent = false;
    const auto send = [&](const Delta& delta) {
        sent = true;
        try {
            return withRetries<rpc::LinkError>([&] { return dm().AppServer().ReplaceFile(file, "pd2", delta); });
        } catch (const rpc::LinkError&) {
            throw Error("与服务器连接失败");
        }
    };
    attachments.applyUpdates(send);
    if (sent)
        return;
    // The new file is described just as the old one was.
    const DeltaResult result = send({QUuid::createUuid(), attachments.query(), attachments.fields(), {}});
    if (result.refused)
        throw Error(result.refused->message);
}

} // namespace

std::optional<QByteArray> loadServerFile(const QString& storedName)
{
    return loadServerFile(dm().AppServer(), storedName);
}

std::optional<QByteArray> loadServerFile(IVideoClass& server, const QString& storedName)
{
    try {
        return storedName.trimmed().isEmpty() ? std::nullopt : server.TransFile(storedName.trimmed());
    } catch (const rpc::LinkError&) {
        throw;
    } catch (const Error& failure) {
        qWarning() << storedName << "cannot be loaded:" << messageOf(failure);
        return std::nullopt;
    }
}

std::optional<imaging::Image> LoadServerImage(const QString& storedName, QSize reducedFor)
{
    const std::optional<QByteArray> bytes = loadServerFile(storedName);
    return bytes ? imaging::tryDecodeImage(*bytes, {reducedFor, storedName.trimmed()}) : std::nullopt;
}

FileType SendImageToServer(ClientDataSet& attachments, const imaging::Image& image)
{
    if (attachments.isEmpty())
        throw Error("无当前记录。");
    attachments.post();
    const Record row = attachments.current();
    const QString oldName = row.text("PhotoFile").trimmed();
    const FileType type = typeToWrite(image, oldName);
    const QString extension = imaging::GetImgFileExt(type);
    const EncodedImage encoded = encode(image, type);

    const StoredFile upload = sendImageBytes(encoded.bytes, extension);
    const QString newName = oldName.isEmpty() ? upload.name : withExtension(oldName, extension);
    auto undo = qScopeGuard([&] {
        restoreFileColumns(attachments, row);
        withdrawUpload(upload.name);
    });
    setFileColumns(attachments, row.id(), {newName, upload.size}, encoded.figures);
    replaceWithRow(attachments, {upload.name, oldName, newName});
    undo.dismiss();
    return type;
}

} // namespace orvane::client
