#include "platform/printing/designer/report_designer.h"

#include "platform/printing/designer/design_canvas.h"
#include "platform/printing/designer/property_panel.h"
#include "platform/printing/paper_editor.h"
#include "platform/printing/report/template_file.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QScrollArea>

namespace orvane::printing {

namespace {

struct Tool {
    ItemKind kind;
    const char* name;
    const char* icon;
};

constexpr Tool tools[] = {
    {ItemKind::Label, "ItemLabel", "draw-text"},
    {ItemKind::Memo, "ItemMemo", "format-justify-left"},
    {ItemKind::RichText, "ItemRichText", "format-text-color"},
    {ItemKind::Image, "ItemImage", "insert-image"},
    {ItemKind::Shape, "ItemShape", "draw-rectangle"},
    {ItemKind::Line, "ItemLine", "draw-line"},
};

class PageSetup : public Form {
public:
    PageSetup(Design& design, QWidget* parent)
        : Form("PageSetup", "页面设置", {}, parent)
    {
        const QMarginsF margins = design.report().margins;
        auto* paper = new PaperEditor(design.report().paper);
        QDoubleSpinBox* left = numberEdit("edMarginLeft", 0, largestPaperSide, margins.left());
        QDoubleSpinBox* top = numberEdit("edMarginTop", 0, largestPaperSide, margins.top());
        QDoubleSpinBox* right = numberEdit("edMarginRight", 0, largestPaperSide, margins.right());
        QDoubleSpinBox* bottom = numberEdit("edMarginBottom", 0, largestPaperSide, margins.bottom());
        const auto confirm = [=, this, &design] {
            design.change([&](ReportTemplate& report) {
                report.paper = paper->paper();
                report.margins = {left->value(), top->value(), right->value(), bottom->value()};
            });
            accept();
        };
        setLayout(ui::column({
            paper,
            ui::group("页边距[毫米]", ui::form({{"左：", left}, {"右：", right}, {"上：", top}, {"下：", bottom}}, 2)),
            ui::buttonRow({okButton("BtnOK", confirm), cancelButton()}),
        }));
    }
};

} // namespace

ReportDesigner::ReportDesigner(const ReportTemplate& report, QString path, const QStringList& fields,
                               Previewer previewer, QWidget* parent)
    : Form("ReportDesigner", {}, {1020, 680}, parent)
    , design_(*new Design(report, this))
    , path_(std::move(path))
    , previewer_(std::move(previewer))
    , canvas_(new DesignCanvas(design_))
{
    auto* desk = new QScrollArea;
    desk->setBackgroundRole(QPalette::Dark);
    desk->setWidget(canvas_);
    setLayout(ui::column({ui::grow(ui::row({ui::grow(desk), new PropertyPanel(design_, fields)}))}));
    makeCommands();
    canvas_->setFocus();

    connect(canvas_, &DesignCanvas::toolUsed, this, [this] { chooseTool(std::nullopt); });
    connect(&design_, &Design::changed, this, &ReportDesigner::followDesign);
    followDesign();
}

void ReportDesigner::makeCommands()
{
    const ui::MenuEntries file = {
        {"ItemSave", "保存[&S]", [this] { saveTo(path_); }, "document-save", "Ctrl+S"},
        {"ItemSaveAs", "另存为[&A]...", {this, &ReportDesigner::saveAs}, "document-save-as"},
        ui::separator,
        {"ItemPageSetup", "页面设置[&U]...", [this] { PageSetup(design_, this).showModal(); }, "configure"},
        {"ItemPreview", "预览[&V]", [this] { previewer_(design_.report(), this); }, "document-print-preview", "F9"},
        ui::separator,
        {"ItemClose", "关闭[&C]", {this, &ReportDesigner::reject}, "dialog-close"},
    };
    const ui::MenuEntries edit = {
        {"ItemUndo", "撤销[&U]", {&design_, &Design::undo}, "edit-undo", "Ctrl+Z"},
        {"ItemRedo", "重做[&R]", {&design_, &Design::redo}, "edit-redo", "Ctrl+Y"},
        ui::separator,
        {"ItemDelete", "删除[&D]", {&design_, &Design::removeItem}, "edit-delete", "Del"},
        {"ItemToFront", "置于顶层[&F]", [this] { design_.restackItem(true); }, "go-top"},
        {"ItemToBack", "置于底层[&B]", [this] { design_.restackItem(false); }, "go-bottom"},
    };
    ui::MenuEntries insert;
    ui::MenuEntries buttons = {{"ItemSave"}, {"ItemPreview"}, ui::separator, {"ItemUndo"},
                               {"ItemRedo"}, {"ItemDelete"},  ui::separator};
    for (const Tool& tool : tools) {
        const auto choose = [this, tool] {
            chooseTool(ui::findAction(this, tool.name)->isChecked() ? std::optional(tool.kind) : std::nullopt);
        };
        insert.push_back({.name = tool.name,
                          .caption = captionOf(tool.kind),
                          .command = choose,
                          .icon = tool.icon,
                          .hint = "在页面上单击以放置" + captionOf(tool.kind),
                          .checkable = true});
        buttons.push_back({tool.name});
    }

    auto* menus = new QMenuBar;
    ui::fill(menus, this,
             {{.name = "MenuFile", .caption = "文件[&F]", .items = file},
              {.name = "MenuEdit", .caption = "编辑[&E]", .items = edit},
              {.name = "MenuInsert", .caption = "插入[&I]", .items = insert}});
    layout()->setMenuBar(menus);
    static_cast<QBoxLayout*>(layout())->insertWidget(
        0, ui::toolBar(this, "ToolBar1", buttons, Qt::ToolButtonTextBesideIcon));
}

void ReportDesigner::chooseTool(std::optional<ItemKind> chosen)
{
    canvas_->setTool(chosen);
    for (const Tool& tool : tools)
        ui::findAction(this, tool.name)->setChecked(tool.kind == chosen);
}

void ReportDesigner::followDesign()
{
    setWindowTitle(QFileInfo(path_).fileName() + (design_.isModified() ? " *" : ""));
    ui::findAction(this, "ItemUndo")->setEnabled(design_.canUndo());
    ui::findAction(this, "ItemRedo")->setEnabled(design_.canRedo());
    for (const char* name : {"ItemDelete", "ItemToFront", "ItemToBack"})
        ui::findAction(this, name)->setEnabled(design_.selectedItem() != nullptr);
}

void ReportDesigner::saveTo(const QString& path)
{
    canvas_->setFocus(); // a number that is still being typed is taken now
    saveTemplate(design_.report(), path);
    path_ = path;
    design_.markSaved();
}

void ReportDesigner::saveAs()
{
    const QString path = prompts::saveFile({.title = "模板另存为",
                                            .filter = "打印模板 (*" + templateExtension + ")",
                                            .path = path_,
                                            .defaultSuffix = templateExtension.mid(1)});
    if (!path.isEmpty())
        saveTo(path);
}

bool ReportDesigner::FormCloseQuery()
{
    const auto answer = design_.isModified() ? prompts::yesNoCancel("模板已修改，是否保存？") : prompts::Answer::No;
    if (answer == prompts::Answer::Yes)
        saveTo(path_);
    return answer != prompts::Answer::Cancel;
}

} // namespace orvane::printing
