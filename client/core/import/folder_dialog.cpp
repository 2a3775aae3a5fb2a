#include "client/core/import/folder_dialog.h"

#include "client/core/import/batch_import.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeView>

namespace orvane::client {
namespace {

QString startFolder(const QString& lastFolder)
{
    if (lastFolder.isEmpty())
        return QDir::homePath();
    for (const QString& folder : {lastFolder, QFileInfo(QDir::cleanPath(lastFolder)).path()}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::rootPath();
}

} // namespace

TFormSeleDlg::TFormSeleDlg(const QString& lastFolder)
    : Form("FormSeleDlg", "选择路径", {620, 460})
    , folders_(new QFileSystemModel(this))
    , ShellTreeView1(ui::make<QTreeView>("ShellTreeView1"))
    , ListBox1(ui::make<QListWidget>("ListBox1"))
{
    const auto confirm = [this] {
        edUserSeleDirExit();
        accept();
    };
    setLayout(ui::column({
        ui::label("Label1", "选择图像文件所在路径："),
        edUserSeleDir,
        ui::grow(ui::splitter(Qt::Horizontal, {ui::grow(ShellTreeView1), ui::grow(ListBox1)}, {300, 300})),
        ui::row({CheckDelete, CheckJPEG, ui::stretch(), ui::label("Label2", "已选择文件："), lbNum}),
        ui::buttonRow({okButton("OKBtn", confirm, "确认[&O]"), cancelButton("CancelBtn")}),
    }));
    makeTree();
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            [this] { lbNum->setNum(int(ListBox1->selectedItems().size())); });
    onExit(edUserSeleDir, {this, &TFormSeleDlg::edUserSeleDirExit});

    edUserSeleDir->setText(startFolder(lastFolder));
    edUserSeleDirExit();
}

QStringList TFormSeleDlg::selectedFiles() const
{
    QStringList names;
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->isSelected())
            names << ListBox1->item(row)->text();
    }
    return names;
}

void TFormSeleDlg::makeTree()
{
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    ShellTreeView1->setModel(folders_);
    ShellTreeView1->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ShellTreeView1->header()->setStretchLastSection(false);
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormSeleDlg::ShellTreeView1Change);
    // Folders are read in the background, and push the chosen one out of sight as they come.
    connect(folders_, &QFileSystemModel::layoutChanged, this, [this] {
        if (!ShellTreeView1->hasFocus())
            ShellTreeView1->scrollTo(ShellTreeView1->currentIndex());
    });
}

void TFormSeleDlg::ShellTreeView1Change()
{
    const QModelIndex chosen = ShellTreeView1->selectionModel()->selectedIndexes().value(0);
    if (!chosen.isValid() || chosen == folders_->index(folder_))
        return;
    folder_ = folders_->filePath(chosen);
    edUserSeleDir->setText(folder_);
    FillImageFiles();
}

void TFormSeleDlg::edUserSeleDirExit()
{
    if (edUserSeleDir->text() == folder_ || edUserSeleDir->text().trimmed() == folder_)
        return;
    folder_ = edUserSeleDir->text().trimmed();
    FillImageFiles();
    ShellTreeView1->setCurrentIndex(QFileInfo(folder_).isDir() ? folders_->index(folder_) : QModelIndex());
}

void TFormSeleDlg::FillImageFiles()
{
    ListBox1->clear();
    ListBox1->addItems(imageFilesIn(folder_));
    ListBox1->selectAll();
    lbNum->setNum(ListBox1->count());
}

} // namespace orvane::client
