#include "client/archive/printing/template_page.h"

#include "client/archive/printing/print_images.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/base/folders.h"
#include "platform/printing/designer/report_designer.h"
#include "platform/printing/print_preview.h"
#include "platform/printing/report/report_engine.h"
#include "platform/printing/report/template_file.h"
#include "platform/widgets/prompts.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeView>

namespace orvane::client {

namespace {

void previewReport(const QList<Record>& records, const printing::ReportTemplate& report, QWidget* parent)
{
    const printing::ReportData data{"照片打印", records, "题名", printImageOf};
    printing::preview(withProgress("正在打印...", records.size(), std::bind_front(printing::runReport, report, data)),
                      parent);
}

} // namespace

TemplatePage::TemplatePage(ChosenRecords records)
    : PrintPage("tsPhotoTxt", "图文打印")
    , records_(std::move(records))
    , folders_(new QFileSystemModel(this))
    , ShellTreeView1(ui::make<QTreeView>("ShellTreeView1"))
    , lbTemplate(ui::make<QListWidget>("lbTemplate"))
{
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    ShellTreeView1->setModel(folders_);
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setIndentation(14);
    for (int column = 1; column < folders_->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->header()->setStretchLastSection(false);
    ShellTreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ShellTreeView1->setMinimumHeight(240);
    setLayout(ui::column({
        ui::grow(ui::row({ui::grow(ShellTreeView1), ui::grow(ui::column({"选择打印模板：", lbTemplate}))})),
        ui::buttonRow({
            ui::button("BtnDesignPhotoTxt", "模板设计", {this, &TemplatePage::BtnDesignPhotoTxtClick}, "document-edit"),
            ui::button("BtnPrnPhotoTxt", "打印图文", {this, &TemplatePage::BtnPrnPhotoTxtClick}, "document-print"),
        }),
    }));

    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TemplatePage::FillTemplate);
    // The folders above the chosen one are read in the background, and push it out of sight as they arrive.
    connect(folders_, &QFileSystemModel::layoutChanged, this, [this] {
        if (!ShellTreeView1->underMouse())
            ShellTreeView1->scrollTo(ShellTreeView1->currentIndex());
    });
    ShellTreeView1->setCurrentIndex(folders_->index(programFolder()));
}

QString TemplatePage::folder() const
{
    return folders_->filePath(ShellTreeView1->currentIndex());
}

void TemplatePage::FillTemplate()
{
    lbTemplate->clear();
    if (!folder().isEmpty())
        lbTemplate->addItems(QDir(folder()).entryList({"*" + printing::templateExtension}, QDir::Files | QDir::Hidden));
    lbTemplate->setCurrentRow(0);
}

QString TemplatePage::chosenTemplate() const
{
    if (lbTemplate->selectedItems().isEmpty()) {
        prompts::warning(MsgStrs2::chooseTemplate);
        throw Abort();
    }
    return QDir(folder()).filePath(lbTemplate->selectedItems().first()->text());
}

QList<Record> TemplatePage::reportRecords() const
{
    const QVariantList keys = keysOf(records_());
    ClientDataSet& rows = dm().ClientDSPrn;
    rows.open("select * from DocQry" + where(isIn("DocID", keys)));
    QHash<qint64, Record> byKey;
    for (const Record& row : rows.records())
        byKey.insert(row.integer("DocID"), row);
    rows.close();

    QList<Record> inListOrder;
    for (const QVariant& key : keys) {
        if (byKey.contains(key.toLongLong()))
            inListOrder.append(byKey[key.toLongLong()]);
    }
    if (inListOrder.isEmpty())
        throw Abort();
    return inListOrder;
}

void TemplatePage::BtnDesignPhotoTxtClick()
{
    const QString path = chosenTemplate();
    const printing::ReportTemplate report = printing::loadTemplate(path);
    const QList<Record> records = reportRecords();
    QStringList fields;
    for (const FieldDef& field : records.first().fields())
        fields.append(field.name);
    printing::ReportDesigner(report, path, fields, std::bind_front(previewReport, records), this).showModal();
    FillTemplate();
}

void TemplatePage::BtnPrnPhotoTxtClick()
{
    const printing::ReportTemplate report = printing::loadTemplate(chosenTemplate());
    previewReport(reportRecords(), report, this);
}

} // namespace orvane::client
