#include "platform/office/documents.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "tests/support/basics.h"
#include "tests/support/documents.h"

namespace orvane::test {
namespace {

using namespace office;
using namespace testing;

const Table records{.title = "照片档案记录",
                    .columns = {{"题名", 300}, {"档案号", 110}, {"张数", 15, false}},
                    .rows = {{"=1+1", "007", "12"}, {"春游\t{合影}\r\n𠀀\\par", "", "3"}},
                    .foot = "记录数：2"};

QString saved(const QByteArray& document)
{
    const QString path = scratchPath("document");
    replaceFile(path, document);
    return path;
}

TEST(Workbook, HoldsTitleCaptionsTextCellsAndFoot)
{
    const QList<Sheet> sheets = readWorkbook(saved(excelWorkbook(records)));

    ASSERT_EQ(sheets.size(), 1);
    const Sheet& sheet = sheets[0];
    EXPECT_EQ(sheet.rows, (QList<QStringList>{{"照片档案记录", "", ""},
                                              {"题名", "档案号", "张数"},
                                              {"=1+1", "007", "12"},
                                              {"春游\t{合影}\n𠀀\\par", " ", "3"},
                                              {"", "", ""},
                                              {"记录数：2", "", ""}}));
    EXPECT_THAT(sheet.merged, ElementsAre("A1:C1"));
    EXPECT_THAT(sheet.widths, ElementsAre("60", "22", "3"));
    EXPECT_EQ(sheet.looks[0][0], "宋体 12 General bold centred");
    EXPECT_THAT(sheet.looks[1], Each(Eq("宋体 10 General bold")));
    EXPECT_THAT(sheet.looks[3], ElementsAre("宋体 10 @ wrapped", "宋体 10 @", "宋体 10 General"));
}

TEST(Workbook, KeepsManyColumnsAndTextsLongerThanARecord)
{
    Table table{.rows = {{}}};
    for (int column = 0; column < 40; ++column) {
        table.columns << Column{QString::number(column)};
        table.rows[0] << QString("字").repeated(column) + QString("𠀀").repeated(400 * column + 1);
    }
    const Sheet sheet = readWorkbook(saved(excelWorkbook(table))).first();
    EXPECT_TRUE(sheet.rows[2] == table.rows[0]);
    EXPECT_THAT(sheet.merged, ElementsAre("A1:AN1"));

    table.rows[0][0] = QString(32768, 'x');
    EXPECT_THROW(excelWorkbook(table), Error);
}

TEST(Workbook, GoesOnInFurtherSheets)
{
    Table table{.title = "题", .columns = {{"号"}}, .foot = "完"};
    for (int row = 0; row < 70'000; ++row)
        table.rows << QStringList{QString::number(row)};

    const QList<Sheet> sheets = readWorkbook(saved(excelWorkbook(table)));

    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[1].rows.first(2), (QList<QStringList>{{"题"}, {"号"}}));
    EXPECT_TRUE(sheets[0].rows.sliced(2) + sheets[1].rows.sliced(2) == (table.rows + QList<QStringList>{{""}, {"完"}}));
}

TEST(WordDocument, KeepsEveryTextInsideItsCell)
{
    const QByteArray rtf = wordDocument(records);

    EXPECT_EQ(rtf.count("\\row"), 3);
    EXPECT_THAT(rtf, HasText(R"(\u26149?\u28216?\tab \{\u21512?\u24433?\}\line \u-10176?\u-9216?\\par\cell  \cell 3)"));
    // In proportion, but the last is widened to 15 points.
    EXPECT_THAT(rtf.toStdString(), ContainsRegex("cellx5863.*cellx8013.*cellx8313"));
}

TEST(XmlDocument, IsWellFormedWhateverTheCaptionsAndTexts)
{
    const Table table{.title = "照片档案记录",
                      .columns = {{"题名"}, {"宽 (像素)"}, {"2号:镕"}, {""}},
                      .rows = {{"<a> & \"镕𠀀\"\r\n", "", "a\x01\uffffb", "]]>"}}};

    const QString path = saved(xmlDocument(table, "记录"));

    EXPECT_TRUE(readFile(path).startsWith(R"(<?xml version="1.0" encoding="gb2312"?>)"));
    EXPECT_EQ(xpath(path, "//照片档案记录/记录/题名"), table.rows[0][0]);
    EXPECT_EQ(xpath(path, "count(//宽__像素_[.=''])"), "1");
    EXPECT_EQ(xpath(path, "//_2号__"), "ab");
    EXPECT_EQ(xpath(path, "//_"), "]]>");
}

} // namespace
} // namespace orvane::test
