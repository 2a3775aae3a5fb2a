#include "client/core/import/photo_import.h"

#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/image/histograms.h"
#include "client/core/import/batch_import.h"
#include "client/core/import/folder_dialog.h"
#include "client/core/main_window/main_window.h"
#include "client/core/metadata/exif_upload.h"
#include "client/core/metadata/metadata_pane.h"
#include "imagemeta/stored_exif.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/imaging/reading.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/prompts.h"

#include <QFileInfo>

namespace orvane::client {
namespace {

/// The entries of a file whose pixels could not be read come from its bytes all the same.
void sendExif(qint64 DocID, const QString& path, const imaging::Image& image)
{
    const bool isJpeg = sameName(extensionOf(path), u".jpg");
    if (isJpeg ? SendFileExifToServer(DocID, path) : SendIEExifToServer(DocID, image))
        OpenExif();
}

void storeInCurrentRow(const ArchivedFile& file)
{
    const imaging::Image& image = file.image();
    if (!AddVideoFile(file.path(), ImageFigures{image.pixelFormat, imagemeta::recordedSize(image, file.path())}))
        return;
    const qint64 DocID = dm().ClientDS1.integer("DocID");
    sendExif(DocID, file.path(), image);
    ChkImgHis(DocID, image.pixels);
    if (!image.damage.isEmpty())
        prompts::information("图像已损坏，只能读出一部分，保存的是原文件：" + image.damage);
}

void storeUnreadable(const QString& source)
{
    if (!AddVideoFile(source, std::nullopt))
        return;
    imaging::Image block;
    runCommand([&] { block.exif = imaging::readExifBlock(source); });
    sendExif(dm().ClientDS1.integer("DocID"), source, block);
}

} // namespace

PhotoImport::PhotoImport(TFormMain& main)
    : QObject(&main)
    , main_(main)
{
    main.commands().attach("ItemReadBump", {this, &PhotoImport::ItemReadBumpClick});
    main.commands().attach("ItemPhotoShrinkSet", [this] {
        if (editImportLimit())
            loadLimit();
    });
    runCommand({this, &PhotoImport::loadLimit});
}

void PhotoImport::loadLimit()
{
    limit_ = GetImgShrinkInfo();
    main_.statusLine().showImageSize(limit_.text());
}

void PhotoImport::BtnFileReadClick()
{
    if (!currentStoredFile().isEmpty() && !prompts::confirm(MsgStrs::overwriteFile))
        return;
    if (!isPhotoRecord())
        return;
    const QString source = prompts::openImageFile();
    if (source.isEmpty())
        return;
    ensureAttachmentRow();

    const QString earlierFile = currentStoredFile();
    const BusyCursor busy(Qt::BusyCursor);
    if (const std::optional<imaging::Image> image = imaging::tryReadImage(source))
        runCommand([&] { storeInCurrentRow(ArchivedFile(source, *image, {limit_})); });
    else if (prompts::confirm("图像格式可能不正确，是否确定输入？"))
        storeUnreadable(source);
    if (currentStoredFile() != earlierFile)
        main_.imagePane().ShowImageFile();
}

void PhotoImport::ItemReadBumpClick()
{
    TFormSeleDlg choice(FBumpPath);
    if (!choice.showModal())
        return;
    FBumpPath = choice.folder();
    if (!QFileInfo(FBumpPath).isDir())
        return prompts::warning("所选路径不存在。");

    dm().SaveAllData(); // the volume or group of the new records may be new itself
    BatchImport batch(FBumpPath, selectedDestination(), limit_, choice.storesAsJpeg());
    {
        const BusyCursor busy(Qt::BusyCursor);
        const QStringList names = choice.selectedFiles();
        TFormProgressList progress("批量导入图像文件", names.size());
        batch.run(names, progress);
    }
    if (choice.deletesSources())
        batch.deleteSources();

    prompts::information(QString("%1个文件被添加到数据库中。").arg(batch.addedCount()));
    runCommand([&] { batch.failures().offer(MsgStrs2::viewUploadLog); });
    if (batch.addedCount() > 0)
        main_.records().BtnRefreshClick();
}

} // namespace orvane::client
