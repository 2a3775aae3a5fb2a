#include "client/core/previews/preview_settings.h"

#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {
namespace {

constexpr QSize presetSize(800, 600);

constexpr std::pair<const char*, int> presets[] = {
    {"pImgW", presetSize.width()},
    {"pImgH", presetSize.height()},
    {"vVideoBitrate", 400},
    {"vAudioBitrate", 56},
    {"vAudioFreq", 22050},
    {"vImgW", 320},
    {"vImgH", 240},
    {"aBitrate", 96},
    {"aFreq", 22050},
    {"vPreImgW", 320},
    {"vPreImgH", 240},
};

Sql firstRow()
{
    Sql insert("insert into DocPreviewParam(vOriginalSize,pGenNailImg");
    Sql values(") values(0,1");
    for (const auto& [field, value] : presets) {
        insert += Sql(QString(",") + field);
        values += Sql(",?", value);
    }
    return insert + values + Sql(")");
}

class TFormSysPreParam : public Form {
public:
    TFormSysPreParam();
    ~TFormSysPreParam() override { settings_.close(); }

private:
    DataNumberEdit* number(const QString& field) { return new DataNumberEdit("num" + field, {settings_, field}); }
    QLayout* pictureSize(QWidget* width, QWidget* height);
    QLayout* sound(const QString& bitrateField, const QString& frequencyField);
    void rdOriginalClick();
    void store();

    ClientDataSet& settings_ = dm().ClientDS4;
    QCheckBox* const cbNailImg = ui::checkBox("cbNailImg", "批量导入的图像自动生成预览");
    QRadioButton* const rdOriginal = ui::radioButton("rdOriginal", "原始画面尺寸");
    QRadioButton* const rdUserSet = ui::radioButton("rdUserSet", "设定画面尺寸");
    DataNumberEdit* const numvImgW = number("vImgW");
    DataNumberEdit* const numvImgH = number("vImgH");
};

TFormSysPreParam::TFormSysPreParam()
    : Form("FormSysPreParam", "预览参数设置", {520, 0})
{
    setLayout(ui::column({
        ui::group("生成预览的照片档案：", ui::column({pictureSize(number("pImgW"), number("pImgH")), cbNailImg})),
        ui::group("生成预览的视频档案：", ui::column({
                                              ui::row({rdOriginal, rdUserSet, ui::stretch()}),
                                              pictureSize(numvImgW, numvImgH),
                                              ui::row({"视频数据码率", number("vVideoBitrate"), "Kbps", ui::stretch()}),
                                              sound("vAudioBitrate", "vAudioFreq"),
                                              "提取视频画面尺寸：",
                                              pictureSize(number("vPreImgW"), number("vPreImgH")),
                                          })),
        ui::group("生成预览的音频档案：", sound("aBitrate", "aFreq")),
        ui::buttonRow({okButton("BitBtn1", {this, &TFormSysPreParam::store}), cancelButton("BitBtn2")}),
    }));

    if (!anyRow("DocPreviewParam", {}))
        settings_.execute({firstRow()});
    if (!OpenSQL(settings_, "select * from DocPreviewParamInpt"))
        throw Abort();
    cbNailImg->setChecked(settings_.flag("pGenNailImg"));
    (settings_.flag("vOriginalSize") ? rdOriginal : rdUserSet)->setChecked(true);
    connect(rdOriginal, &QRadioButton::toggled, this, &TFormSysPreParam::rdOriginalClick);
    rdOriginalClick();
}

QLayout* TFormSysPreParam::pictureSize(QWidget* width, QWidget* height)
{
    return ui::form({{"图像宽度", ui::row({width, "像素"})}, {"图像高度", ui::row({height, "像素"})}}, 2);
}

QLayout* TFormSysPreParam::sound(const QString& bitrateField, const QString& frequencyField)
{
    auto* bitrate = new DataComboBox("cb" + bitrateField, {settings_, bitrateField});
    bitrate->setItems({"32", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"});
    auto* frequency = new DataComboBox("cb" + frequencyField, {settings_, frequencyField});
    frequency->setItems({"44.1KHz", "22.05KHz", "11.025KHz"}, {44100, 22050, 11025});
    return ui::form({{"音频数据码率", ui::row({ui::grow(bitrate), "Kbps"})}, {"音频采样频率", frequency}}, 2);
}

void TFormSysPreParam::rdOriginalClick()
{
    for (QWidget* side : {numvImgW, numvImgH}) {
        side->setEnabled(!rdOriginal->isChecked());
        ui::setGreyed(side, rdOriginal->isChecked());
    }
}

void TFormSysPreParam::store()
{
    for (const auto& [field, value] : presets) {
        if (settings_.isNull(field))
            settings_.set(field, value);
    }
    settings_.set("vOriginalSize", rdOriginal->isChecked());
    settings_.set("pGenNailImg", cbNailImg->isChecked());
    if (ApplyDataSet(settings_))
        accept();
}

} // namespace

QSize GetImgPreviewParam()
{
    const Record stored = lookUp("select pImgW,pImgH,pGenNailImg from DocPreviewParam");
    const QSize size(int(stored.integer("pImgW")), int(stored.integer("pImgH")));
    return size.isEmpty() ? presetSize : size;
}

void ItemSysPreParamClick()
{
    TFormSysPreParam().showModal();
}

} // namespace orvane::client
