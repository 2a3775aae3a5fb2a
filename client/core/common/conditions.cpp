#include "client/core/common/conditions.h"

#include "client/core/common/globals.h"
#include "platform/base/dates.h"
#include "platform/base/error.h"
#include "platform/widgets/prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace orvane::client {
namespace {

constexpr char criterionColumn[] = "criterionColumn";

struct Period {
    QDate first;
    QDate last;
};

QDate firstOfMonth(int year, int month)
{
    const QString text = QString("%1.%2.1").arg(year).arg(month);
    const std::optional<QDate> date = year == 0 ? std::nullopt : parseDate(text);
    if (!date)
        throw Error(QString("“%1”不是有效的日期。").arg(text));
    return *date;
}

std::optional<Period> periodOf(QString text)
{
    static const QRegularExpression separators(R"([-/\\年月日])");
    text = text.trimmed().replace(separators, ".");
    if (text.endsWith('.'))
        text.chop(1);

    const QStringList parts = text.split('.');
    if (parts.size() > 2) {
        const std::optional<QDate> day = parseDate(text);
        return day ? std::optional(Period{*day, *day}) : std::nullopt;
    }

    bool isYear = false;
    const int year = parts.first().toInt(&isYear);
    const bool wholeYear = parts.size() == 1;
    const int lastMonth = wholeYear ? 12 : parts.last().toInt();
    if (!isYear || lastMonth < 1 || lastMonth > 12)
        return std::nullopt;
    const QDate first = firstOfMonth(year, wholeYear ? 1 : lastMonth);
    return Period{first, QDate(first.year(), lastMonth, DaysOfMonth(first.year(), lastMonth))};
}

bool accepted(QLineEdit* edit, bool fits, const QString& warning)
{
    if (!fits) {
        prompts::warning(warning);
        edit->setFocus();
        edit->selectAll();
    }
    return fits;
}

} // namespace

int DaysOfMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

Sql GetDateCondSQL(const QString& op, const QString& dateText, const QString& column)
{
    const std::optional<Period> period = periodOf(dateText);
    if (!period)
        return {};

    const auto daysSince = [&](QDate day, const QString& comparison) {
        return Sql("DateDiff(day,?," + column + ")" + comparison + "0", day);
    };
    const auto [first, last] = *period;
    if (op == ">" || op == "<=")
        return "(" + daysSince(last, op) + ")";
    if (op == ">=" || op == "<")
        return "(" + daysSince(first, op) + ")";
    if (first == last)
        return "(" + daysSince(first, op == "=" ? "=" : "<>") + ")";
    if (op == "=")
        return "(" + daysSince(first, ">=") + " and " + daysSince(last, "<=") + ")";
    return "(" + daysSince(first, "<") + " or " + daysSince(last, ">") + ")";
}

void setCriterionColumn(QWidget* control, const QString& column)
{
    control->setProperty(criterionColumn, column);
}

Sql GetPanelWhereSQL(const QWidget* panel)
{
    QList<Sql> conditions;
    for (const QWidget* control : panel->findChildren<QWidget*>()) {
        const QString column = control->property(criterionColumn).toString();
        if (column.isEmpty())
            continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            conditions << contains(column, edit->text().trimmed());
        else if (const auto* box = qobject_cast<const QComboBox*>(control);
                 box && !box->currentText().trimmed().isEmpty())
            conditions << equals(column, box->currentText().trimmed());
    }
    return allOf(conditions);
}

bool ChkIntInput(QLineEdit* edit)
{
    bool isNumber = false;
    edit->text().toInt(&isNumber);
    return accepted(edit, isNumber, MsgStrs::badInteger);
}

bool ChkFloatInput(QLineEdit* edit)
{
    bool isNumber = false;
    const double value = edit->text().toDouble(&isNumber);
    return accepted(edit, edit->text().trimmed().isEmpty() || (isNumber && std::isfinite(value)), MsgStrs::badDecimal);
}

} // namespace orvane::client
