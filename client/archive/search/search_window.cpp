#include "client/archive/search/search_window.h"

#include "client/archive/search/advanced_page.h"
#include "client/archive/search/search_frames.h"
#include "client/archive/search/similar_page.h"
#include "client/archive/search/similar_search.h"
#include "client/core/common/control_helpers.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

enum Page { BasicSearch, AdvancedSearch, AnyWordSearch, SimilarImageSearch };

SearchFrame* frameFor(QryType list)
{
    if (list == QryType::Records)
        return ui::make<TfrmQryDoc>("PanelBase");
    if (list == QryType::Volumes)
        return ui::make<TfrmQryDocm>("PanelBase");
    return ui::make<TfrmQryGrp>("PanelBase");
}

void DoQuery(TFormMain& main, QryType list, const QString& caption, SimilarSearch& similarSearch)
{
    dm().SaveAllData();
    if (const auto* window = findForm<TFormQryTitle>(); window && window->list() != list)
        delete window;
    openForm<TFormQryTitle>(main, list, caption, similarSearch);
}

} // namespace

void attachSearch(TFormMain& main)
{
    auto* similarSearch = new SimilarSearch(main.records(), &main);
    const auto attach = [&](const QString& item, QryType list, const QString& caption) {
        main.commands().attach(item, [=, &main] { DoQuery(main, list, caption, *similarSearch); });
    };
    attach("ItemQuery", QryType::Records, "档案检索");
    attach("ItemQueryDocm", QryType::Volumes, "案卷检索");
    attach("ItemQueryGrp", QryType::Groups, "档案组检索");
}

TFormQryTitle::TFormQryTitle(TFormMain& main, QryType list, const QString& caption, SimilarSearch& similarSearch)
    : Form("FormQryTitle", caption, {720, 290}, &main)
    , main_(main)
    , FQryType(list)
    , similarSearch_(similarSearch)
    , frame_(frameFor(list))
    , PanelAdvance(ui::make<AdvancedPage>("PanelAdvance", list))
    , similarPage_(new SimilarPage(similarSearch, main.imagePane()))
{
    setKeptWhenClosed(true);
    PageControlQry = ui::tabs(
        "PageControlQry", {{"TabSheetBas", "基本检索[&B]", frame_},
                           {"TabSheetAdv", "高级检索[&A]", PanelAdvance},
                           {"TabSheetRan", "任意检索[&R]",
                            ui::column({ui::stretch(), ui::form({{"检索词", ui::chinese(edRand)}}),
                                        ui::label("LabelNote", "注：输入多个检索词时，用空格分界"), ui::stretch()})},
                           {"TabSheetSame", "相似图检索[&S]", similarPage_}});
    auto* FindBtn = ui::button("FindBtn", "检索[&F]", {this, &TFormQryTitle::FindBtnClick}, "edit-find");
    setLayout(ui::column({
        ui::grow(PageControlQry),
        ui::buttonRow({ckSecond, ui::hinted(FindBtn, "开始检索"), ui::hinted(exitButton("ExitBtn"), "返回主界面")},
                      {ui::label("LabelRecNum", "记录数："), lbRecNum}),
    }));
    SetFormIme(this);

    if (FQryType == QryType::Records) {
        SetFormFldCaptions(*frame_);
        fieldCaptionsChanged.connect(this, [this] { SetFldNameShowDoc(); });
    }
    similarSearch_.finished.connect(this, [this] { offerSimilarResult(); });
    similarSearch_.resultShown.connect(this, [this] { lbRecNum->setNum(dm().GlobalClientDS.TotalCount()); });
}

void TFormQryTitle::SetFldNameShowDoc()
{
    SetFormFldCaptions(*frame_);
    PanelAdvance->fillFields();
}

void TFormQryTitle::FindBtnClick()
{
    const int page = PageControlQry->currentIndex();
    if (page == SimilarImageSearch)
        return similarPage_->find(ckSecond->isChecked());

    Sql FCurWhere = page == BasicSearch      ? frame_->GetBaseSQL()
                    : page == AdvancedSearch ? PanelAdvance->GetAdvSQL()
                                             : GetQryAll();
    if (ckSecond->isChecked() && !FLastWhere.isEmpty())
        FCurWhere = FCurWhere.isEmpty() ? FLastWhere : allOf({FLastWhere, FCurWhere});

    ArchiveList& searched = main_.list(FQryType);
    if (!searched.DoSQL(FCurWhere))
        return lbRecNum->clear();
    FLastWhere = FCurWhere;
    lbRecNum->setNum(FQryType == QryType::Records ? dm().GlobalClientDS.TotalCount() : searched.rows().count());
}

Sql TFormQryTitle::GetQryAll()
{
    Sql condition = anyWordCondition(FQryType, edRand->text());
    if (condition.isEmpty()) {
        prompts::warning("请输入检索词！");
        edRand->setFocus();
        throw Abort();
    }
    return condition;
}

void TFormQryTitle::offerSimilarResult()
{
    if (isVisible() || TFormImgRetrieval().showModal())
        similarSearch_.ShowRst(similarPage_->wanted());
}

} // namespace orvane::client
