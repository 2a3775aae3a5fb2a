#include "database/procedures.h"

#include "database/procedures/bodies.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <algorithm>

namespace orvane::db {
namespace {

/// One transaction around the whole, or none for a procedure whose long reading must not keep others from writing.
enum Scope { OneTransaction, OwnTransactions };

struct Procedure {
    QStringView name;
    ProcedureResult (*body)(const Call&);
    Scope scope = OneTransaction;
};

constexpr Procedure procedures[] = {
    {u"DocConvertSave", DocConvertSave},
    {u"DocGroupNumUpd", DocGroupNumUpd},
    {u"DocNailImgSave", DocNailImgSave},
    {u"DocStatusChgSave", DocStatusChgSave},
    {u"DocUpLoadClient", DocUpLoadClient},
    {u"DocUpLoadClientAttrib", DocUpLoadClientAttrib},
    {u"DocUpLoadSave", DocUpLoadSave},
    {u"DownLoadRec", DownLoadRec},
    {u"GetFileName", GetFileName},
    {u"GetKeyWords", GetKeyWords, OwnTransactions},
    {u"GetSubSerialNo", GetSubSerialNo},
    {u"GetTlbID", GetTlbID},
    {u"ImgRetrieval", ImgRetrieval, OwnTransactions},
    {u"InstKeyWords", InstKeyWords},
    {u"PhotoExifInput", PhotoExifInput},
    {u"PhotoStatic", PhotoStatic, OwnTransactions},
    {u"StaffGrpRightSave", StaffGrpRightSave},
    {u"StaffRightSave", StaffRightSave},
    {u"UpdStaff", UpdStaff},
    {u"UpdStaffGrp", UpdStaffGrp},
    {u"UserLogin", UserLogin, OwnTransactions},
    {u"UserLogout", UserLogout},
};

template<typename Entries>
auto findEntry(Entries& entries, QStringView name)
{
    return std::ranges::find_if(entries, [&](const Parameters::Entry& entry) { return sameName(entry.first, name); });
}

} // namespace

Parameters::Parameters(std::initializer_list<Entry> entries)
    : entries_(entries)
{
}

void Parameters::set(const QString& name, const QVariant& value)
{
    if (const auto entry = findEntry(entries_, name); entry != entries_.end())
        entry->second = value;
    else
        entries_.append({name, value});
}

bool Parameters::contains(QStringView name) const
{
    return findEntry(entries_, name) != entries_.end();
}

QVariant Parameters::value(QStringView name) const
{
    const auto entry = findEntry(entries_, name);
    return entry == entries_.end() ? QVariant() : entry->second;
}

qint64 Parameters::integer(QStringView name) const
{
    return converted(value(name), FieldType::Integer).toLongLong();
}

ProcedureResult call(Connection& connection, const QString& procedure, const Parameters& parameters, const Guard* guard)
{
    const Call arguments{connection, parameters, guard};
    const auto* named =
        std::ranges::find_if(procedures, [&](const Procedure& each) { return sameName(each.name, procedure); });
    const bool isSave = named == std::end(procedures);
    if (!isSave && named->scope == OwnTransactions)
        return named->body(arguments);

    Transaction transaction(connection);
    ProcedureResult result = isSave ? saveRow(procedure, arguments) : named->body(arguments);
    transaction.commit();
    return result;
}

} // namespace orvane::db
