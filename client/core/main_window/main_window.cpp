#include "client/core/main_window/main_window.h"

#include "client/core/admin/administration.h"
#include "client/core/attachments/attachment_pane.h"
#include "client/core/attachments/attachment_rows.h"
#include "client/core/captions/caption_editor.h"
#include "client/core/data/data_module.h"
#include "client/core/exports/export_commands.h"
#include "client/core/image/external_editor.h"
#include "client/core/image/histograms.h"
#include "client/core/main_window/window_status.h"
#include "client/core/metadata/metadata_pane.h"
#include "client/core/previews/previews.h"
#include "client/core/thumbnails/record_thumbnails.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/form.h"
#include "platform/widgets/prompts.h"

#include <QCloseEvent>

namespace orvane::client {
namespace {

QSplitter* split(const QString& name, Qt::Orientation orientation, const ui::Items& panes)
{
    QSplitter* splitter = ui::splitter(orientation, panes);
    splitter->setObjectName(name);
    return splitter;
}

ui::Page page(const QString& name, const QString& caption, QWidget* content)
{
    QLayout* filled = ui::column({content});
    filled->setContentsMargins({});
    return {name, caption, filled};
}

} // namespace

TFormMain::TFormMain()
    : commands_(*this)
{
    setObjectName("FormMain");
    setWindowTitle(SysCaption);
    if (LoginUser.UserLevel > 0)
        commands_.SetUserMenuRight(LoginUser.ID);
    loadImeSettings();
    ChgCommDisName();

    DocTree = new DocumentTree;
    records_ = new RecordList(commands_);
    volumes_ = new VolumeList(commands_, *records_);
    groups_ = new GroupList(commands_, *records_, *DocTree);
    statusLine_ = new StatusLine;
    makePanes();
    layOut();
    SetWinStatus(*this, IniFile());

    commands_.attach("ItemExit", {this, &QWidget::close});
    commands_.attach("ItemDocCommFld", ItemDocCommFldClick);
    attachAdministration(*this);
    attachExports(*this);
    DocTree->nodeChosen.connect(this, [this](const TNodeRec& node) { DocTreeChange(node); });
    onSignal(pcDocmGrp, &QTabWidget::currentChanged, this, &TFormMain::pcDocmGrpChange);

    volumes_->DoSQL();
    groups_->DoSQL();
    DocTree->InitDocTree();
    records_->DoSQL();
    records_->grid().setFocus();
}

TFormMain::~TFormMain()
{
    // Now, while the members that the children use are still there.
    releaseForms();
    pcDocmGrp->disconnect(this);
    delete takeCentralWidget();
}

void TFormMain::makePanes()
{
    imagePane_ = new ImagePane;
    photoImport_ = new PhotoImport(*this);
    auto* previews = new Previews(*records_, *imagePane_, commands_);
    attachments_ = new AttachmentPane(*imagePane_, {photoImport_, &PhotoImport::BtnFileReadClick},
                                      {previews, &Previews::BtnFilePrevClick});
    metadata_ = new MetadataPane;
    new RecordThumbnails(*records_, commands_);

    commands_.attach("ItemEditImg", ItemEditImgClick);
    commands_.attach("C1", [this] { rebuildHistograms(*records_); });
    dm().ClientDS1.afterScroll.connect(this, [] {
        if (OpenFileAttrib())
            OpenExif();
        else
            dm().ClientDSExif.close(); // the user has been told once
    });
}

void TFormMain::layOut()
{
    pcDocmGrp = ui::tabs("pcDocmGrp", {page("tsGrp", "图片组", groups_), page("tsDocm", "案卷", volumes_)});
    PanelDoc = ui::panel("PanelDoc", pcDocmGrp);
    auto* lists = split("SplitterDoc", Qt::Horizontal, {PanelDoc, ui::grow(records_)});

    auto* pcAttrib =
        ui::tabs("pcAttrib", {page("tsDocAttrib", "照片记录", attachments_), page("tsExif", "元数据", metadata_)});
    auto* panes = split("Splitter3", Qt::Horizontal,
                        {ui::grow(ui::panel("PanelBotLeft", pcAttrib)), ui::panel("PanelBotRight", imagePane_)});

    auto* right = split("Splitter2", Qt::Vertical, {ui::grow(lists), ui::panel("PanelRightBot", panes)});
    auto* whole = split("Splitter1", Qt::Horizontal, {DocTree, ui::grow(ui::panel("PanelRightBase", right))});
    setCentralWidget(ui::panel({}, ui::column({ui::grow(whole), statusLine_})));
    centralWidget()->layout()->setSpacing(0);
}

ArchiveList& TFormMain::list(QryType type) const
{
    if (type == QryType::Records)
        return *records_;
    if (type == QryType::Volumes)
        return *volumes_;
    return *groups_;
}

void TFormMain::DocTreeChange(const TNodeRec& node)
{
    const bool binds = node.FieldName == "DocmType" || node.FieldName == "YearNum";
    PanelDoc->setVisible(binds);
    commands_.action("ItemDocmToolBar")->setVisible(binds);
    commands_.action("ItemGrpToolBar")->setVisible(binds);

    const Sql condition = GetNodeSQL(node);
    if (binds) {
        ArchiveList& chosen = list(node.FieldName == "DocmType" ? QryType::Volumes : QryType::Groups);
        chosen.DoSQL(condition);
        showPageOf(chosen);
    } else if (node.FieldName == "ClassCode" && (condition != records_->condition() || !records_->rows().isOpen())) {
        records_->DoSQL(condition);
    }
}

void TFormMain::pcDocmGrpChange()
{
    const bool wantsVolumes = pcDocmGrp->currentWidget() == volumes_->parentWidget();
    const auto treeAgrees = [=] { return dm().selectedNode.FieldName == (wantsVolumes ? "DocmType" : "YearNum"); };
    if (treeAgrees())
        return;
    if (wantsVolumes)
        DocTree->selectVolumeType();
    else
        DocTree->selectNewestYear();
    if (!treeAgrees()) // the user stayed with edits that could not be saved
        showPageOf(list(wantsVolumes ? QryType::Groups : QryType::Volumes));
}

void TFormMain::showPageOf(const ArchiveList& list)
{
    const QSignalBlocker notByTheUser(pcDocmGrp);
    pcDocmGrp->setCurrentWidget(list.parentWidget());
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (!prompts::confirm("确认退出系统？") || !runCommand([] { dm().SaveAllData(); }))
        return event->ignore();
    releaseForms();
    runCommand({this, &TFormMain::saveLayout});
    dm().DComCont.close(); // logs out
}

void TFormMain::saveLayout()
{
    IniFile settings;
    for (const QryType type : {QryType::Records, QryType::Volumes, QryType::Groups})
        list(type).saveLayout(settings);
    GetWinStatus(*this, settings);
    attachments_->saveLayout(settings);
    metadata_->saveLayout(settings);
    imagePane_->saveLayout(settings);
    settings.save();
}

void TFormMain::releaseForms()
{
    while (auto* form = findChild<Form*>({}, Qt::FindDirectChildrenOnly))
        delete form;
}

} // namespace orvane::client
