#include "platform/printing/designer/property_panel.h"

#include "platform/base/files.h"
#include "platform/printing/designer/rich_text_edit.h"
#include "platform/printing/designer/style_bar.h"
#include "platform/printing/paper_editor.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/prompts.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace orvane::printing {

namespace {

constexpr Variable variables[] = {Variable::None, Variable::Date, Variable::Page, Variable::PageCount,
                                  Variable::RecordCount};
constexpr int textEditHeight = 110;
const QString typing = "typing";

auto isKind(ItemKind kind)
{
    return [kind](const ReportItem& item) { return item.kind == kind; };
}

} // namespace

PropertyPanel::PropertyPanel(Design& design, const QStringList& fields)
    : design_(design)
    , edRichText(new RichTextEdit)
{
    setLayout(ui::column({bandSection(), boxSection(), sourceSection(fields), richTextSection(), styleSection(),
                          stretchSection(), imageSection(), strokeSection(), shapeSection(), ui::stretch()}));
    layout()->setContentsMargins({});
    setFixedWidth(270);
    connect(&design, &Design::changed, this, &PropertyPanel::followDesign);
    followDesign();
}

QWidget* PropertyPanel::bandSection()
{
    QDoubleSpinBox* height = numberEdit("edBandHeight", 0, largestPaperSide);
    QGroupBox* section = ui::group({}, ui::form({{"高度：", height}}));
    connect(height, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        apply([&] {
            design_.change([&](ReportTemplate& report) { report.bands[design_.selection().band].height = value; });
        });
    });
    refreshers_.emplace_back([=, this] {
        section->setTitle(captionOf(design_.selection().band) + "[毫米]");
        height->setValue(design_.report().bands[design_.selection().band].height);
    });
    return section;
}

QWidget* PropertyPanel::boxSection()
{
    struct Measure {
        const char* name;
        const char* caption;
        double (QRectF::*get)() const;
        void (QRectF::*set)(double);
    };
    static constexpr Measure measures[] = {
        {"edLeft", "左：", &QRectF::left, &QRectF::moveLeft},
        {"edTop", "上：", &QRectF::top, &QRectF::moveTop},
        {"edWidth", "宽：", &QRectF::width, &QRectF::setWidth},
        {"edHeight", "高：", &QRectF::height, &QRectF::setHeight},
    };
    std::vector<ui::FormEntry> entries;
    for (const Measure& measure : measures) {
        QDoubleSpinBox* number = numberEdit(measure.name, 0, largestPaperSide);
        entries.push_back({measure.caption, number});
        connect(number, &QDoubleSpinBox::valueChanged, this, [this, &measure](double value) {
            edit([&](ReportItem& item) { (item.box.*measure.set)(value); }, measure.name);
        });
        refreshers_.emplace_back([this, &measure, number] {
            if (const ReportItem* item = design_.selectedItem())
                number->setValue((item->box.*measure.get)());
        });
    }
    QGroupBox* section = ui::group({}, ui::form(entries, 2));
    return forItems(
        section, [](const ReportItem&) { return true; },
        [section](const ReportItem& item) { section->setTitle(captionOf(item.kind) + "[毫米]"); });
}

QWidget* PropertyPanel::sourceSection(const QStringList& fields)
{
    QComboBox* source = ui::comboBox("cbSource");
    for (const Variable variable : variables)
        source->addItem(variable == Variable::None ? captionOf(variable) : "变量：" + captionOf(variable));
    for (const QString& field : fields)
        source->addItem("字段：" + field, field);
    auto* text = ui::make<QPlainTextEdit>("edText");
    text->setFixedHeight(textEditHeight);
    text->setTabChangesFocus(true);
    text->setUndoRedoEnabled(false);
    QComboBox* dateFormat =
        ui::editableComboBox("cbDateFormat", {"yyyy.mm.dd", "yyyy-mm-dd hh:nn:ss", "yyyy年mm月dd日"});

    connect(source, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        edit([&](ReportItem& item) {
            item.field = source->currentData().toString();
            item.variable = item.field.isEmpty() ? variables[index] : Variable::None;
            item.text = index == 0 ? captionOf(item.kind) : QString();
        });
    });
    connect(text, &QPlainTextEdit::textChanged, this,
            [=, this] { edit([&](ReportItem& item) { item.text = text->toPlainText(); }, typing); });
    connect(dateFormat, &QComboBox::editTextChanged, this, [this](const QString& format) {
        edit([&](ReportItem& item) { item.dateFormat = format; }, "date format");
    });

    QWidget* dateRow = ui::panel("pnDateFormat", ui::form({{"日期格式：", dateFormat}}));
    const auto display = [=](const ReportItem& item) {
        const bool showsField = item.variable == Variable::None && !item.field.isEmpty();
        if (showsField && source->findData(item.field) < 0)
            source->addItem("不存在的字段：" + item.field, item.field);
        source->setCurrentIndex(showsField ? source->findData(item.field) : int(item.variable));
        text->setVisible(source->currentIndex() == 0);
        dateRow->setVisible(showsField || item.variable == Variable::Date);
        if (text->toPlainText() != item.text)
            text->setPlainText(item.text);
        if (dateFormat->currentText() != item.dateFormat)
            dateFormat->setEditText(item.dateFormat);
    };
    return forItems(ui::group("内容", ui::column({source, text, dateRow})), &ReportItem::isPlainText, display);
}

