#include "platform/widgets/display_format.h"

#include "platform/dataset/rows.h"

#include <QDateTime>
#include <QLocale>

namespace orvane {
namespace {

QString formattedNumber(const QVariant& number, const QString& format)
{
    QLocale locale = QLocale::c();
    if (format.contains(','))
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const int decimals = int(format.section('.', 1).count('0'));
    if (decimals == 0 && number.typeId() == QMetaType::LongLong)
        return locale.toString(number.toLongLong());
    return locale.toString(number.toDouble(), 'f', decimals);
}

} // namespace

QString formatted(const QVariant& value, const QString& format)
{
    if (format.isEmpty())
        return displayText(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: return value.toDateTime().toString(QString(format).replace('m', 'M').replace('n', 'm'));
    case QMetaType::LongLong:
    case QMetaType::Double: return formattedNumber(value, format);
    default: return displayText(value);
    }
}

} // namespace orvane
