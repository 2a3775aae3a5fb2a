#include "client/archive/codes/code_table_editor.h"

#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

const QList<CodeTable>& codeTables()
{
    // clang-format off
    static const QList<CodeTable> tables = {
        {"ItemDocComeFrom",     "DocComeFrom",     "ShowOrd", {{"Doc", "ComeFrom"}}},
        {"ItemDocSecret",       "DocSecret",       "ID",      {{"Doc", "SecretID"}, {"RightMJ", "SecretID"}}},
        {"ItemDocPeriod",       "DocPeriod",       "ID",      {{"Doc", "PeriodID"}}},
        {"ItemDocStatus",       "DocStatus",       "ID",      {{"Doc", "StatusID"}}},
        {"O1",                  "DocGroupOrgi",    "ShowOrd", {}},
        {"S1",                  "DocGroupSubj",    "ShowOrd", {}},
        {"ItemPhotoFormat",     "PhotoFormat",     "ShowOrd", {{"DocAttrib", "FileFormat"}}},
        {"ItemPhotoScanRate",   "PhotoScanRate",   "ShowOrd", {{"DocAttrib", "DataRate"}}},
        {"ItemPhotoMediaType",  "PhotoMediaType",  "ShowOrd", {{"Doc", "MediaShape"}}},
        {"ItemStaffDepartInfo", "StaffDepartment", "ID",      {{"Staff", "DepartmentID"}, {"RightDepartment", "DepartmentID"}}},
    };
    // clang-format on
    return tables;
}

TFormCode::TFormCode(const CodeTable& table, const QString& caption)
    : Form("FormCode", caption, {312, 502})
    , table_(table)
    , entries_(dm().ClientDS4)
    , DBGrid1(new DataGrid("DBGrid1", entries_, {{"Name", "名  称", 286}},
                           {.editable = true, .canAppend = true, .autoFit = true}))
{
    auto* InstBtn = ui::hinted(ui::button("InstBtn", "添加", {this, &TFormCode::InstBtnClick}), "添加记录");
    auto* DeleBtn = ui::hinted(ui::button("DeleBtn", "删除", {this, &TFormCode::DeleBtnClick}), "删除记录");
    auto* UpBtn = ui::toolButton("UpBtn", "go-up", "上移", [this] { moveBy(-1); });
    auto* DownBtn = ui::toolButton("DownBtn", "go-down", "下移", [this] { moveBy(1); });
    setLayout(ui::column({ui::grow(ui::chinese(DBGrid1)),
                          ui::buttonRow({exitButton("ExitBtn", "返回")}, {InstBtn, DeleBtn, UpBtn, DownBtn})}));
    SetFormIme(this);
    DeleBtn->setEnabled(LoginUser.bDelete);
    UpBtn->setHidden(table_.isKeyed());
    DownBtn->setHidden(table_.isKeyed());
    connect(DBGrid1, &DataGrid::deleteRequested, DeleBtn, &QPushButton::click);

    // The stores of the document tree go by the archived status, so it keeps its name.
    DBGrid1->setCanEdit([this](const Record& entry, const QString&) {
        return table_.name != "DocStatus" || entry.text("Name") != ArchivedStatus;
    });
    entries_.newRecord.connect(this, [this] { entries_.set(table_.orderColumn, FNextOrd++); });
    openTable();
}

TFormCode::~TFormCode()
{
    entries_.close();
}

void TFormCode::openTable()
{
    if (!OpenSQL(entries_, Sql("select * from " + table_.name + " order by " + table_.orderColumn)))
        throw Abort();
    FNextOrd = entries_.isEmpty() ? 1 : entries_.records().last().integer(table_.orderColumn) + 1;
}

void TFormCode::InstBtnClick()
{
    entries_.append();
    DBGrid1->focusColumn();
}

bool TFormCode::isInUse(const Record& entry) const
{
    // Records hold the name that is stored, whatever has been typed over it since.
    const QVariant reference = table_.isKeyed() ? entry.value("ID") : entries_.oldValue("Name");
    return !displayText(reference).isEmpty() && std::ranges::any_of(table_.uses, [&](const CodeTable::Use& use) {
        return anyRow(use.table, equals(use.column, reference));
    });
}

void TFormCode::DeleBtnClick()
{
    entries_.post();
    if (entries_.isEmpty())
        return;
    const QString name = entries_.text("Name").trimmed();
    if (isInUse(entries_.current()))
        return prompts::warning("“" + name + "”有使用，不能删除！");
    if (prompts::confirm("确认删除名称为“" + name + "”记录吗？"))
        entries_.remove();
    DBGrid1->focusColumn();
}

void TFormCode::moveBy(int rows)
{
    SaveDB();
    const int target = entries_.position() + rows;
    if (target >= 0 && target < entries_.count()) {
        const Record moved = entries_.current();
        const Record displaced = entries_.record(entries_.rowIdAt(target));
        const QString giveOrder = "update " + table_.name + " set ShowOrd=? where Name=?";
        entries_.execute({Sql(giveOrder, moved.value("ShowOrd"), displaced.value("Name")),
                          Sql(giveOrder, displaced.value("ShowOrd"), moved.value("Name"))});
        openTable();
        entries_.locate("Name", moved.value("Name"));
    }
    DBGrid1->focusColumn();
}

void TFormCode::SaveDB()
{
    dropBlankNewRows(entries_, "Name");
    if (!entries_.hasChanges())
        return;

    const BusyCursor busy;
    QList<Sql> statements{Sql("delete from " + table_.name)};
    for (const Record& entry : entries_.records())
        statements << Sql::withValues("insert into " + table_.name + " values(?,?)", entry.values());
    entries_.execute(statements);
    entries_.mergeChangeLog();
}

void TFormCode::FormClose()
{
    try {
        SaveDB();
    } catch (const Error& failure) {
        discardOrStay(Error("修改没有保存：" + messageOf(failure)));
    }
}

} // namespace orvane::client
