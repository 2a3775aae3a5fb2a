// From what the user typed to a condition.
#pragma once

#include "platform/dataset/sql.h"

class QLineEdit;
class QWidget;

namespace orvane::client {

/// 0 for a month that does not exist.
int DaysOfMonth(int year, int month);

/// Compares a date column with a typed day, month or year: "2005.3.7", "2005年3月", "2005". The operator is one of
/// = < <= > >=; any other stands for <>. A text that is none of these gives the empty condition, and a year that no
/// date has throws.
Sql GetDateCondSQL(const QString& op, const QString& dateText, const QString& column);

/// Marks an edit or a combo box as the criterion for a column, for `GetPanelWhereSQL`.
void setCriterionColumn(QWidget* control, const QString& column);

/// The panel's criteria that are filled in: the column contains the text of an edit, and equals that of a combo box.
Sql GetPanelWhereSQL(const QWidget* panel);

/// Whether the edit holds a whole number, or is blank or holds a decimal one. If not, these warn and focus it.
bool ChkIntInput(QLineEdit* edit);
bool ChkFloatInput(QLineEdit* edit);

} // namespace orvane::client
