#include "client/archive/binding/binding_rules.h"

#include "client/core/common/codes.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/prompts.h"

#include <QScopedValueRollback>

namespace orvane::client {
namespace {

constexpr std::pair<const char*, const char*> volumeTypes[] = {
    {"照片档案", "P"}, {"视频档案", "V"}, {"音频档案", "A"}, {"其它档案", "O"}};

bool isTaken(const BindingKind& kind, const QString& number, const QVariant& exceptKey = {})
{
    Sql condition = equals(kind.numberField, number);
    if (!exceptKey.isNull())
        condition = allOf({condition, Sql("ID<>?", exceptKey)});
    return anyRow(kind.table, condition);
}

} // namespace

const BindingKind volumeBinding{.table = "DocDocm",
                                .numberField = "DocmNo",
                                .nameField = "DocmName",
                                .scopeField = "DocmType",
                                .emptyScopeIsAll = false,
                                .firstCounter = "00001",
                                .noNumber = "案卷号没有输入！",
                                .noName = "案卷名没有输入！",
                                .askNew = "输入的案卷号不存在，是否组成新卷？",
                                .taken = "案卷号已存在！",
                                .emptied = "案卷号不能修改为空！"};

const BindingKind groupBinding{.table = "DocGroup",
                               .numberField = "GroupNo",
                               .nameField = "GroupName",
                               .scopeField = "YearNum",
                               .emptyScopeIsAll = true,
                               .firstCounter = "001",
                               .noNumber = "组号没有输入！",
                               .noName = "组名没有输入！",
                               .askNew = "输入的组号不存在，是否形成新组？",
                               .taken = "组号已存在！",
                               .emptied = "组号不能修改为空！"};

QString volumeTypeOf(const QString& docType)
{
    for (const auto& [type, letter] : volumeTypes) {
        if (docType == type)
            return letter;
    }
    return {};
}

QString nextNumber(const BindingKind& kind, const QString& scope, const QString& first)
{
    const Sql largest("select Max(" + kind.numberField + ") as MaxNo from " + kind.table);
    const QString found =
        lookUp(scope.isEmpty() && kind.emptyScopeIsAll ? largest : largest + where(equals(kind.scopeField, scope)))
            .text("MaxNo");
    QString number = found.isEmpty() ? first : IncCodeNo(found);
    while (isTaken(kind, number))
        number = IncCodeNo(number);
    return number;
}

Record findBinding(const BindingKind& kind, const QString& number)
{
    return lookUp(Sql("select * from " + kind.table + "Inpt") + where(equals(kind.numberField, number)));
}

void insertBinding(const BindingKind& kind, const QVariantMap& columns)
{
    QVariantMap row = columns;
    row["ID"] = dm().GetID(kind.table);
    row["OperatDate"] = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    row["OperatorID"] = LoginUser.ID;
    QStringList marks(row.size(), "?");
    try {
        dm().ClientDS5.execute({Sql::withValues("insert into " + kind.table + "(" + row.keys().join(',') + ") values("
                                                    + marks.join(',') + ")",
                                                row.values())});
    } catch (const Error& failure) {
        if (isTaken(kind, row.value(kind.numberField).toString()))
            throw Error(kind.taken);
        throw;
    }
}

bool bindRecords(const BindingKind& kind, ClientDataSet& records, const QList<RowId>& selected, const QString& number)
{
    const QList<RowId> bound = selected.size() < 2 ? QList{records.bookmark()} : selected;
    for (const RowId row : bound)
        records.set(row, kind.numberField, number);
    if (ApplyDataSet(records))
        return true;
    // The list had no other edits: they were saved before the dialog opened.
    for (const RowId row : bound)
        records.cancelUpdates(row);
    return false;
}

bool renumber(const BindingKind& kind, ClientDataSet& list, const QString& shownBefore)
{
    static bool busy = false; // taking the old number back changes the field again
    if (busy)
        return false;
    const QScopedValueRollback once(busy, true);
    const QString wanted = list.text(kind.numberField).trimmed();
    const bool isNew = list.isUnsent(list.bookmark());
    const QString old = list.oldValue(kind.numberField).toString();
    const QVariant key = list.current().values().value(0);
    const auto refuse = [&](const QString& warning) {
        list.set(kind.numberField, isNew ? shownBefore : old);
        prompts::warning(warning);
        return false;
    };
    if (wanted.isEmpty())
        return refuse(kind.emptied);
    if (wanted == old && !isNew)
        return false;
    if (isTaken(kind, wanted, key))
        return refuse(kind.taken);

    if (isNew) {
        list.set(kind.numberField, wanted);
        ApplyDataSet(list);
        return false;
    }
    QList<Sql> statements{Sql("update " + kind.table + " set " + kind.numberField + "=? where ID=?", wanted, key)};
    if (!old.isEmpty())
        statements << Sql("update Doc set " + kind.numberField + "=? where " + kind.numberField + "=?", wanted, old);
    try {
        dm().ClientDS5.execute(statements);
    } catch (const Error& failure) {
        return refuse(isTaken(kind, wanted, key) ? kind.taken : "修改没有保存：" + messageOf(failure));
    }
    list.setStored(list.bookmark(), kind.numberField, wanted);
    ApplyDataSet(list);
    return !old.isEmpty();
}

void appendNumbered(const BindingKind& kind, ClientDataSet& list,
                    const std::function<QString(const QString& scope)>& first, bool& quiet)
{
    list.append();
    const QString scope = list.text(kind.scopeField).trimmed();
    const QScopedValueRollback mine(quiet, true);
    list.set(kind.numberField, nextNumber(kind, scope, first(scope)));
}

bool renumberTyped(const BindingKind& kind, ClientDataSet& list, const QString& shownBefore,
                   const std::function<void()>& reload)
{
    const QString wanted = list.text(kind.numberField).trimmed();
    if (renumber(kind, list, shownBefore))
        reload();
    return list.text(kind.numberField) == wanted;
}

} // namespace orvane::client
