#include "client/core/metadata/exif_upload.h"

#include "client/core/data/data_module.h"
#include "imagemeta/stored_exif.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

void send(qint64 DocID, const imagemeta::ExifShowDoc& entries)
{
    QStringList unsent;
    QString reason;
    int lostLinks = 0;
    for (const imagemeta::ExifEntry& entry : entries) {
        // A server that stays away would keep the user waiting once for every entry.
        if (lostLinks >= 2) {
            unsent << entry.tagName;
            continue;
        }
        try {
            dm().AppServer().PhotoExifInput(DocID, entry.tag, entry.tagName, entry.valueShow, entry.showOrd);
            lostLinks = 0;
        } catch (const Error& failure) {
            lostLinks += dynamic_cast<const rpc::LinkError*>(&failure) != nullptr;
            unsent << entry.tagName;
            reason = messageOf(failure);
        }
    }
    if (!unsent.isEmpty()) {
        prompts::warning(
            QString("有%1项元数据没有保存：%2\n%3").arg(QString::number(unsent.size()), unsent.join("、"), reason));
    }
}

bool readAndSend(qint64 DocID, const std::function<std::optional<imagemeta::ExifShowDoc>()>& read)
{
    std::optional<imagemeta::ExifShowDoc> entries;
    try {
        entries = read();
    } catch (const std::exception& failure) {
        prompts::warning("图像已保存，但无法读取它的元数据：" + messageOf(failure));
    }
    if (entries)
        send(DocID, *entries);
    return entries.has_value();
}

} // namespace

bool SendFileExifToServer(qint64 DocID, const QString& jpegFile)
{
    return readAndSend(DocID, [&] { return imagemeta::storedExifOfJpegFile(jpegFile); });
}

bool SendIEExifToServer(qint64 DocID, const imaging::Image& image)
{
    return readAndSend(DocID, [&] { return imagemeta::storedExifOfImage(image); });
}

} // namespace orvane::client