QWidget* PropertyPanel::richTextSection()
{
    edRichText->setFixedHeight(textEditHeight);
    connect(edRichText, &QTextEdit::textChanged, this,
            [this] { edit([&](ReportItem& item) { item.richText = edRichText->paragraphs(); }, typing); });
    connect(edRichText, &QTextEdit::cursorPositionChanged, this, [this] {
        // Typing moves the cursor before it reports the new text, which must not be replaced meanwhile.
        runLater(this, {this, &PropertyPanel::followDesign});
    });
    return forItems(ui::group("内容", edRichText), isKind(ItemKind::RichText),
                    [this](const ReportItem& item) { edRichText->setParagraphs(item.richText); });
}

QWidget* PropertyPanel::styleSection()
{
    auto* bar = new StyleBar;
    connect(bar, &StyleBar::formatEdited, this, [this](const QTextCharFormat& change) {
        if (design_.selectedItem()->kind == ItemKind::RichText)
            edRichText->applyFormat(change);
        else
            edit([&](ReportItem& item) { item.style = restyled(item.style, change); });
    });
    connect(bar, &StyleBar::alignmentEdited, this, [this](Qt::Alignment alignment) {
        if (design_.selectedItem()->kind == ItemKind::RichText)
            edRichText->applyAlignment(alignment);
        else
            edit([&](ReportItem& item) { item.alignment = alignment; });
    });
    const auto display = [=, this](const ReportItem& item) {
        if (item.kind == ItemKind::RichText)
            bar->display(restyled({}, edRichText->currentCharFormat()), edRichText->alignment());
        else
            bar->display(item.style, item.alignment);
    };
    return forItems(
        ui::group("字体", bar), [](const ReportItem& item) { return item.isPlainText() || item.wraps(); }, display);
}

QWidget* PropertyPanel::stretchSection()
{
    QCheckBox* stretch = ui::checkBox("ckStretch", "随内容增高");
    connect(stretch, &QCheckBox::toggled, this,
            [this](bool on) { edit([&](ReportItem& item) { item.stretches = on; }); });
    return forItems(
        stretch, [this](const ReportItem& item) { return item.wraps() && design_.selection().band == DetailBand; },
        [stretch](const ReportItem& item) { stretch->setChecked(item.stretches); });
}

QWidget* PropertyPanel::imageSection()
{
    QPushButton* photograph = ui::button("BtnRecordImage", "显示记录的照片",
                                         [this] { edit([](ReportItem& item) { item.picture.clear(); }); });
    QPushButton* picture = ui::button("BtnPicture", "显示固定图片...", {this, &PropertyPanel::choosePicture});
    return forItems(ui::group("内容", ui::column({photograph, picture})), isKind(ItemKind::Image),
                    [photograph](const ReportItem& item) { photograph->setEnabled(!item.picture.isEmpty()); });
}

QWidget* PropertyPanel::strokeSection()
{
    QDoubleSpinBox* width = numberEdit("edLineWidth", 0, thickestStroke);
    width->setSingleStep(0.1);
    connect(width, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { edit([&](ReportItem& item) { item.stroke.width = value; }, "line width"); });
    QPushButton* color = ui::button("BtnLineColor", "颜色...", [this] {
        if (const auto chosen = prompts::chooseColor(design_.selectedItem()->stroke.color))
            edit([&](ReportItem& item) { item.stroke.color = *chosen; });
    });
    return forItems(
        ui::group("线[毫米]", ui::row({"粗细：", ui::grow(width), color})),
        [](const ReportItem& item) { return item.kind == ItemKind::Shape || item.kind == ItemKind::Line; },
        [width](const ReportItem& item) { width->setValue(item.stroke.width); });
}

QWidget* PropertyPanel::shapeSection()
{
    QComboBox* shape = ui::comboBox("cbShape", {"矩形", "圆角矩形", "椭圆"});
    connect(shape, &QComboBox::currentIndexChanged, this,
            [this](int index) { edit([&](ReportItem& item) { item.shape = Shape(index); }); });
    QPushButton* fill = ui::button("BtnFill", "填充颜色...", [this] {
        if (const auto chosen = prompts::chooseColor(design_.selectedItem()->fill))
            edit([&](ReportItem& item) { item.fill = *chosen; });
    });
    QPushButton* hollow = ui::button("BtnNoFill", "不填充", [this] { edit([](ReportItem& item) { item.fill = {}; }); });
    const auto display = [=](const ReportItem& item) {
        shape->setCurrentIndex(int(item.shape));
        hollow->setEnabled(item.fill.isValid());
    };
    return forItems(ui::group("形状", ui::column({shape, ui::row({fill, hollow})})), isKind(ItemKind::Shape), display);
}

QWidget* PropertyPanel::forItems(QWidget* section, std::function<bool(const ReportItem&)> applies,
                                 std::function<void(const ReportItem&)> display)
{
    refreshers_.emplace_back([=, this] {
        const ReportItem* item = design_.selectedItem();
        section->setVisible(item && applies(*item));
        if (item && applies(*item))
            display(*item);
    });
    return section;
}

void PropertyPanel::apply(const Command& change)
{
    if (!refreshing_ && !runCommand(change))
        followDesign();
}

void PropertyPanel::edit(const Edit& change, const QString& gesture)
{
    apply([&] { design_.changeItem(change, gesture); });
}

void PropertyPanel::followDesign()
{
    const QScopedValueRollback refreshing(refreshing_, true);
    for (const auto& refresh : refreshers_)
        refresh();
}

void PropertyPanel::choosePicture()
{
    const QString path = prompts::openFile({.title = "选择图片", .filter = "图片 (*.png *.jpg *.jpeg)"});
    if (path.isEmpty())
        return;
    const QByteArray picture = readFile(path);
    decodePicture(picture);
    edit([&](ReportItem& item) { item.picture = picture; });
}

} // namespace orvane::printing
