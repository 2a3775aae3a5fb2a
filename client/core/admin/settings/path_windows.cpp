#include "client/core/admin/settings/path_windows.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

// The values of `PathType`. Rows of a type are ordered from its hundreds on: 1100; 1201, 1202, ...
constexpr int storageRoot = 11;
constexpr int readPath = 12;

QString withSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

Sql deletePaths(int type)
{
    return Sql("delete from SaveFilePath where PathType=?", type);
}

Sql insertPath(int type, qint64 order, const QString& folder, const QString& virtualPath = {},
               const QString& mmsPath = {})
{
    return Sql("insert into SaveFilePath(SrcOrder,PathName,VirtualPath,PathType,mmsPath) values(?,?,?,?,?)", order,
               folder, virtualPath, type, mmsPath);
}

QString ReadPhotoSavePath()
{
    return lookUpTexts("select PathName from QryPhotoSavePath").value(0, AppPath() + "/DocData/");
}

void SaveDB(const QString& root)
{
    QList<Sql> statements{deletePaths(storageRoot), insertPath(storageRoot, storageRoot * 100, root)};
    if (!anyRow("QryPhotoReadPath", isIn("PathName", {root, root.chopped(1)}))) {
        const Record last = lookUp(Sql("select Max(SrcOrder) MaxNum from SaveFilePath where PathType=?", readPath));
        statements << insertPath(readPath, (last.isNull("MaxNum") ? readPath * 100 : last.integer("MaxNum")) + 1, root);
    }
    dm().ClientDS5.execute(statements);
}

} // namespace

TFormSysPath::TFormSysPath()
    : Form("FormSysPath", "操作路经设置", {560, 0})
{
    auto* BtnBrowse = ui::hinted(ui::button("BtnBrowse", "...", {this, &TFormSysPath::browse}), "设置声像档案存储路径");
    BtnBrowse->setMaximumWidth(36);
    // The folder for uploads from the web belongs to programs outside Orvane: it is never offered, so never changed.
    const QString webPath = lookUp("select PathName from QryPhotoSavePathInter").text("PathName");
    QWidget* web = ui::panel("PanelWeb", ui::row({"上载Web：", ui::lineEdit("edImageWeb", webPath)}));
    setLayout(ui::column({
        ui::group("路径设置：", ui::column({
                                    ui::row({"存储路径：", ui::grow(edImage), BtnBrowse}),
                                    web,
                                    ui::buttonRow({ui::button("BtnSoundRead", "设置阅读路径[&I]",
                                                              {this, &TFormSysPath::BtnSoundReadClick})}),
                                })),
        ui::buttonRow({exitButton()}),
    }));
    web->hide();

    edImage->setText(ReadPhotoSavePath());
    savedRoot_ = withSeparator(edImage->text().trimmed());
}

void TFormSysPath::browse()
{
    const QString folder = prompts::chooseFolder({.title = "档案文件存储路径：", .path = edImage->text()});
    if (!folder.isEmpty())
        edImage->setText(withSeparator(folder));
}

void TFormSysPath::ChkAndSave()
{
    const QString root = withSeparator(edImage->text().trimmed());
    if (root.isEmpty() || root == savedRoot_)
        return;
    try {
        SaveDB(root);
        savedRoot_ = root;
    } catch (const Error& failure) {
        discardOrStay(Error("存储路径没有保存：" + messageOf(failure)));
        edImage->setText(savedRoot_);
    }
}

void TFormSysPath::BtnSoundReadClick()
{
    ChkAndSave();
    TFormUserReadPath().showModal();
}

void TFormSysPath::FormClose()
{
    ChkAndSave();
}

TFormUserReadPath::TFormUserReadPath()
    : Form("FormUserReadPath", "设置搜索路径", {640, 320})
    , paths_(dm().ClientDS4)
    , DBGrid1(new DataGrid(
          "DBGrid1", paths_,
          {{.field = "PathName", .caption = "存储路径", .width = 360, .editButton = {this, &TFormUserReadPath::browse}},
           {"VirtualPath", "虚拟目录", 140}},
          {.editable = true, .autoFit = true}))
{
    const auto button = [](const QString& name, const QString& caption, const QString& hint, const QString& icon,
                           Command command) {
        return ui::hinted(ui::button(name, caption, std::move(command), icon), hint);
    };
    setLayout(ui::column({
        ui::label("Label1", "照片档案文件搜索路径："),
        ui::grow(ui::row({
            ui::grow(DBGrid1),
            ui::buttonColumn(
                {button("BtnAdd", "新增[&A]", "添加路径", "list-add", {this, &TFormUserReadPath::BtnAddClick}),
                 button("BtnDelete", "删除[&D]", "删除路经", "list-remove", {this, &TFormUserReadPath::BtnDeleteClick}),
                 button("BtnUp", "上移[&U]", "上移路径", "go-up", [this] { moveBy(-1); }),
                 button("BtnDown", "下移[&W]", "下移路径", "go-down", [this] { moveBy(1); })}),
        })),
        ui::buttonRow({okButton("BtnOK", {this, &TFormUserReadPath::BtnOKClick}, "确认[&O]"), cancelButton()}),
    }));
    if (!OpenSQL(paths_, Sql("select * from SaveFilePath where PathType=? order by SrcOrder", readPath)))
        throw Abort();
}

TFormUserReadPath::~TFormUserReadPath()
{
    paths_.close();
}

void TFormUserReadPath::browse()
{
    const QString folder = prompts::chooseFolder({.title = "选择搜索路径", .path = paths_.text("PathName")});
    if (folder.isEmpty())
        return;
    paths_.set("PathName", folder);
    paths_.post();
}

void TFormUserReadPath::BtnAddClick()
{
    paths_.append();
    paths_.set("PathType", readPath);
    DBGrid1->focusColumn();
}

void TFormUserReadPath::BtnDeleteClick()
{
    if (!paths_.isEmpty() && prompts::confirm("确认删除路径：" + paths_.text("PathName")))
        paths_.remove();
}

void TFormUserReadPath::moveBy(int rows)
{
    paths_.post();
    const Record moved = paths_.current();
    if (!paths_.moveTo(paths_.position() + rows))
        return;
    const Record displaced = paths_.current();
    for (const char* field : {"PathName", "VirtualPath", "mmsPath"}) {
        paths_.set(displaced.id(), field, moved.value(field));
        paths_.set(moved.id(), field, displaced.value(field));
    }
}

void TFormUserReadPath::BtnOKClick()
{
    paths_.post();
    QList<Sql> statements{deletePaths(readPath)};
    int order = readPath * 100;
    for (const Record& path : paths_.records()) {
        ++order;
        if (!path.text("PathName").trimmed().isEmpty())
            statements << insertPath(readPath, order, path.text("PathName"), path.text("VirtualPath"),
                                     path.text("mmsPath"));
    }
    if (!paths_.hasChanges() || ExecSQLCmd(statements))
        accept();
}

} // namespace orvane::client
