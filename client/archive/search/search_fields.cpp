#include "client/archive/search/search_fields.h"

#include "client/core/common/conditions.h"

namespace orvane::client {
namespace {

rItem day(const QString& field)
{
    return {field, OpeCompare, ValueKind::Date};
}

rItem choice(const QString& field, const QString& lookup)
{
    return {field, OpeEqual, ValueKind::Text, lookup};
}

QStringList describingColumns(QryType list)
{
    if (list == QryType::Volumes)
        return {"DocmNo", "DocmName", "StorePlace", "Comment"};
    if (list == QryType::Groups)
        return {"YearNum", "GroupNo", "GroupName", "ClassName", "PicPlace", "Orgi", "Subj"};
    return {"Title",      "ClassName",  "QueryNo", "PicMan",   "PicPlace", "People",
            "KeyWords",   "Content",    "Duty",    "ComeFrom", "Comment",  "PeriodName",
            "SecretName", "StatusName", "Comm1",   "Comm2",    "Comm3",    "Comm4"};
}

} // namespace

const QList<rItem>& searchFields(QryType list)
{
    static const QList<rItem> DocQryFld = {
        {"Title"},
        {"ClassCode", OpeText, ValueKind::Text, "DocClassQry,ClassCode"},
        choice("ClassName", "DocClassQry,ClassNameCode"),
        {"QueryNo"},
        {"PicMan"},
        day("PicDate"),
        {"PicPlace"},
        {"People"},
        {"Duty"},
        choice("MediaShape", "AllMediaType,Name"),
        {"KeyWords"},
        {"Content"},
        {"Comment"},
        day("ArchivesDate"),
        {"ArchivesName"},
        choice("SecretName", "DocSecret,Name"),
        choice("PeriodName", "DocPeriod,Name"),
        day("SubmitDate"),
        {"SubmitName"},
        day("DealDate"),
        {"DealName"},
        choice("StatusName", "DocStatus,Name"),
        {"Comm1"},
        {"Comm2"},
        {"Comm3"},
        {"Comm4"},
        {"GroupNo"},
        {"DocmNo"},
        {"LengthTime", OpeCompare, ValueKind::Time},
        choice("ComeFrom", "DocComeFrom,Name"),
    };
    static const QList<rItem> DocmQryFld = {
        {"DocmNo"},     {"DocmName"}, day("MinDate"),    day("MaxDate"),   day("ComeInDate"),
        {"StorePlace"}, {"Comment"},  day("OperatDate"), {"OperatorName"},
    };
    static const QList<rItem> GrpQryFld = {
        {"YearNum"},
        {"GroupNo"},
        {"GroupName"},
        choice("ClassName", "DocClassQry,ClassNameCode"),
        day("MinDate"),
        day("MaxDate"),
        {"PicPlace"},
        choice("Orgi", "DocGroupOrgi,Name"),
        choice("Subj", "DocGroupSubj,Name"),
        day("OperatDate"),
        {"OperatorName"},
    };
    return list == QryType::Records ? DocQryFld : list == QryType::Volumes ? DocmQryFld : GrpQryFld;
}

Sql fieldCondition(const rItem& field, const QString& op, const QString& value)
{
    if (field.Kind == ValueKind::Date)
        return GetDateCondSQL(op, value, field.FieldName);
    if (op == "包含")
        return contains(field.FieldName, value);
    if (op == "不包含")
        return Sql(field.FieldName + " not like ?", QString('%' + value + '%'));
    return Sql(field.FieldName + op + '?', value);
}

Sql anyWordCondition(QryType list, QString words)
{
    QList<Sql> matches;
    for (const QString& word : words.replace(u'　', u' ').trimmed().split(' ', Qt::SkipEmptyParts)) {
        for (const QString& column : describingColumns(list))
            matches << contains(column, word);
    }
    return anyOf(matches);
}

} // namespace orvane::client
