// The rows of a grid as a Word, Excel or XML document that the operator saves.
#pragma once

#include "platform/dataset/record.h"

namespace orvane {
class DataGrid;
}

namespace orvane::client {

// Each exports the grid's columns for its first `RecordCount` rows, or with `SelectedOnly` for those of them that
// `selectForOutput` gives; the foot then counts the rows exported. Each shows its progress, asks for the file and
// announces the save. A cancel ends it silently, and a failure is thrown.

void GeneratWord(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& FootText, const QString& Title);
void GeneratExecel(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& FootText, const QString& Title);
void GeneratXML(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& Title);

/// "记录数：" and the number.
QString countFoot(qsizetype rows);

/// The selected rows, in the order of the list. Unless several are selected, the current row is selected first.
QList<Record> selectForOutput(DataGrid& grid);

} // namespace orvane::client
