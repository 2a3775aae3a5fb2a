#include "platform/rpc/address.h"
#include "platform/rpc/frames.h"
#include "platform/rpc/values.h"
#include "tests/support/basics.h"

#include <random>

namespace orvane::rpc {
namespace {

const QVariantList everyKind{QVariant(),
                             true,
                             std::numeric_limits<qint64>::min(),
                             qint64(5'000'000'000),
                             0.1,
                             QString(""),
                             QString("长城 𠀀"),
                             QByteArray(""),
                             QByteArray("\0\xff", 2),
                             QDate(1899, 12, 30),
                             QDateTime(QDate(2005, 3, 7), QTime(14, 5, 9, 123)),
                             QVariant(QVariantList{QVariant(QVariantList()), qint64(-1)})};

QByteArray encoded(const QVariant& value)
{
    QByteArray bytes;
    encode(value, bytes);
    return bytes;
}

TEST(Values, ComeBackWithTheirTypes)
{
    const QVariantList back = decode(encoded(everyKind)).toList();

    ASSERT_EQ(back, everyKind);
    for (int index = 0; index < back.size(); ++index)
        EXPECT_EQ(back[index].typeId(), everyKind[index].typeId()) << index;
    EXPECT_TRUE(decode(encoded(QDate())).isNull());
}

TEST(Values, AreRefusedWhenTheBytesAreAnythingElse)
{
    const char* const cases[] = {
        "",                       // nothing
        "0101",                   // two values
        "8201",                   // a list cut short
        "9b7fffffffffffffff01",   // a list longer than the bytes
        "7b7fffffffffffffff61",   // a text longer than the bytes
        "9f01ff",                 // no announced length
        "a10101",                 // a map
        "62c328",                 // no UTF-8
        "1bffffffffffffffff",     // beyond 64 bits with a sign
        "3b8000000000000000",     // below them
        "3bffffffffffffffff",     // far below them
        "d8641b7fffffffffffffff", // no day of the calendar
        "c101",                   // an unknown tag
        "8181818181818181818181818181818101",
    };
    for (const char* hex : cases)
        EXPECT_THROW(decode(QByteArray::fromHex(hex)), Error) << hex;
    EXPECT_THROW(decode(encoded(QVariantList(10, 1)), 10), Error);
    EXPECT_EQ(decode(QByteArray::fromHex("3b7fffffffffffffff")), std::numeric_limits<qint64>::min());
}

TEST(Values, SurviveAnyDamage)
{
    const QByteArray whole = frameOf(Call{"Method", everyKind}).sliced(4);
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(callIn(whole.first(length)), Error) << length;

    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 20'000; ++round) {
        QByteArray damaged = whole;
        for (int blow = 0; blow < 2; ++blow)
            damaged[random() % damaged.size()] = char(random());
        try {
            callIn(damaged);
        } catch (const Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(Address, TakesAHostWithOrWithoutAPort)
{
    const std::pair<QString, QString> cases[] = {
        {"archive", "archive:7"}, {" 10.0.0.2:900 ", "10.0.0.2:900"}, {"", "localhost:7"},
        {"::1", "[::1]:7"},       {"[fe80::2]:900", "[fe80::2]:900"},
    };
    for (const auto& [typed, meant] : cases)
        EXPECT_EQ(parseAddress(typed, 7).text(), meant);
    for (const char* typed : {"archive:", "archive:x", "archive:70000"})
        EXPECT_THROW(parseAddress(typed, 7), Error) << typed;
}

} // namespace
} // namespace orvane::rpc
