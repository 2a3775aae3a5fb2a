#include "platform/widgets/application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <utility>

namespace orvane {
namespace {

constexpr auto sansFamily = "Noto Sans CJK SC";
constexpr auto serifFamily = "Noto Serif CJK SC";

constexpr std::pair<const char*, const char*> standIns[] = {
    {"宋体", serifFamily}, {"新宋体", serifFamily},      {"仿宋", serifFamily},        {"楷体", serifFamily},
    {"黑体", sansFamily},  {"仿宋_GB2312", serifFamily}, {"楷体_GB2312", serifFamily},
};

void useChineseTexts()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void useChineseFonts()
{
    for (const auto& [family, standIn] : standIns)
        if (!QFontDatabase::hasFamily(family))
            QFont::insertSubstitution(family, standIn);
    QApplication::setFont(QFont(sansFamily, 9));
}

void useBreezeIcons()
{
    // Without a desktop, Qt knows no icon folders.
    QIcon::setThemeSearchPaths(
        QIcon::themeSearchPaths()
        + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
}

} // namespace

void prepareApplication()
{
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    QApplication::setStyle("Fusion");
    useChineseTexts();
    useChineseFonts();
    useBreezeIcons();
}

QIcon themeIcon(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (!QIcon::hasThemeIcon(name))
        qWarning("The icon theme has no \"%s\"", qPrintable(name));
    return QIcon::fromTheme(name);
}

} // namespace orvane
