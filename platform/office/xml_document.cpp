#include "platform/base/text.h"
#include "platform/office/documents.h"

#include <QRegularExpression>

namespace orvane::office {
namespace {

/// Keeps to the characters that every edition of XML takes in a name and that GB2312 holds, because a name cannot
/// contain a character reference. Any other becomes "_".
QString elementName(const QString& caption)
{
    static const QRegularExpression unfit(R"([^A-Za-z0-9_.\-\x{4e00}-\x{9fa5}])");
    QString name = caption.trimmed().replace(unfit, "_");
    for (QChar& character : name) {
        if (toGb2312Markup({&character, 1}).startsWith('&'))
            character = '_';
    }
    return !name.isEmpty() && (name[0].isLetter() || name[0] == '_') ? name : '_' + name;
}

QString elementText(const QString& text)
{
    QString allowed;
    for (const char32_t code : text.toUcs4()) {
        if (code == '\t' || code == '\n' || code == '\r' || (code >= ' ' && code != 0xfffe && code != 0xffff))
            allowed += QStringView(QChar::fromUcs4(code));
    }
    return allowed.toHtmlEscaped().replace('\r', "&#13;"); // a reader would drop a plain carriage return
}

struct Tags {
    explicit Tags(const QString& caption)
    {
        const QByteArray name = toGb2312Markup(elementName(caption));
        start = '<' + name + '>';
        end = "</" + name + ">\r\n";
    }

    QByteArray start;
    QByteArray end;
};

} // namespace

QByteArray xmlDocument(const Table& table, const QString& rowName)
{
    const Tags root(table.title);
    const Tags record(rowName);
    QList<Tags> fields;
    for (const Column& column : table.columns)
        fields << Tags(column.caption);

    QByteArray xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n" + root.start + "\r\n";
    for (const QStringList& row : table.rows) {
        xml += "  " + record.start + "\r\n";
        for (qsizetype column = 0; column < fields.size(); ++column)
            xml += "    " + fields[column].start + toGb2312Markup(elementText(row[column])) + fields[column].end;
        xml += "  " + record.end;
    }
    xml += root.end;
    return xml;
}

} // namespace orvane::office
