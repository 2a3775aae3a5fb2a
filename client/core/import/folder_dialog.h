// The choice of a folder and of its files for a batch import.
#pragma once

#include "platform/widgets/form.h"

class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace orvane::client {

class TFormSeleDlg : public Form {
public:
    /// Starts in the folder; when that is gone, in its parent, else in the root. Without one, in the home folder.
    explicit TFormSeleDlg(const QString& lastFolder);

    /// The folder whose files are listed. It need not exist.
    const QString& folder() const { return folder_; }
    /// In the order of the list.
    QStringList selectedFiles() const;
    bool deletesSources() const { return CheckDelete->isChecked(); }
    bool storesAsJpeg() const { return CheckJPEG->isChecked(); }

private:
    void makeTree();
    void ShellTreeView1Change();
    void edUserSeleDirExit();
    void FillImageFiles();

    QString folder_;
    QFileSystemModel* const folders_;
    QLineEdit* const edUserSeleDir = ui::lineEdit("edUserSeleDir");
    QTreeView* const ShellTreeView1;
    QListWidget* const ListBox1;
    QLabel* const lbNum = ui::label("lbNum", "0");
    QCheckBox* const CheckDelete = ui::checkBox("CheckDelete", "添加后，删除原图像文件");
    QCheckBox* const CheckJPEG = ui::checkBox("CheckJPEG", "以JPEG压缩存储图像");
};

} // namespace orvane::client
