#include "platform/base/files.h"
#include "platform/widgets/application.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/images/image_view.h"
#include "tests/support/photos.h"
#include "tests/support/ui.h"

#include <QFileDialog>
#include <QTimer>

namespace orvane::test {
namespace {

using namespace testing;

/// Works the next real file dialog, and then confirms it.
void inFileDialog(std::function<void(QFileDialog&)> work)
{
    prepareApplication();
    QTimer::singleShot(0, [work] {
        auto& dialog = dynamic_cast<QFileDialog&>(*QApplication::activeModalWidget());
        work(dialog);
        static_cast<QDialog&>(dialog).accept();
    });
}

void chooseType(QFileDialog& dialog, const QString& text)
{
    choose(dialog, "fileTypeCombo", text);
}

TEST(ImageDialogs, TheOpenDialogPreviewsTheCurrentFile)
{
    const QString photo = writePhoto(scratchPath("a.JPG"), {.size = {1200, 900}});
    const QString damaged = scratchPath("b.jpg");
    replaceFile(damaged, "not an image");

    inFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "fileTypeCombo"), "所有图像文件");
        emit dialog.currentChanged(photo);
        EXPECT_THAT(textOf(dialog, "PreviewFacts"), BeginsWith("1200 × 900  24位"));
        EXPECT_FALSE(find<ImageView>(dialog, "PreviewImage").isEmpty());

        emit dialog.currentChanged(damaged);
        EXPECT_EQ(textOf(dialog, "PreviewFacts"), "无法预览");
        EXPECT_TRUE(find<ImageView>(dialog, "PreviewImage").isEmpty());
        find<QLineEdit>(dialog, "fileNameEdit").setText(photo);
    });
    EXPECT_EQ(prompts::openImageFile(), photo);
}

TEST(ImageDialogs, TheSaveDialogKeepsTheProposedNameWhateverItsExtension)
{
    const std::pair<QString, QString> cases[] = {
        {"a.TIF", "TIFF Bitmap (TIF)"}, {"a.jpeg", "JPEG Bitmap (JPG)"}, {"a.cr2", "所有文件(*.*)"}};
    for (const auto& [name, type] : cases) {
        inFileDialog([&](QFileDialog& dialog) { EXPECT_EQ(textOf(dialog, "fileTypeCombo"), type); });
        EXPECT_EQ(prompts::saveImageFile({.path = scratchPath(name)}).value().path, scratchPath(name));
    }
}

TEST(ImageDialogs, TheExtensionAndTheOptionsFollowTheChosenType)
{
    inFileDialog([](QFileDialog& dialog) {
        EXPECT_TRUE(find(dialog, "JpegQuality").isVisible());
        chooseType(dialog, "TIFF Bitmap (TIF)");
        EXPECT_FALSE(find(dialog, "JpegQuality").isVisible());
        choose(dialog, "TiffCompression", "Deflate");
    });
    const prompts::ImageTarget tiff = prompts::saveImageFile({.path = scratchPath("春游.jpg")}).value();
    EXPECT_EQ(tiff.path, scratchPath("春游.tif"));
    EXPECT_EQ(tiff.options.tiffCompression, imaging::TiffCompression::Deflate);
    EXPECT_FALSE(tiff.options.os2Bitmap);

    inFileDialog([](QFileDialog& dialog) {
        chooseType(dialog, "OS/2 Bitmap (BMP)");
        find<QLineEdit>(dialog, "fileNameEdit").setText("typed");
    });
    const prompts::ImageTarget bitmap = prompts::saveImageFile({.path = scratchPath("a.jpg")}).value();
    EXPECT_EQ(bitmap.path, scratchPath("typed.bmp"));
    EXPECT_TRUE(bitmap.options.os2Bitmap);
}

TEST(ImageDialogs, OfferOnlyTheTypesAskedForAndMayBeCancelled)
{
    ScriptedUser user;
    user.answerFiles({});

    EXPECT_FALSE(prompts::saveImageFile({.filters = {prompts::SaveFilter::Jpeg, prompts::SaveFilter::Pcx}}));
    EXPECT_EQ(user.fileRequests().first().filter, "JPEG Bitmap (JPG) (*.jpg);;PaintBrush (PCX) (*.pcx)");
}

} // namespace
} // namespace orvane::test
