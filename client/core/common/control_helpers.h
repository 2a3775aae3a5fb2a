// Fills controls from the archive's tables, and fits windows to the operator's options and screen.
// A filler that fails shows why and leaves the list empty.
#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace orvane {
class DataComboBox;
struct GridColumn;
} // namespace orvane

namespace orvane::client {

/// The entries become the trimmed values of the column. `orderBy` may be empty.
void FillComboBox(QComboBox* box, const QString& column, const QString& orderBy, const QString& table);
void FillDBComboBoxEh(DataComboBox* box, const QString& column, const QString& orderBy, const QString& table);
void FillColumnPickList(GridColumn& gridColumn, const QString& column, const QString& orderBy, const QString& table);

/// An empty entry, then every class of the table or view, indented by its level and with its code as the key.
void FillClassCodeCombo(DataComboBox* Box, const QString& Table);

/// Gives the operator's input method, when that option is on, to the controls for Chinese text in a window or panel.
void SetFormIme(QWidget* container);

/// Has a query window cover the screen, unless that is 800 pixels wide or less.
void MaximizeForm(QWidget* form);

} // namespace orvane::client
