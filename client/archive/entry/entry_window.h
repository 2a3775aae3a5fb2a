// What the entry windows of records, volumes and groups share: the navigator, the check of the required fields before
// a save, a move, a new row and closing, and the tool buttons.
#pragma once

#include "platform/widgets/form.h"

namespace orvane {
class ClientDataSet;
class DataNavigator;
} // namespace orvane

namespace orvane::client {

class TFormMain;

/// "下列必须输入的输入项目没有输入：" and the captions, each followed by ";"; empty when none is missing.
QString missingFieldsWarning(const QStringList& captions);

/// Edits the current row of one of the main window's lists, whose parent it is. Modeless; closing releases it.
class EntryWindow : public Form {
public:
    /// Passes at once when the operator's option is off or the list is empty. Otherwise the first of the required
    /// editors that is empty takes the focus, and with `WithMessage` the user is told which are.
    bool ChkInpt(bool WithMessage = true);

protected:
    EntryWindow(const QString& name, const QString& caption, QSize designSize, TFormMain& main, ClientDataSet& rows);

    /// In the order of the check. Each is named by its hint.
    void setRequired(QList<QWidget*> editors) { required_ = std::move(editors); }

    /// `BtnFirst` to `BtnLast`, which check the required fields before each move.
    DataNavigator* navigator();
    /// A tool button with its caption under its icon.
    static QToolButton* toolButton(const QString& name, const QString& caption, const QString& icon,
                                   const QString& hint, Command command);

    /// Checks the required fields; `closing` decides the rest.
    bool FormCloseQuery() override;
    virtual bool closing() = 0;

    TFormMain& main_;
    ClientDataSet& rows_;

private:
    QList<QWidget*> required_;
};

} // namespace orvane::client
