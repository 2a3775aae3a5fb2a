// The save procedures: one mechanism, a table of what each writes, and what records and users need beyond it.

#include "database/procedures/bodies.h"

#include "database/procedures/row_writing.h"
#include "database/schema/lookups.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>

namespace orvane::db {
namespace {

/// A row on its way into its table.
struct Saving {
    const Call& call;
    SaveMode mode;
    qint64 key; ///< 0 until a new row that came without one is stored
    Parameters columns;
    Parameters outputs = {};
};

void turnNameIntoKey(Saving& row, const Lookup& code)
{
    const QString nameParameter = code.name;
    const QString keyColumn = code.key;
    const QString name = row.call.in.text(nameParameter);
    const bool isBlank = name.trimmed().isEmpty();
    if (!row.call.in.contains(nameParameter) || (isBlank && row.columns.contains(keyColumn)))
        return;

    QVariant key;
    if (!isBlank) {
        // The editors offer a name without the blanks around it.
        const RowPacket codes = row.call.connection.select(Sql(QString("select ID,Name from ") + code.table));
        const auto found =
            std::ranges::find(codes.rows, name.trimmed(), [](const Row& each) { return each[1].toString().trimmed(); });
        if (found == codes.rows.end())
            throw Error(QString("%1“%2”不存在。").arg(code.caption, name.left(60)));
        key = found->first();
    }
    if (!row.columns.contains(keyColumn) || row.columns.value(keyColumn) != key)
        row.outputs.set(keyColumn, key);
    row.columns.set(keyColumn, key);
}

void prepareRecord(Saving& row)
{
    for (const Lookup& code : {secretLookup, periodLookup, statusLookup})
        turnNameIntoKey(row, code);
    settleNumbers(row.call.connection, row.key, row.mode, row.columns, row.outputs);
}

void saveUserGroup(Saving& row)
{
    if (row.call.in.contains(u"GrpCode"))
        setUserGroup(row.call.connection, row.key, row.call.in.text(u"GrpCode"));
}

/// The procedure is named after its table, with "Save" behind.
struct Save {
    const char* table;
    QStringView key;
    void (*before)(Saving&) = nullptr;
    void (*after)(Saving&) = nullptr;
};

constexpr Save saves[] = {
    {"Doc", u"DocID", prepareRecord},
    {"DocAttrib", u"DocAttribID"},
    {"DocCommFld", u"ID"},
    {"DocDocm", u"DocDocmID"},
    {"DocDocmAttrib", u"DocDocmAttribID"},
    {"DocDownLoadAsk", u"DocDownLoadAskID"},
    {"DocGroup", u"DocGroupID"},
    {"DocGroupDoc", u"DocGroupDocID"},
    {"DocPreviewParam", u"DocPreviewParamID"},
    {"DocProject", u"DocProjectID"},
    {"DocUser", u"DocUserID"},
    {"PhotoExif", u"PhotoExifID"},
    {"RightGroup", u"RightID"},
    {"Staff", u"StaffID", nullptr, saveUserGroup},
    {"StaffArchive", u"StaffArchiveID"},
    {"UpLoadList", u"UpLoadListID"},
};

/// In a new row, a column that was given no value takes its default.
Parameters withoutNulls(const Parameters& columns)
{
    Parameters given;
    for (const auto& [name, value] : columns) {
        if (!value.isNull())
            given.set(name, value);
    }
    return given;
}

} // namespace

ProcedureResult saveRow(const QString& procedure, const Call& call)
{
    const auto* save = std::ranges::find_if(
        saves, [&](const Save& each) { return sameName(QString(each.table) + "Save", procedure); });
    if (save == std::end(saves))
        throw Error(QString("数据库中没有过程“%1”。").arg(procedure.left(60)));

    Saving row{.call = call,
               .mode = call.in.integer(u"SaveMode") == InsertRow ? InsertRow : ModifyRow,
               .key = call.in.integer(save->key),
               .columns = columnsOf(save->table, call.in)};
    if (save->before)
        save->before(row);
    if (row.mode == ModifyRow) {
        updateRow(call.connection, save->table, row.key, row.columns);
    } else if (row.key != 0) {
        row.columns.set("ID", row.key);
        insertRow(call.connection, save->table, withoutNulls(row.columns));
    } else {
        row.key = insertRow(call.connection, save->table, withoutNulls(row.columns));
        row.outputs.set(save->key.toString(), row.key);
    }
    if (save->after)
        save->after(row);
    return {row.outputs};
}

} // namespace orvane::db
