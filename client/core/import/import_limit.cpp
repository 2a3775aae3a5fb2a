#include "client/core/import/import_limit.h"

#include "client/core/common/data_routines.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {
namespace {

int sideOr(const QVariant& value, int fallback)
{
    return value.isNull() ? fallback : int(std::clamp<qint64>(value.toLongLong(), 1, INT_MAX));
}

class TFormPhotoInputImageSize : public Form {
public:
    TFormPhotoInputImageSize()
        : Form("FormPhotoInputImageSize", "设置导入后的照片尺寸")
    {
        setLayout(ui::column({
            ui::form({{"图像宽度", numImageW}, {"图像高度", numImageH}}),
            ckIsShrink,
            "（注：如果此项被设置，则通过本程序读入\n或批量导入，或通过浏览器上载的图片都将\n被缩小到设置的图像尺寸内"
            "）",
            ui::buttonRow({okButton("BitBtn1", {this, &TFormPhotoInputImageSize::store}), cancelButton("BitBtn2")}),
        }));
        numImageW->setValue(limit_.box.width());
        numImageH->setValue(limit_.box.height());
    }

private:
    void store()
    {
        const Sql insert("insert into PhotoShrink(ID,ImgW,ImgH,IsShrink) values(1,?,?,?)",
                         sideOr(numImageW->value(), limit_.box.width()),
                         sideOr(numImageH->value(), limit_.box.height()), int(ckIsShrink->isChecked()));
        if (ExecSQLCmd({Sql("delete from PhotoShrink"), insert}))
            accept();
    }

    const ImportLimit limit_ = GetImgShrinkInfo();
    DataNumberEdit* const numImageW = new DataNumberEdit("numImageW");
    DataNumberEdit* const numImageH = new DataNumberEdit("numImageH");
    QCheckBox* const ckIsShrink = ui::checkBox("ckIsShrink", "读入、上载的图片都缩小到此范围内", limit_.IsShrink);
};

} // namespace

QString ImportLimit::text() const
{
    return IsShrink ? QString("读入图像缩小到%1×%2").arg(box.width()).arg(box.height()) : QString();
}

ImportLimit GetImgShrinkInfo()
{
    const Record stored = lookUp("select * from PhotoShrink");
    const QSize preset = ImportLimit().box;
    return {{sideOr(stored.value("ImgW"), preset.width()), sideOr(stored.value("ImgH"), preset.height())},
            stored.flag("IsShrink")};
}

bool editImportLimit()
{
    return TFormPhotoInputImageSize().showModal();
}

} // namespace orvane::client
