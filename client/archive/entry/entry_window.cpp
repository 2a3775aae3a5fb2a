#include "client/archive/entry/entry_window.h"

#include "client/core/common/globals.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/field_editor.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

QString missingFieldsWarning(const QStringList& captions)
{
    if (captions.isEmpty())
        return {};
    QString warning = "下列必须输入的输入项目没有输入：\r\n";
    for (const QString& caption : captions)
        warning += caption + ';';
    return warning;
}

EntryWindow::EntryWindow(const QString& name, const QString& caption, QSize designSize, TFormMain& main,
                         ClientDataSet& rows)
    : Form(name, caption, designSize, &main)
    , main_(main)
    , rows_(rows)
{
}

bool EntryWindow::ChkInpt(bool WithMessage)
{
    if (!MustInput || rows_.isEmpty())
        return true;
    QStringList missing;
    for (QWidget* editor : required_) {
        auto* field = dynamic_cast<FieldEditor*>(editor);
        if (!field || !field->isBlank())
            continue;
        if (missing.isEmpty())
            editor->setFocus();
        missing << editor->toolTip();
    }
    if (missing.isEmpty())
        return true;
    if (WithMessage)
        prompts::warning(missingFieldsWarning(missing));
    return false;
}

DataNavigator* EntryWindow::navigator()
{
    auto* buttons = new DataNavigator("ToolBarDB", rows_, {"首记录[&F]", "前一记录[&P]", "后一记录[&N]", "末记录[&L]"},
                                      Qt::ToolButtonTextBesideIcon);
    buttons->setMayMove([this] { return ChkInpt(); });
    return buttons;
}

QToolButton* EntryWindow::toolButton(const QString& name, const QString& caption, const QString& icon,
                                     const QString& hint, Command command)
{
    QToolButton* button = ui::toolButton(name, icon, hint, std::move(command));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

bool EntryWindow::FormCloseQuery()
{
    commitEditors();
    rows_.post();
    return ChkInpt() && closing();
}

} // namespace orvane::client
