#include "client/core/captions/caption_editor.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

#include <QScopeGuard>

namespace orvane::client {
namespace {

bool canEdit(const Record& row, const QString& field)
{
    return field == "DisName" || (field == "IsUsed" && row.flag("CanModify"));
}

class TFormDocCommFld : public Form {
public:
    explicit TFormDocCommFld(ClientDataSet& fields)
        : Form("FormDocCommFld", "字段名称设置", {360, 520})
        , fields_(fields)
    {
        auto* grid = new DataGrid("DBGridEh1", fields,
                                  {{"ID", "序号", 50, Qt::AlignCenter},
                                   {"DisName", "显示名称", 170},
                                   {"IsUsed", "是否启用", 80, Qt::AlignCenter}},
                                  {.editable = true, .autoFit = true});
        grid->setCanEdit(canEdit);
        grid->setCellColors([this](const Record& row, const QString& field) -> CellColors {
            if (canEdit(row, field))
                return {};
            return {Qt::black, field == "ID" ? palette().color(QPalette::Window) : QColor(166, 202, 240)};
        });
        setLayout(ui::column({ui::grow(grid), ui::buttonRow({okButton("BtnOK", {this, &TFormDocCommFld::BtnOKClick}),
                                                             cancelButton()})}));
        grid->focusColumn(1);
    }

private:
    void BtnOKClick()
    {
        fields_.post();
        const bool changed = fields_.hasChanges();
        if (!ApplyDataSet(fields_))
            return;
        if (changed)
            ChgCommDisName();
        accept();
    }

    ClientDataSet& fields_;
};

} // namespace

void ItemDocCommFldClick()
{
    ClientDataSet& fields = dm().ClientDS5;
    if (!OpenSQL(fields, "select * from DocCommFld where ID <33 order by ID"))
        return;
    const auto closed = qScopeGuard([&] { fields.close(); });
    TFormDocCommFld(fields).showModal();
}

} // namespace orvane::client
