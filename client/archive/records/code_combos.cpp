#include "client/archive/records/code_combos.h"

#include "client/archive/codes/code_table_editor.h"
#include "client/core/common/codes.h"
#include "client/core/common/control_helpers.h"
#include "platform/widgets/input_method.h"

namespace orvane::client {
namespace {

bool isKeyed(const QString& table)
{
    const auto found = std::ranges::find(codeTables(), table, &CodeTable::name);
    return found != codeTables().end() && found->isKeyed();
}

} // namespace

DataComboBox* codeComboBox(const QString& name, const QString& table, const QString& orderBy, const Binding& binding)
{
    auto* box = ui::chinese(new DataComboBox(name, binding));
    FillDBComboBoxEh(box, "Name", orderBy, table);
    box->notInList.connect(box, [box, table](const QString& value) {
        if (isKeyed(table))
            AddCodeByID(value, table);
        else
            AddCodeByShowOrd(value, table);
        box->addItem(value);
    });
    return box;
}

} // namespace orvane::client
