#include "platform/base/dates.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "tests/support/basics.h"

#include <QFile>

namespace orvane::test {
namespace {

bool isPrivate(const QString& path)
{
    return !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Text, CountsBytesInGb18030AndNeverSplitsACharacter)
{
    const QString text = "a照𠀀ß";
    EXPECT_EQ(toGb18030(u"照片"), QByteArray::fromHex("d5d5c6ac"));
    EXPECT_EQ(fromGb18030(toGb18030(text.repeated(500))), text.repeated(500));
    EXPECT_EQ(byteLength(QString(500, u'ß')), 2000);
    EXPECT_EQ(leftBytes(text, 2), "a");
    EXPECT_EQ(leftBytes(text, 6), "a照");
    EXPECT_EQ(leftBytes(text, 7), "a照𠀀");
}

TEST(Text, MarkupNamesWhatGb2312Lacks)
{
    EXPECT_EQ(toGb2312Markup(u"<a>照镕𠀀€</a>"), "<a>\xd5\xd5&#38229;&#131072;&#8364;</a>");
}

TEST(Text, WritesTheGeneralDecimalForm)
{
    const std::pair<double, QString> cases[] = {
        {2, "2"},           {-0.0, "0"},   {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {-2.5e-5, "-0.000025"},
        {2.5e-6, "2.5E-6"}, {1e15, "1E15"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(decimalText(value), text);
}

TEST(Dates, AreReadAsTyped)
{
    const QDate today(2024, 6, 1);
    EXPECT_EQ(parseDate("55.3.7", today), QDate(1955, 3, 7));
    EXPECT_EQ(parseDate("54.3.7", today), QDate(1954, 3, 7));
    EXPECT_EQ(parseDate("53-03-07", today), QDate(2053, 3, 7));
    EXPECT_EQ(parseDateTime("2005-03-07 14:05:09"), QDateTime({2005, 3, 7}, {14, 5, 9}));
    for (const char* text : {"", "2005.2.30", "2005.3", "0000.1.1", "2005.3.7x", "2005.3.7 25:00"})
        EXPECT_FALSE(parseDateTime(text)) << text;
}

TEST(Files, ANameMadeFromTextStaysInItsFolder)
{
    EXPECT_EQ(safeFileName("01.02-00007"), "01.02-00007");
    EXPECT_EQ(safeFileName("../a\\b:c\n"), "-.-a-b-c-");
    EXPECT_EQ(safeFileName(""), "-");
    EXPECT_NO_THROW(replaceFile(scratchPath(safeFileName(QString(300, u'照')) + "-2.jpg"), "x"));
}

TEST(Files, AFailureIsThrown)
{
    EXPECT_THROW(readFile(scratchPath("missing")), Error);
    EXPECT_THROW(replaceFile(scratchPath("missing/a.txt"), "x"), Error);
}

TEST(Settings, AreKeptPrivatelyAndSurviveDamage)
{
    const QString path = settingsFolder() + '/' + IniFileName;
    replaceFile(path, "[Broken\n\x01\xff\n[List]\nWidth=wide\n");
    EXPECT_EQ(IniFile().readInt("List", "Width", 10), 10);

    IniFile().write("List", "Title", " 照片, 'a' ");
    IniFile().write("List", "Shown", true);

    EXPECT_EQ(IniFile().readString("List", "Title"), " 照片, 'a' ");
    EXPECT_THAT(readFile(path), HasText("Shown=1"));
    EXPECT_TRUE(isPrivate(path));
}

TEST(Secrets, ComeBackOnlyWithTheirKey)
{
    const QString sealed = SecretBox(scratchPath("key")).seal("口令");
    EXPECT_EQ(SecretBox(scratchPath("key")).unseal(sealed), "口令");
    EXPECT_TRUE(isPrivate(scratchPath("key")));
    EXPECT_THROW(SecretBox(scratchPath("other")).unseal(sealed), Error);
    EXPECT_THROW(SecretBox(scratchPath("key")).unseal("x"), Error);

    const QString hash = hashPassword("口令");
    EXPECT_TRUE(passwordMatches(hash, "口令"));
    EXPECT_FALSE(passwordMatches(hash, ""));
    EXPECT_FALSE(passwordMatches("", ""));

    EXPECT_EQ(DecPassWord(EncPassWord("口令 x")), "口令 x");
    EXPECT_EQ(EncPassWord("").size(), 10);
}

} // namespace
} // namespace orvane::test
