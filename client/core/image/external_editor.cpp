#include "client/core/image/external_editor.h"

#include "client/core/common/globals.h"
#include "client/core/files/file_locations.h"
#include "platform/base/error.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/form.h"
#include "platform/widgets/prompts.h"

#include <QProcess>

namespace orvane::client {
namespace {

const QString section = "EditImgTools";

QString externalProgram()
{
    return IniFile().readString(section, "ToolsName").trimmed();
}

class TFormEditImgTools : public Form {
public:
    TFormEditImgTools()
        : Form("FormEditImgTools", "设置图像编辑工具", {440, 0})
    {
        auto* btnSeleFile = ui::button("btnSeleFile", "...", {this, &TFormEditImgTools::btnSeleFileClick});
        auto* path = ui::row({ui::grow(edFileName), ui::hinted(btnSeleFile, "选择文件")});
        setLayout(ui::column({
            ui::group("默认图像编辑工具：", ui::column({rb1, rb2, path})),
            ui::buttonRow({okButton("btnOK", {this, &TFormEditImgTools::btnOKClick}), cancelButton("btnCancel")}),
        }));
        (IniFile().readInt(section, "Tools") != 0 ? rb2 : rb1)->setChecked(true);
    }

private:
    void btnSeleFileClick()
    {
        const QString program = prompts::openFile({.title = "选择图像编辑工具", .filter = "所有文件 (*)", .path = "/"});
        if (!program.isEmpty())
            edFileName->setText(program);
    }

    void btnOKClick()
    {
        IniFile settings;
        settings.write(section, "Tools", rb1->isChecked() ? 0 : 1);
        settings.write(section, "ToolsName", edFileName->text());
        settings.save();
        accept();
    }

    QRadioButton* const rb1 = ui::radioButton("rb1", "系统自带的图像编辑工具");
    QRadioButton* const rb2 = ui::radioButton("rb2", "指定如下图像编辑工具（如PhotoShop）");
    QLineEdit* const edFileName = ui::lineEdit("edFileName", externalProgram());
};

} // namespace

bool usesExternalEditor()
{
    return IniFile().readInt(section, "Tools") != 0 && !externalProgram().isEmpty();
}

void startExternalEditor(const QString& storedName)
{
    const QString file = FindReadPathFile(storedName);
    if (file.isEmpty())
        return prompts::warning(MsgStrs2::fileNotFound);
    const QString setting = externalProgram();
    const QStringList words = setting.startsWith('"') ? QProcess::splitCommand(setting) : QStringList{setting};
    if (!QProcess::startDetached(words.value(0), words.mid(1) << file, programFolder()))
        throw Error("无法启动图像编辑工具 " + setting);
}

void ItemEditImgClick()
{
    TFormEditImgTools().showModal();
}

} // namespace orvane::client
