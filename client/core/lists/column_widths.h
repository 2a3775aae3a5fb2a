// The widths of a grid's columns in the settings file, by position.
#pragma once

#include <QList>
#include <QString>

namespace orvane {
class DataGrid;
class IniFile;
} // namespace orvane

namespace orvane::client {

/// One for each entry of the section; `missing` stands for a value that is not there or not a number.
QList<int> storedColumnWidths(const IniFile& settings, const QString& section, int missing);

/// For a grid with fixed columns: the stored widths when there are any, and otherwise automatic fitting.
void ShowAttribFld(DataGrid& grid, const QString& section, int missing);

void SaveColWidthToIni(IniFile& settings, const QString& section, const DataGrid& grid);

} // namespace orvane::client
