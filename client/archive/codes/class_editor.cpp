#include "client/archive/codes/class_editor.h"

#include "client/archive/codes/class_rules.h"
#include "client/core/common/class_nodes.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

#include <QScopeGuard>

namespace orvane::client {
namespace {

bool isUsed(const QString& code)
{
    return !code.isEmpty() && anyRow("Doc", equals("ClassCode", code));
}

void warnUsed(const QString& code)
{
    prompts::warning("分类“" + code + "”有使用，不能删除！");
}

void refuseText(QLineEdit* edit, const QString& warning)
{
    prompts::warning(warning);
    edit->setFocus();
    edit->selectAll();
}

} // namespace

TFormDocClass::TFormDocClass(const QString& kind)
    : Form("FormDocClass", "档案类别维护", {560, 460})
    , kind_(kind)
{
    for (const ClassKind& known : classKinds) {
        if (kind == known.letter) {
            FTableName = known.view;
            setWindowTitle(known.caption + QString("分类代码"));
        }
    }
    layOut();

    connect(tvClass, &QTreeWidget::currentItemChanged, this, &TFormDocClass::showNode);
    onSignal(edCode, &QLineEdit::textEdited, this, &TFormDocClass::editNode);
    onSignal(edName, &QLineEdit::textEdited, this, &TFormDocClass::editNode);
    onEnter(edCode, [this] {
        FOldCode = edCode->text();
        FOldNode = tvClass->currentItem();
    });
    onExit(edCode, {this, &TFormDocClass::edCodeExit});
    OpenDocClass();
}

TFormDocClass::~TFormDocClass()
{
    tvClass->disconnect(this);
}

void TFormDocClass::layOut()
{
    tvClass->setHeaderHidden(true);
    const auto ItemCopyClick = [this] {
        if (const QTreeWidgetItem* node = tvClass->currentItem())
            FCopiedName = GetClassNodeName(node);
    };
    const auto ItemPastClick = [this] {
        edName->setText(FCopiedName);
        editNode();
    };
    ui::popupMenu(tvClass, "PopupMenu1",
                  {{"ItemCopy", "拷贝类别名[&A]", ItemCopyClick, "edit-copy"},
                   {"ItemPast", "粘贴类别名[&B]", ItemPastClick, "edit-paste"}});

    setLayout(ui::column({
        ui::grow(ui::row({
            ui::grow(tvClass),
            ui::column({
                ui::form({{"分类代码", edCode}, {"分类名称", edName}}),
                ui::buttonColumn({
                    ui::button(
                        "BtnAdd", "新增同级[&S]", [this] { addNode(false); }, "list-add"),
                    ui::button(
                        "BtnAddChild", "新增下级[&N]", [this] { addNode(true); }, "format-indent-more"),
                    ui::button("BtnDelete", "删除节点[&D]", {this, &TFormDocClass::BtnDeleteClick}, "list-remove"),
                    ui::button("BtnSave", "保存节点[&T]", {this, &TFormDocClass::BtnSaveClick}, "document-save"),
                    ui::button("BtnCancel", "取消操作[&C]", {this, &TFormDocClass::OpenDocClass}, "edit-undo"),
                }),
            }),
        })),
        ui::buttonRow({ui::hinted(exitButton("ExitBtn"), "返回主界面")}, {lbSaveInfo}),
    }));
}

void TFormDocClass::OpenDocClass()
{
    const BusyCursor busy;
    QTreeWidgetItem loaded; // a tree that cannot be read must not look like an empty one
    addClassNodes(&loaded, FTableName, Orphans::AtTop);

    FModified = false;
    FOldCode.clear();
    FOldNode = nullptr;
    tvClass->clear();
    tvClass->addTopLevelItems(loaded.takeChildren());
    tvClass->expandAll();
    tvClass->setCurrentItem(tvClass->topLevelItem(0));
}

void TFormDocClass::showNode()
{
    const QTreeWidgetItem* node = tvClass->currentItem();
    edCode->setText(node ? GetClassNodeCode(node) : QString());
    edName->setText(node ? GetClassNodeName(node) : QString());
}

void TFormDocClass::editNode()
{
    QTreeWidgetItem* node = tvClass->currentItem();
    const QString code = edCode->text().trimmed();
    const QString name = edName->text().trimmed();
    if (!node)
        return;
    if (code.contains('('))
        return refuseText(edCode, "\"(\"被用作代码分隔符，在代码中不能再输入该符号！");
    if (name.contains('\\') || name.contains('('))
        return refuseText(edName, "\"\\(\"被用作名称分隔符，在名称中不能再输入该符号！");
    node->setText(0, FormatCodeName(code, name));
    FModified = true;
}

void TFormDocClass::edCodeExit()
{
    const QString code = edCode->text().trimmed();
    if (!FOldNode || FOldCode.isEmpty() || code == FOldCode)
        return;

    QString objection;
    if (runCommand([&] { objection = objectionToCode(code); }) && objection.isEmpty())
        return;
    FOldNode->setText(0, FormatCodeName(FOldCode, GetClassNodeName(FOldNode)));
    tvClass->setCurrentItem(FOldNode);
    showNode();
    if (!objection.isEmpty())
        prompts::warning(objection);
}

QString TFormDocClass::objectionToCode(const QString& code) const
{
    if (isUsed(FOldCode))
        return "代码" + FOldCode + "有使用，不能修改！";

    const QTreeWidgetItem* parent = FOldNode->parent();
    if (const QString parentCode = parent ? GetClassNodeCode(parent) : QString();
        !parentCode.isEmpty() && !isChildCode(code, parentCode))
        return "子节点的代码必须是以父节点的代码" + parentCode + ".开始，后跟其它字符！";

    const QTreeWidgetItem* siblings = parent ? parent : tvClass->invisibleRootItem();
    for (int index = 0; index < siblings->childCount(); ++index) {
        if (siblings->child(index) != FOldNode && GetClassNodeCode(siblings->child(index)) == code)
            return "子节点的代码已经有使用，不能再使用该值！";
    }
    return {};
}

void TFormDocClass::addNode(bool asChild)
{
    QTreeWidgetItem* parent = nullptr;
    QString prefix;
    if (QTreeWidgetItem* selected = tvClass->currentItem()) {
        const QString code = GetClassNodeCode(selected);
        parent = asChild ? selected : selected->parent();
        prefix = asChild ? code + '.' : code.left(code.lastIndexOf('.') + 1);
    }
    FOldNode = new QTreeWidgetItem(parent ? parent : tvClass->invisibleRootItem(), {FormatCodeName(prefix, {})});
    FOldCode = prefix;
    FModified = true;
    tvClass->setCurrentItem(FOldNode);
    edCode->setFocus();
    edCode->end(false);
}

void TFormDocClass::BtnDeleteClick()
{
    const QTreeWidgetItem* node = tvClass->currentItem();
    if (!node)
        return;
    if (node->childCount() > 0)
        return prompts::warning("先删除该节点的子节点，才能删除该节点！");
    if (const QString code = GetClassNodeCode(node); isUsed(code))
        return warnUsed(code);
    if (!prompts::confirm("确认删除名称为“" + FormatCodeName(edCode->text(), edName->text()) + "”的分类？"))
        return;
    FOldNode = nullptr;
    delete node;
    FModified = true;
}

/// Gives false after refusing to drop a class that records use.
bool TFormDocClass::SaveDocClass()
{
    if (!FModified)
        return true;
    lbSaveInfo->setText("保存节点，非法输入将被删除...");
    lbSaveInfo->repaint();
    const auto clearInfo = qScopeGuard([this] { lbSaveInfo->clear(); });

    const QStringList ofOtherKinds = lookUpTexts(Sql("select ClassCode from DocClass where ClassType<>?", kind_));
    QStringList dropped = lookUpTexts(Sql("select ClassCode from " + FTableName));
    QList<Sql> statements{Sql("delete from DocClass where ClassType=?", kind_)};
    for (const ArchiveClass& kept : validClasses(*tvClass, {ofOtherKinds.begin(), ofOtherKinds.end()})) {
        dropped.removeOne(kept.code);
        statements << Sql("insert into DocClass(ClassCode,ClassName,ClassFullName,ClassType) values(?,?,?,?)",
                          kept.code, kept.name, kept.fullName, kind_);
    }
    if (const auto used = std::ranges::find_if(dropped, isUsed); used != dropped.end()) {
        warnUsed(*used);
        return false;
    }

    const BusyCursor busy;
    dm().ClientDS5.execute(statements);
    FModified = false;
    FCodeChanged = true;
    return true;
}

void TFormDocClass::BtnSaveClick()
{
    if (tvClass->topLevelItemCount() == 0) {
        if (prompts::confirm("点击“新增同级”增加初始节点！是否现在增加？"))
            addNode(false);
    } else if (SaveDocClass()) {
        OpenDocClass();
    }
}

bool TFormDocClass::FormCloseQuery()
{
    try {
        return SaveDocClass();
    } catch (const Error& failure) {
        discardOrStay(Error("分类没有保存：" + messageOf(failure)));
        return true;
    }
}

} // namespace orvane::client
