#include "client/core/common/class_nodes.h"
#include "client/core/common/codes.h"
#include "client/core/common/conditions.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/text_helpers.h"
#include "platform/base/text.h"
#include "tests/client/support/client_fixture.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace orvane::test {
namespace {

using namespace testing;
using namespace client;

TEST(CodeNumbers, CountOnInTheLastEightDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"P00012", "P00013"},
        {"P99999", "P100000"},
        {"G099", "G100"},
        {"2008999", "2009000"},
        {"V09", "V10"},
        {"ABC", "ABC1"},
        {"", "1"},
        {"99999999", "100000000"},
        {"123456789", "123456790"},
        {"P1-09", "P1-10"},
    };
    for (const auto& [code, next] : cases)
        EXPECT_EQ(IncCodeNo(code), next) << code;
}

TEST(TextHelpers, TurnBytesIntoHexadecimalAndBack)
{
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    EXPECT_EQ(HexStrToStr(StrToHexStr(everyByte)), everyByte);
    EXPECT_EQ(StrToHexStr("\x01\xab"), "01AB");
    EXPECT_EQ(HexStrToStr("4a4"), "\x4a");
    EXPECT_EQ(HexStrToStr("G1"), "\x01");
    EXPECT_EQ(HexStrToStr(""), "");

    EXPECT_EQ(XorStr("", "wexlipor"), "");
    EXPECT_EQ(XorStr(XorStr(toGb18030(u"某某档案馆 Archive"), "wexlipor"), "wexlipor"),
              toGb18030(u"某某档案馆 Archive"));
    EXPECT_NE(XorStr("abc", "wexlipor"), "abc");
}

TEST(TextHelpers, CutTextByBytesWithoutSplittingACharacter)
{
    EXPECT_EQ(CopyMbcs("长城", 3), "长城");
    EXPECT_EQ(CopyMbcs("长城", 2), "长");
    EXPECT_EQ(CopyMbcs("abcdef", 4), "abcd");
    EXPECT_EQ(CopyMbcs("长城", 0), "长");
    EXPECT_EQ(CutAtBracket("档案来源[&C]"), "档案来源");
    EXPECT_EQ(CutAtBracket("档案来源"), "");
    EXPECT_THAT(SplitToList("DocID,queryno"), ElementsAre("DOCID", "QUERYNO"));
    EXPECT_THAT(SplitToList("a,,b,"), ElementsAre("A", "", "B"));
    EXPECT_THAT(SplitToList(""), IsEmpty());
}

TEST(ClassNodes, ReadTheCodeAndTheNamesOfTheirPath)
{
    QTreeWidgetItem top({"风景(01)"});
    auto* lake = new QTreeWidgetItem(&top, {"湖泊(01.02)"});
    auto* odd = new QTreeWidgetItem(lake, {"()"});
    EXPECT_EQ(GetClassNodeCode(lake), "01.02");
    EXPECT_EQ(GetClassNodeName(lake), "湖泊");
    EXPECT_EQ(GetClassNodeFullName(lake), "风景\\湖泊");
    EXPECT_EQ(GetClassNodeCode(odd), "");
    EXPECT_EQ(GetClassNodeName(odd), "");
    EXPECT_EQ(GetClassNodeFullName(&top), "风景");
    EXPECT_EQ(GetCodeIndent("01.02.03"), "    ");
    EXPECT_EQ(FormatCodeName("01.02", "风景"), "风景(01.02)");
}

TEST(DaysOfMonth, KnowsLeapYears)
{
    EXPECT_EQ(DaysOfMonth(2000, 2), 29);
    EXPECT_EQ(DaysOfMonth(1900, 2), 28);
    EXPECT_EQ(DaysOfMonth(2004, 4), 30);
    EXPECT_EQ(DaysOfMonth(2005, 13), 0);
    EXPECT_EQ(DaysOfMonth(2005, 0), 0);
}

/// The routines that ask the server.
class DataRoutines : public ClientTest {
protected:
    QStringList datedTitles(const QString& op, const QString& typed)
    {
        return lookUpTexts(Sql("select Title from Doc") + where(GetDateCondSQL(op, typed, "PicDate")) + " order by ID");
    }
};

