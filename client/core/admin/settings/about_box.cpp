#include "client/core/admin/settings/about_box.h"

#include "client/core/common/globals.h"
#include "platform/widgets/application.h"

namespace orvane::client {
namespace {

/// The caption over a white copy of itself that is one pixel further right and down.
QLayout* engravedCaption()
{
    QFont font("黑体");
    font.setPixelSize(20);
    QLabel* lbCap1 = ui::label("lbCap1", SysCaption, Qt::white);
    QLabel* lbCap2 = ui::label("lbCap2", SysCaption);
    lbCap1->setContentsMargins(1, 1, 0, 0);
    lbCap2->setContentsMargins(0, 0, 1, 1);

    auto* stack = new QGridLayout;
    for (QLabel* label : {lbCap1, lbCap2}) {
        label->setFont(font);
        stack->addWidget(label, 0, 0);
    }
    return stack;
}

} // namespace

TFormCopyRight::TFormCopyRight()
    : Form("FormCopyRight", "关于版权", {320, 0})
{
    QLabel* Image1 = ui::label("Image1");
    Image1->setPixmap(themeIcon(ProgramIcon).pixmap(64));
    QLabel* lbVersion = ui::label("lbVersion", "照片档案管理系统  版本 " ORVANE_VERSION, Qt::blue);
    setLayout(ui::column({
        ui::row({Image1, ui::grow(ui::column({engravedCaption(), lbVersion, ui::label("lbOrgName", AboutOrgName)}))}),
        ui::buttonRow({okButton()}),
    }));
}

} // namespace orvane::client
