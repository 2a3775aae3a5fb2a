#include "platform/base/error.h"
#include "platform/dataset/rows.h"
#include "platform/dataset/sql.h"
#include "tests/support/basics.h"

namespace orvane::test {
namespace {

TEST(Sql, ConditionsComposeWithTheirValuesInOrder)
{
    const Sql sql = "select * from Doc"
                    + where(allOf({contains("Title", "it's"), contains("People", ""),
                                   anyOf({equals("DocmNo", "P1"), isIn("ID", {1, 2})})}));

    EXPECT_EQ(sql.text(), "select * from Doc where (Title like ?) and ((DocmNo=?) or (ID in (?)))");
    EXPECT_EQ(sql.values(), (QVariantList{"%it's%", "P1", QVariant(QVariantList{1, 2})}));
}

TEST(Values, TakeTheTypeOfTheirFieldOrAreRefused)
{
    EXPECT_EQ(converted(" 12 ", FieldType::Integer), QVariant(12));
    EXPECT_EQ(converted("0", FieldType::Boolean), QVariant(false));
    EXPECT_EQ(converted("2005-3-7 10:00", FieldType::Date), QVariant(QDate(2005, 3, 7)));
    EXPECT_EQ(converted(" ", FieldType::Date), QVariant());
    EXPECT_EQ(converted(QDate(2005, 3, 7), FieldType::Text), QVariant("2005.03.07"));
    EXPECT_THROW(converted("12a", FieldType::Integer), Error);
    EXPECT_THROW(converted("2005.2.30", FieldType::Date), Error);
}

} // namespace
} // namespace orvane::test
