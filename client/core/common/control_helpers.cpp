#include "client/core/common/control_helpers.h"

#include "client/core/common/class_nodes.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/grid_column.h"
#include "platform/widgets/input_method.h"

#include <QScreen>

namespace orvane::client {
namespace {

QStringList columnValues(const QString& column, const QString& orderBy, const QString& table)
{
    const QString order = orderBy.isEmpty() ? QString() : " order by " + orderBy;
    QStringList values;
    runCommand([&] { values = lookUpTexts(Sql("select " + column + " from " + table + order)); });
    return values;
}

QStringList trimmed(QStringList texts)
{
    for (QString& text : texts)
        text = text.trimmed();
    return texts;
}

} // namespace

void FillComboBox(QComboBox* box, const QString& column, const QString& orderBy, const QString& table)
{
    box->clear();
    box->addItems(trimmed(columnValues(column, orderBy, table)));
    box->setCurrentIndex(-1);
}

void FillDBComboBoxEh(DataComboBox* box, const QString& column, const QString& orderBy, const QString& table)
{
    box->setItems(trimmed(columnValues(column, orderBy, table)));
}

void FillColumnPickList(GridColumn& gridColumn, const QString& column, const QString& orderBy, const QString& table)
{
    gridColumn.pickList = columnValues(column, orderBy, table);
}

void FillClassCodeCombo(DataComboBox* Box, const QString& Table)
{
    QStringList texts{QString()};
    QVariantList keys{QString("")};
    runCommand([&] {
        for (const Record& row : lookUpAll(Sql("select ClassCode,ClassName from " + Table + " order by ClassCode"))) {
            const QString code = row.text("ClassCode");
            texts << GetCodeIndent(code) + FormatCodeName(code, row.text("ClassName"));
            keys << code;
        }
    });
    Box->setItems(texts, keys);
}

void SetFormIme(QWidget* container)
{
    if (UseAutoIme)
        setInputMethod(container, AutoImeName);
}

void MaximizeForm(QWidget* form)
{
    if (form->screen()->size().width() > 800)
        form->setWindowState(Qt::WindowMaximized);
}

} // namespace orvane::client
