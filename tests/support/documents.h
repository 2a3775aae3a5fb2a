// Exported documents, read back by programs that are not ours.
#pragma once

#include <QStringList>

namespace orvane::test {

struct Sheet {
    QList<QStringList> rows;
    QList<QStringList> looks; ///< of the cells in the first ten rows, as "宋体 12 General bold centred"
    QStringList widths;       ///< in characters
    QStringList merged;       ///< as "A1:C1"
};

QList<Sheet> readWorkbook(const QString& path);

/// The value of an XPath expression in an XML file. Throws when the file is not well-formed.
QString xpath(const QString& path, const QString& expression);

} // namespace orvane::test
