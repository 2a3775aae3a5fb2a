#include "viewer/carried_files.h"

#include <QDir>
#include <QFontDatabase>
#include <QIcon>

namespace orvane::viewer {

void useCarriedFiles(const QString& programFolder)
{
    const QDir carried(programFolder + "/Viewer");
    if (!carried.exists())
        return;
    // ImageMagick reads these when it starts, at the first image of a rarer format.
    qputenv("MAGICK_CODER_MODULE_PATH", QFile::encodeName(carried.filePath("magick/coders")));
    qputenv("MAGICK_CONFIGURE_PATH", QFile::encodeName(carried.filePath("magick/config")));
    for (const QString& font : QDir(carried.filePath("fonts")).entryList(QDir::Files))
        QFontDatabase::addApplicationFont(carried.filePath("fonts/" + font));
    QIcon::setThemeSearchPaths(QStringList{carried.filePath("icons")} + QIcon::themeSearchPaths());
}

} // namespace orvane::viewer
