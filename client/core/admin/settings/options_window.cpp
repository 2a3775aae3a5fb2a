#include "client/core/admin/settings/options_window.h"

#include "client/core/common/globals.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/input_method.h"

namespace orvane::client {

TFormUserParam::TFormUserParam()
    : Form("FormUserParam", "操作参数设置", {340, 0})
    , ckAutoIme(ui::checkBox("ckAutoIme", "自动设置系统输入法 ", UseAutoIme))
    , cbImeName(ui::comboBox("cbImeName", inputMethodNames()))
    , ckForceInpt(ui::checkBox("ckForceInpt", "录入界面的必填项目必须输入", MustInput))
{
    cbImeName->setCurrentIndex(cbImeName->findText(AutoImeName));
    setLayout(ui::column({
        ui::group({}, ui::column({ckAutoIme, ui::form({{"输入法：", cbImeName}})})),
        ckForceInpt,
        ui::buttonRow({exitButton()}),
    }));
}

void TFormUserParam::FormClose()
{
    MustInput = ckForceInpt->isChecked();
    if (ckAutoIme->isChecked() == UseAutoIme && cbImeName->currentText() == AutoImeName)
        return;
    UseAutoIme = ckAutoIme->isChecked();
    AutoImeName = cbImeName->currentText();
    IniFile settings;
    settings.write("Ime", "AutoSet", UseAutoIme);
    settings.write("Ime", "ImeName", AutoImeName);
    settings.save();
}

} // namespace orvane::client
