#include "client/archive/search/similar_page.h"

#include "client/archive/search/similar_search.h"
#include "client/core/image/image_pane.h"
#include "platform/imaging/reading.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/images/image_view.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

SimilarPage::SimilarPage(SimilarSearch& search, const ImagePane& currentImage)
    : search_(search)
    , currentImage_(currentImage)
    , ImgSour(ui::make<ImageView>("ImgSour"))
{
    auto* btnImgRead = ui::button("btnImgRead", "读入...", {this, &SimilarPage::btnImgReadClick}, "document-open");
    setLayout(ui::row({
        ui::grow(ImgSour),
        ui::column({
            ui::group("选择需要检索的源图：",
                      ui::column({rd1, ui::radioButton("rd2", "新的图像文件"), ui::buttonRow({btnImgRead})})),
            ui::row({"显示最相似的", ImgNum, ui::label("LabelImgNum", "张图片")}),
            ui::button("btnShowRst", "显示上次检索结果", [this] { search_.ShowRst(wanted()); }),
            ui::stretch(),
        }),
    }));
}

void SimilarPage::btnImgReadClick()
{
    if (rd1->isChecked())
        ImgSour->setImage(currentImage_.currentImage().value_or(imaging::Image()));
    else if (const QString path = prompts::openImageFile(); !path.isEmpty())
        ImgSour->setImage(imaging::readImage(path));
}

void SimilarPage::find(bool withinList)
{
    if (ImgSour->isEmpty())
        prompts::information("先读入要检索的图像！");
    else
        search_.start(ImgSour->image().pixels, withinList);
}

TFormImgRetrieval::TFormImgRetrieval()
    : Form("FormImgRetrieval", "相似图检索")
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLayout(ui::column({
        ui::label("Label1", "相似图检索结束，是否显示检索结果？"),
        ui::label("Label2", "也可以在“相似图检索”界面，点击“显示上次检索结果”来显示。"),
        ui::buttonRow({okButton(), cancelButton()}),
    }));
}

} // namespace orvane::client
