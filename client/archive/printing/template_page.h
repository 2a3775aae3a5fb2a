// The page of the printing window that prints records through a report template, or opens one in the designer.
#pragma once

#include "client/archive/printing/print_page.h"

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace orvane::client {

class TemplatePage : public PrintPage {
public:
    explicit TemplatePage(ChosenRecords records);

private:
    QString folder() const;
    void FillTemplate();
    /// These two end the command when there is none.
    QString chosenTemplate() const;
    QList<Record> reportRecords() const;
    void BtnDesignPhotoTxtClick();
    void BtnPrnPhotoTxtClick();

    ChosenRecords records_;
    QFileSystemModel* const folders_;
    QTreeView* const ShellTreeView1;
    QListWidget* const lbTemplate;
};

} // namespace orvane::client
