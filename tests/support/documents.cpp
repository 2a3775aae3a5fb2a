#include "tests/support/documents.h"

#include "tests/support/basics.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvane::test {
namespace {

QList<QStringList> tableOf(const QJsonValue& rows)
{
    QList<QStringList> table;
    for (const QJsonValue row : rows.toArray())
        table << row.toVariant().toStringList();
    return table;
}

} // namespace

QList<Sheet> readWorkbook(const QString& path)
{
    QList<Sheet> sheets;
    const QByteArray json = runProgram("/usr/bin/python3", {WORKBOOK_READER_SCRIPT, path});
    for (const QJsonValue sheet : QJsonDocument::fromJson(json).array()) {
        sheets << Sheet{tableOf(sheet["rows"]), tableOf(sheet["looks"]), sheet["widths"].toVariant().toStringList(),
                        sheet["merged"].toVariant().toStringList()};
    }
    return sheets;
}

QString xpath(const QString& path, const QString& expression)
{
    return QString::fromUtf8(runProgram("xmllint", {"--xpath", "string(" + expression + ")", path})).chopped(1);
}

} // namespace orvane::test
