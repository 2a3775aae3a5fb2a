#include "client/core/common/codes.h"

#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/base/text.h"

namespace orvane::client {
namespace {

qint64 oneMoreThan(const Sql& maximum)
{
    return std::max<qint64>(lookUp(maximum).values().value(0).toLongLong() + 1, 1);
}

/// Order values and keys of code tables have 16 bits.
int nextInCodeTable(const QString& column, const QString& table)
{
    return std::max<int>(qint16(oneMoreThan(Sql("select Max(" + column + ") as nShowOrd from " + table))), 1);
}

} // namespace

QString IncCodeNo(const QString& Code)
{
    constexpr int mostDigits = 8;
    const auto isDigit = [](QChar character) { return character >= u'0' && character <= u'9'; };
    int digits = 0;
    while (digits < mostDigits && digits < Code.size() && isDigit(Code[Code.size() - 1 - digits]))
        ++digits;
    return Code.chopped(digits) + zeroPadded(Code.last(digits).toLongLong() + 1, digits);
}

qint64 GetSerialNo()
{
    return oneMoreThan("select Max(SerialNo) as MaxSerialNo from Doc");
}

qint64 GetNextQueryNo(const QString& ClassCode)
{
    const qsizetype counterStart = ClassCode.toUcs4().size() + 2;
    const QString counter = QString("cast(substring(QueryNo,%1,18) as int)").arg(counterStart);
    return oneMoreThan(Sql("select max(" + counter + ") as MaxQueryNo from Doc where ClassCode=?", ClassCode));
}

QString automaticQueryNo(const QString& ClassCode, qint64 counter)
{
    return ClassCode + '-' + zeroPadded(counter, 5);
}

void AddCodeByShowOrd(const QString& Value, const QString& Table)
{
    dm().ClientDS5.execute({Sql("insert into " + Table + " values(?,?)", Value, nextInCodeTable("ShowOrd", Table))});
}

void AddCodeByID(const QString& Value, const QString& Table)
{
    dm().ClientDS5.execute({Sql("insert into " + Table + " values(?,?)", nextInCodeTable("ID", Table), Value)});
}

} // namespace orvane::client
