// The editor of the class tree of one kind of archive.
#pragma once

#include "platform/widgets/form.h"

#include <QTreeWidget>

namespace orvane::client {

/// Nothing reaches the database before a save, by its button or by closing.
class TFormDocClass : public Form {
public:
    /// `kind` is "P", "V", "A" or "O": photographs, video, audio or other records.
    explicit TFormDocClass(const QString& kind);
    ~TFormDocClass() override;

    bool hasSaved() const { return FCodeChanged; }

private:
    void layOut();
    void OpenDocClass();
    void showNode();
    void editNode();
    void edCodeExit();
    QString objectionToCode(const QString& code) const;
    void addNode(bool asChild);
    void BtnDeleteClick();
    bool SaveDocClass();
    void BtnSaveClick();
    bool FormCloseQuery() override;

    QString kind_;
    QString FTableName;
    bool FModified = false;
    bool FCodeChanged = false;
    QString FOldCode; ///< when the code editor was entered, and the node that was selected then
    QTreeWidgetItem* FOldNode = nullptr;
    QString FCopiedName;

    QTreeWidget* tvClass = ui::make<QTreeWidget>("tvClass");
    QLineEdit* edCode = ui::lineEdit("edCode");
    QLineEdit* edName = ui::lineEdit("edName");
    QLabel* lbSaveInfo = ui::label("lbSaveInfo");
};

} // namespace orvane::client
