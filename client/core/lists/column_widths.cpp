#include "client/core/lists/column_widths.h"

#include "platform/base/ini_file.h"
#include "platform/widgets/data_grid.h"

namespace orvane::client {
namespace {

QString widthKey(qsizetype column)
{
    return QString("FieldWidth%1").arg(column);
}

} // namespace

QList<int> storedColumnWidths(const IniFile& settings, const QString& section, int missing)
{
    QList<int> widths(settings.keys(section).size());
    for (qsizetype column = 0; column < widths.size(); ++column)
        widths[column] = settings.readInt(section, widthKey(column), missing);
    return widths;
}

void ShowAttribFld(DataGrid& grid, const QString& section, int missing)
{
    const QList<int> widths = storedColumnWidths(IniFile(), section, missing);
    grid.setAutoFit(widths.isEmpty());
    for (int column = 0; column < std::min(widths.size(), grid.columns().size()); ++column)
        grid.setColumnWidth(column, widths[column]);
}

void SaveColWidthToIni(IniFile& settings, const QString& section, const DataGrid& grid)
{
    settings.eraseSection(section);
    for (int column = 0; column < grid.columns().size(); ++column)
        settings.write(section, widthKey(column), grid.keptWidth(column));
}

} // namespace orvane::client
