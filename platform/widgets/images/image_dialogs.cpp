#include "platform/widgets/images/image_dialogs.h"

#include "platform/base/files.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/images/file_preview.h"
#include "platform/widgets/images/format_options.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/prompts.h"

#include <QFileDialog>
#include <QLineEdit>

namespace orvane::prompts {
namespace {

constexpr char anyFile[] = "所有文件(*.*) (*)";
constexpr char usualSuffix[] = "jpg";

struct OpenType {
    const char* name;
    const char* patterns;
};

constexpr OpenType openTypes[] = {
    {"JPEG Bitmap", "*.jpg *.jpeg *.jpe"},
    {"TIFF Bitmap", "*.tif *.tiff *.fax *.g3n *.g3f"},
    {"Camera RAW", "*.cr2 *.nef"},
    {"Photoshop", "*.psd"},
    {"CompuServe Bitmap", "*.gif"},
    {"PaintBrush", "*.pcx"},
    {"Windows Bitmap", "*.bmp *.dib *.rle"},
    {"Windows Icon", "*.ico *.cur"},
    {"Portable Network Graphics", "*.png"},
    {"Windows Metafile", "*.wmf *.emf"},
    {"Targa Bitmap", "*.tga"},
    {"Portable PixMap", "*.pxm *.ppm *.pgm *.pbm"},
    {"JPEG2000", "*.jp2 *.j2k *.jpc *.j2c"},
    {"Video for Windows", "*.avi"},
};

struct SaveType {
    SaveFilter filter;
    const char* name;
    const char* suffix;

    QString text() const { return filter == SaveFilter::AnyFile ? anyFile : QString("%1 (*.%2)").arg(name, suffix); }
};

constexpr SaveType saveTypes[] = {
    {SaveFilter::Jpeg, "JPEG Bitmap (JPG)", "jpg"},
    {SaveFilter::Gif, "CompuServe Bitmap (GIF)", "gif"},
    {SaveFilter::Tiff, "TIFF Bitmap (TIF)", "tif"},
    {SaveFilter::Pcx, "PaintBrush (PCX)", "pcx"},
    {SaveFilter::Png, "Portable Network Graphics (PNG)", "png"},
    {SaveFilter::Bmp, "Windows Bitmap (BMP)", "bmp"},
    {SaveFilter::Os2Bmp, "OS/2 Bitmap (BMP)", "bmp"},
    {SaveFilter::Tga, "Targa Bitmap (TGA)", "tga"},
    {SaveFilter::Pxm, "Portable PixMap (PXM)", "pxm"},
    {SaveFilter::Ppm, "Portable PixMap (PPM)", "ppm"},
    {SaveFilter::Pgm, "Portable GreyMap (PGM)", "pgm"},
    {SaveFilter::Pbm, "Portable Bitmap (PBM)", "pbm"},
    {SaveFilter::Jp2, "JPEG2000 (JP2)", "jp2"},
    {SaveFilter::J2k, "JPEG2000 Code Stream (J2K)", "j2k"},
    {SaveFilter::AnyFile, "所有文件", usualSuffix},
};

QString openFilter()
{
    QStringList patterns;
    QStringList entries;
    for (const OpenType& type : openTypes) {
        patterns.append(type.patterns);
        entries.append(QString("%1 (%2)").arg(type.name, type.patterns));
    }
    return QString("所有图像文件 (%1);;%2;;%3").arg(patterns.join(' '), entries.join(";;"), anyFile);
}

QString saveFilter(const QList<SaveFilter>& filters)
{
    QStringList entries;
    for (const SaveType& type : saveTypes) {
        if (filters.isEmpty() || filters.contains(type.filter))
            entries.append(type.text());
    }
    return entries.join(";;");
}

/// The entry for a proposed name: that of its extension, else that of its format, else the one for any file.
QString entryFor(const QString& path, const QStringList& entries)
{
    const QString extension = extensionOf(path).toLower();
    if (extension.isEmpty())
        return entries.value(0);
    for (const QString& wanted : {extension, imaging::GetImgFileExt(imaging::fileTypeOfName(path))}) {
        if (const QStringList found = entries.filter("(*" + wanted + ')'); !wanted.isEmpty() && !found.isEmpty())
            return found.first();
    }
    return entries.contains(anyFile) ? anyFile : entries.value(0);
}

/// Puts a preview of the current file, and what else is given, at the right of the list of files.
void addSidePane(QFileDialog& dialog, ui::Items below = {})
{
    auto* preview = new FilePreview;
    onSignal(&dialog, &QFileDialog::currentChanged, preview, &FilePreview::showFile);
    below.insert(below.begin(), ui::grow(preview));
    QWidget* pane = ui::panel("SidePane", ui::column(below));
    pane->setFixedWidth(250);

    dialog.setOption(QFileDialog::HideNameFilterDetails);
    auto* grid = static_cast<QGridLayout*>(dialog.layout());
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
    dialog.resize(900, 520);
}

/// Lets the default extension and the options follow the chosen file type and the typed name.
void prepareSaveDialog(QFileDialog& dialog, const QString& proposedPath, imaging::WriteOptions& options)
{
    auto* formatOptions = new FormatOptions(options);
    addSidePane(dialog, {formatOptions});

    auto* nameEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
    const auto follow = [&dialog, &options, formatOptions, nameEdit] {
        const auto type = std::ranges::find_if(
            saveTypes, [&](const SaveType& each) { return dialog.selectedNameFilter().startsWith(each.name); });
        if (type != std::end(saveTypes)) {
            dialog.setDefaultSuffix(type->suffix);
            options.os2Bitmap = type->filter == SaveFilter::Os2Bmp;
        }
        const QString name = nameEdit->text();
        formatOptions->showOptionsOf(
            imaging::fileTypeOfName(extensionOf(name).isEmpty() ? name + '.' + dialog.defaultSuffix() : name));
    };
    dialog.selectNameFilter(entryFor(proposedPath, dialog.nameFilters()));
    if (!extensionOf(proposedPath).isEmpty()) // choosing the file type has put its own extension on the name
        nameEdit->setText(QFileInfo(proposedPath).fileName());
    follow();
    QObject::connect(&dialog, &QFileDialog::filterSelected, formatOptions, follow);
    QObject::connect(nameEdit, &QLineEdit::textChanged, formatOptions, follow);
}

} // namespace

QString openImageFile(const QString& title)
{
    return openFile({
        .title = title,
        .filter = openFilter(),
        .prepare = [](QFileDialog& dialog) { addSidePane(dialog); },
    });
}

std::optional<ImageTarget> saveImageFile(const ImageSaveRequest& request)
{
    ImageTarget target;
    target.path = saveFile({
        .title = request.title,
        .filter = saveFilter(request.filters),
        .path = request.path,
        .defaultSuffix = usualSuffix,
        .prepare = [&](QFileDialog& dialog) { prepareSaveDialog(dialog, request.path, target.options); },
    });
    return target.path.isEmpty() ? std::nullopt : std::optional(target);
}

} // namespace orvane::prompts
