#include "client/archive/printing/thumbnail_page.h"

#include "platform/base/ini_file.h"
#include "platform/printing/paper_editor.h"
#include "platform/printing/print_preview.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

namespace {

const QString section = "PhotoList";
constexpr int customSize = std::size(printing::paperFormats);

QStringList cellCounts()
{
    QStringList counts;
    for (int count = 2; count <= 30; ++count)
        counts.append(QString::number(count));
    return counts;
}

/// -1 for a text that is no whole number.
int numberIn(const QLineEdit* edit)
{
    bool isNumber = false;
    const int number = edit->text().toInt(&isNumber);
    return isNumber ? number : -1;
}

} // namespace

ThumbnailPage::ThumbnailPage(ChosenRecords records)
    : PrintPage("tsThumbNail", "缩略图")
    , records_(std::move(records))
    , ComboBoxSize(ui::comboBox("ComboBoxSize", printing::paperChoices()))
    , EditWidth(ui::lineEdit("EditWidth"))
    , EditLength(ui::lineEdit("EditLength"))
    , EditLR(ui::lineEdit("EditLR"))
    , EditTB(ui::lineEdit("EditTB"))
    , ComboBoxRow(ui::comboBox("ComboBoxRow", cellCounts()))
    , ComboBoxCol(ui::comboBox("ComboBoxCol", cellCounts()))
    , rdLandscape(ui::radioButton("rdLandscape", "横向"))
    , rdPortrait(ui::radioButton("rdPortrait", "竖向"))
    , PanelDir(ui::label("PanelDir", "A"))
    , cbTitle(ui::checkBox("cbTitle", "缩略图下打印题名", true))
{
    PanelDir->setAlignment(Qt::AlignCenter);
    PanelDir->setStyleSheet("background: white; color: black; border: 1px solid gray; font: bold 16pt");
    QGroupBox* direction =
        ui::group("打印方向：", ui::row({ui::column({rdLandscape, rdPortrait}), PanelDir}), "RadioDir");
    direction->setMinimumHeight(110);
    QPushButton* print =
        ui::button("BtnPrnThumb", "打印缩略图", {this, &ThumbnailPage::BtnPrnThumbClick}, "document-print");
    setLayout(ui::column({
        ui::form({{"纸张大小：", ComboBoxSize}}),
        ui::row({ui::grow(ui::group("纸张尺寸[毫米]：", ui::form({{"宽度：", EditWidth}, {"长度：", EditLength}}))),
                 ui::grow(ui::group("纸张边界[毫米]：", ui::form({{"左右：", EditLR}, {"上下：", EditTB}})))}),
        ui::row({ui::grow(ui::group("缩略图：", ui::form({{"行：", ComboBoxRow}, {"列：", ComboBoxCol}}))),
                 ui::grow(direction)}),
        ui::buttonRow({print}, {cbTitle}),
    }));

    ReadFromIniThumb();
    connect(ComboBoxSize, &QComboBox::currentIndexChanged, this, &ThumbnailPage::ComboBoxSizeChange);
    connect(rdLandscape, &QRadioButton::toggled, this, &ThumbnailPage::RadioDirClick);
}

SheetSettings ThumbnailPage::settings() const
{
    printing::Paper paper{.landscape = rdLandscape->isChecked()};
    paper.SetPaperSize(ComboBoxSize->currentText(), numberIn(EditWidth), numberIn(EditLength));
    return {.paper = paper,
            .sideMargin = numberIn(EditLR),
            .endMargin = numberIn(EditTB),
            .rows = ComboBoxRow->currentText().toInt(),
            .columns = ComboBoxCol->currentText().toInt(),
            .printsTitles = cbTitle->isChecked()};
}

void ThumbnailPage::ReadFromIniThumb()
{
    const IniFile ini;
    const auto readIndex = [&](QComboBox* box, const QString& key, int fallback) {
        const int index = ini.readInt(section, key, fallback);
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
    };
    readIndex(ComboBoxSize, "PageSizeIndex", 1);
    ComboBoxSizeChange();
    if (ComboBoxSize->currentIndex() == customSize) {
        EditWidth->setText(ini.readString(section, "PageSizeWidth", "210"));
        EditLength->setText(ini.readString(section, "PageSizeHeight", "297"));
    }
    EditLR->setText(ini.readString(section, "PageLRMerg", "25"));
    EditTB->setText(ini.readString(section, "PageTBMerg", "20"));
    readIndex(ComboBoxRow, "ThumbNailRow", 5);
    readIndex(ComboBoxCol, "ThumbNailCol", 4);
    (ini.readInt(section, "PrnDir", 1) == 0 ? rdLandscape : rdPortrait)->setChecked(true);
    RadioDirClick();
}

void ThumbnailPage::SaveToIniThumb() const
{
    IniFile ini;
    ini.write(section, "PageSizeIndex", ComboBoxSize->currentIndex());
    ini.write(section, "PageSizeWidth", EditWidth->text());
    ini.write(section, "PageSizeHeight", EditLength->text());
    ini.write(section, "PageLRMerg", EditLR->text());
    ini.write(section, "PageTBMerg", EditTB->text());
    ini.write(section, "ThumbNailRow", ComboBoxRow->currentIndex());
    ini.write(section, "ThumbNailCol", ComboBoxCol->currentIndex());
    ini.write(section, "PrnDir", rdLandscape->isChecked() ? 0 : 1);
    ini.save();
}

void ThumbnailPage::ComboBoxSizeChange()
{
    const bool isCustom = ComboBoxSize->currentIndex() == customSize;
    const QSizeF size = settings().paper.upright;
    EditWidth->setText(isCustom ? QString() : QString::number(size.width()));
    EditLength->setText(isCustom ? QString() : QString::number(size.height()));
    EditWidth->setEnabled(isCustom);
    EditLength->setEnabled(isCustom);
    if (isCustom)
        EditWidth->setFocus();
}

void ThumbnailPage::RadioDirClick()
{
    PanelDir->setFixedSize(rdLandscape->isChecked() ? QSize(68, 39) : QSize(43, 57));
}

void ThumbnailPage::BtnPrnThumbClick()
{
    const std::optional<ThumbnailSheets> sheets = ThumbnailSheets::planned(settings());
    if (!sheets) {
        prompts::warning("纸张数据设置错误。");
        return;
    }
    const QList<Record> records = records_();
    printing::preview(
        withProgress("正在打印...", records.size(), std::bind_front(&ThumbnailSheets::PrnPh, *sheets, records)), this);
}

} // namespace orvane::client
