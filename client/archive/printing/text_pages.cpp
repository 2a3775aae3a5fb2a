#include "client/archive/printing/text_pages.h"

#include "client/archive/printing/album_captions.h"
#include "client/archive/printing/volume_catalogue.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "platform/base/ini_file.h"
#include "platform/printing/print_preview.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

/// Whole millimetres, stored in the settings as soon as the edit is left.
class MarginEdit : public DataEdit {
public:
    MarginEdit(const QString& name, const QString& section, const QString& key, int fallback)
        : DataEdit(name)
    {
        setValue(IniFile().readInt(section, key, fallback));
        beforeCommit.connect(this, [=, this] { SavePrnVal(section, key); });
    }

    int millimetres()
    {
        commit();
        return text().toInt();
    }

    ui::FormEntry labelled(const QString& caption) { return {caption, ui::row({this, "毫米"})}; }

private:
    void SavePrnVal(const QString& section, const QString& key) const
    {
        bool isNumber = false;
        const int value = text().toInt(&isNumber);
        if (!isNumber) {
            prompts::warning("数据输入有错。");
            throw Abort();
        }
        IniFile settings;
        settings.write(section, key, value);
        settings.save();
    }
};

namespace {

QList<Record> rowsToPrint(const Sql& query)
{
    const QList<Record> rows = lookUpAll(query);
    if (rows.isEmpty()) {
        prompts::warning(MsgStrs::nothingToPrint);
        throw Abort();
    }
    return rows;
}

} // namespace

CataloguePage::CataloguePage(const QString& DocmNo)
    : PrintPage("tsVol", "卷内目录")
    , edDocmNo(ui::lineEdit("edDocmNo", DocmNo))
    , EditVolTop(new MarginEdit("EditVolTop", "Column", "PageTop", 29))
    , EditVolFrontLeft(new MarginEdit("EditVolFrontLeft", "Column", "FrontLeft", 17))
    , EditVolBackLeft(new MarginEdit("EditVolBackLeft", "Column", "BackLeft", 8))
    , CheckPage(ui::checkBox("CheckPage", "打印卷内目录正面", true))
    , CheckTable(ui::checkBox("CheckTable", "打印目录时打印制表线", true))
{
    setLayout(ui::column({
        ui::form({{"案卷号：", edDocmNo},
                  EditVolTop->labelled("页面顶边界："),
                  EditVolFrontLeft->labelled("正面左边界："),
                  EditVolBackLeft->labelled("反面左边界："),
                  {{}, CheckPage},
                  {{}, CheckTable}}),
        ui::stretch(),
        ui::buttonRow({ui::button("VolPrn", "打印目录", {this, &CataloguePage::VolPrnClick}, "document-print")}),
    }));
}

void CataloguePage::VolPrnClick()
{
    const QString DocmNo = edDocmNo->text().trimmed();
    if (DocmNo.isEmpty()) {
        prompts::warning("案卷号没有输入！");
        edDocmNo->setFocus();
        return;
    }
    const CatalogueSettings settings{EditVolTop->millimetres(), EditVolFrontLeft->millimetres(),
                                     EditVolBackLeft->millimetres(), CheckPage->isChecked(), CheckTable->isChecked()};
    const QList<Record> rows = rowsToPrint(GetVolPrnSQL(DocmNo));
    const printing::Printout printout =
        withProgress("正在打印照片卷内目录...", rows.size(), std::bind_front(PrnVol, rows, settings));
    if (printout.pageCount() % 2 == 0)
        CheckPage->toggle();
    printing::preview(printout, this);
}

AlbumPage::AlbumPage(ChosenRecords records)
    : PrintPage("tsPhotoVol", "照片册")
    , records_(std::move(records))
    , EditPhotoTop(new MarginEdit("EditPhotoTop", "Photo", "PageTop", 6))
    , EditPhotoFrontLeft(new MarginEdit("EditPhotoFrontLeft", "Photo", "FrontLeft", 3))
{
    setLayout(ui::column({
        ui::form({EditPhotoTop->labelled("页面顶边界："), EditPhotoFrontLeft->labelled("正面左边界：")}),
        ui::stretch(),
        ui::buttonRow({ui::button("BtnPhotoVol", "打印像册", {this, &AlbumPage::BtnPhotoVolClick}, "document-print")}),
    }));
}

void AlbumPage::BtnPhotoVolClick()
{
    const QPoint margins(EditPhotoFrontLeft->millimetres(), EditPhotoTop->millimetres());
    const QList<Record> rows = rowsToPrint(GetPhotoVolPrnSQL(keysOf(records_())));
    printing::preview(withProgress("正在打印照片册...", rows.size(), std::bind_front(PrnPhotoVol, rows, margins)),
                      this);
}

} // namespace orvane::client