TEST_F(DataRoutines, FindTheDaysOfATypedDateMonthOrYear)
{
    for (const char* day : {"2004-02-01", "2004-02-29", "2004-03-01", "2005-03-07", "2005-12-31", "2006-01-01"})
        addRecord({{"Title", day}, {"PicDate", day}});
    logIn();

    EXPECT_THAT(datedTitles("=", "2004.2"), ElementsAre("2004-02-01", "2004-02-29"));
    EXPECT_THAT(datedTitles("=", "2004年2月"), ElementsAre("2004-02-01", "2004-02-29"));
    EXPECT_THAT(datedTitles("=", "2005"), ElementsAre("2005-03-07", "2005-12-31"));
    EXPECT_THAT(datedTitles("=", "2005年"), ElementsAre("2005-03-07", "2005-12-31"));
    EXPECT_THAT(datedTitles(">", "2005"), ElementsAre("2006-01-01"));
    EXPECT_THAT(datedTitles("<", "2004/03"), ElementsAre("2004-02-01", "2004-02-29"));
    EXPECT_THAT(datedTitles(">=", "2005.12"), ElementsAre("2005-12-31", "2006-01-01"));
    EXPECT_THAT(datedTitles("<=", "2004.2"), ElementsAre("2004-02-01", "2004-02-29"));
    EXPECT_THAT(datedTitles("=", "2005.3.7"), ElementsAre("2005-03-07"));
    EXPECT_THAT(datedTitles("<>", "2005-03-07"), SizeIs(5));
    EXPECT_THAT(datedTitles("<>", "2004.2"), SizeIs(4));
    for (const char* invalid : {"2005.13", "2005.0", "abc", "2005.x", "2005.2.30", ""})
        EXPECT_TRUE(GetDateCondSQL("=", invalid, "PicDate").isEmpty()) << invalid;
    EXPECT_THROW(GetDateCondSQL("=", "0", "PicDate"), Error);
}

TEST_F(DataRoutines, CountTheQueryNumbersOfAClassOnFromTheWholeLargestCounter)
{
    addRecord({{"QueryNo", "01-00003"}});
    addRecord({{"QueryNo", "01-00010"}});
    addRecord({{"QueryNo", "01.02-99999"}, {"ClassCode", "01.02"}});
    addRecord({{"QueryNo", "01.02-100000"}, {"ClassCode", "01.02"}});
    addClass("甲", "天干");
    addRecord({{"QueryNo", "甲-00041"}, {"ClassCode", "甲"}});
    logIn();

    EXPECT_EQ(GetNextQueryNo("01"), 11);
    EXPECT_EQ(GetNextQueryNo("01.02"), 100001);
    EXPECT_EQ(GetNextQueryNo("甲"), 42);
    EXPECT_EQ(GetNextQueryNo("02"), 1);
    EXPECT_EQ(automaticQueryNo("01.02", 7), "01.02-00007");
    EXPECT_EQ(automaticQueryNo("01.02", 100001), "01.02-100001");
}

TEST_F(DataRoutines, GiveNoNumberWhenTheLargestCannotBeRead)
{
    logIn();
    server.kill();

    EXPECT_THROW(GetNextQueryNo("01"), Error);
    EXPECT_THROW(GetSerialNo(), Error);
}

TEST_F(DataRoutines, WarnAboutNumbersThatAreNone)
{
    logIn();
    QLineEdit edit;
    const std::pair<const char*, bool> integers[] = {
        {"12", true}, {"-3", true}, {"1.5", false}, {"", false}, {"x", false}};
    for (const auto& [text, fits] : integers) {
        edit.setText(text);
        EXPECT_EQ(ChkIntInput(&edit), fits) << text;
    }
    const std::pair<const char*, bool> decimals[] = {
        {"1.5", true}, {" ", true}, {"", true}, {"1,5", false}, {"inf", false}};
    for (const auto& [text, fits] : decimals) {
        edit.setText(text);
        EXPECT_EQ(ChkFloatInput(&edit), fits) << text;
    }
    EXPECT_THAT(user.takeShown(),
                ElementsAre("整数输入有错。", "整数输入有错。", "整数输入有错。", "小数输入有错。", "小数输入有错。"));
}

} // namespace
} // namespace orvane::test
