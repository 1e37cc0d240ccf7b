#include "data/plain_text.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::FakeTexts;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using Row = std::vector<std::string>;

TEST(PlainTextRead, FieldsGoToColumnsUntrimmed)
{
    TempDir dir;
    WriteBytes(dir / "s.txt", "Bar A,Type 1,6000,10,12.5,0,from supplier,\r\n"
                              "a,b,c,d,e,f,g,h,i\n"
                              " x , y ,3\r\n"
                              "\r\n"
                              "last");
    TableGrid sheets(TableKind::Stocks);
    sheets.SetRow(7, {"old"});
    FakeTexts texts;
    const PlainTextReadResult result = ReadSheetsTXTFile(sheets, dir / "s.txt", texts);
    ASSERT_TRUE(result.Ok());
    EXPECT_TRUE(result.disableSave);
    EXPECT_EQ(result.lines, 5);
    EXPECT_EQ(sheets.RowCount(), 6);
    EXPECT_EQ(sheets.Row(1), (Row{"Bar A", "Type 1", "6000", "10", "12.5", "0", "from supplier"}));
    EXPECT_EQ(sheets.Row(2), (Row{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(sheets.Row(3), (Row{" x ", " y ", "3", "", "", "", ""}));
    EXPECT_TRUE(sheets.RowBlank(4));
    EXPECT_EQ(sheets.Row(5), (Row{"last", "", "", "", "", "", ""}));
}

TEST(PlainTextRead, LongFileGrowsTheTable)
{
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "p" + std::to_string(i) + ",,5,1,1,\r\n";
    WriteBytes(dir / "p.txt", text);
    TableGrid parts(TableKind::Pieces, 4);
    FakeTexts texts;
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "p.txt", texts).Ok());
    EXPECT_EQ(parts.RowCount(), 31);
    EXPECT_EQ(parts.Cell(0, 30), "p30");
}

TEST(PlainTextRead, EncodingsAndEmptyFile)
{
    TempDir dir;
    WriteBytes(dir / "bom.txt", "\xEF\xBB\xBFK\xC3\xA4se,T,1,\r\n");
    WriteBytes(dir / "cp.txt", "K\xE4se,T,1,\r\n");
    WriteBytes(dir / "empty.txt", "");
    FakeTexts texts;
    TableGrid parts(TableKind::Pieces);
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "bom.txt", texts).Ok());
    EXPECT_EQ(parts.Cell(0, 1), "K\u00E4se");
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "cp.txt", texts).Ok());
    EXPECT_EQ(parts.Cell(0, 1), "K\u00E4se");
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "empty.txt", texts).Ok());
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_TRUE(parts.RowBlank(1));
}

TEST(PlainTextRead, UnreadableFileReportsAndKeepsRowCount)
{
    TempDir dir;
    TableGrid sheets(TableKind::Stocks, 20);
    sheets.SetRow(3, {"old"});
    FakeTexts texts;
    const PlainTextReadResult result = ReadSheetsTXTFile(sheets, dir / "none.txt", texts);
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.disableSave);
    EXPECT_EQ(result.message.front(), '[');
    EXPECT_NE(result.message.find("none.txt"), std::string::npos);
    EXPECT_NE(result.message.find("]Can not read file"), std::string::npos);
    EXPECT_EQ(sheets.RowCount(), 20);
    EXPECT_EQ(sheets.Cell(0, 3), "old") << "a file that cannot be read leaves the table as it was";
}

TEST(PlainTextWrite, TrimmedCellsEachFollowedByACommaWithMarkAndCrLf)
{
    TempDir dir;
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(0, {"Name", "Stocks Type", "Length", "Quantity", "Price", "priority", "note"});
    sheets.SetRow(1, {" Bar A ", "Type 1", "6000", "10", "12.5", "0", "n"});
    ASSERT_EQ(WriteSheetsTxtFile(sheets, dir / "s.csv", false), "");
    EXPECT_EQ(ReadBytes(dir / "s.csv"), "\xEF\xBB\xBF"
                                        "Bar A,Type 1,6000,10,12.5,0,n,\r\n,,,,,,,\r\n");
    ASSERT_EQ(WriteSheetsTxtFile(sheets, dir / "t.csv", true), "");
    EXPECT_EQ(ReadBytes(dir / "t.csv"),
              "\xEF\xBB\xBFName,Stocks Type,Length,Quantity,Price,priority,note,\r\n"
              "Bar A,Type 1,6000,10,12.5,0,n,\r\n,,,,,,,\r\n");
}

TEST(PlainTextWrite, ExportReadsBackTheSameTrimmedCells)
{
    TempDir dir;
    TableGrid parts(TableKind::Pieces, 6);
    parts.SetRow(1, {"P1", "Alu", " 1 1/2", "4", "", "first"});
    parts.SetRow(3, {"P3", "", "200", "1", "2", ""});
    ASSERT_EQ(WritePartsTxtFile(parts, dir / "p.csv", false), "");
    TableGrid back(TableKind::Pieces);
    FakeTexts texts;
    ASSERT_TRUE(ReadPartsTXTFile(back, dir / "p.csv", texts).Ok());
    EXPECT_EQ(back.RowCount(), 6);
    for (int row = 1; row < 6; ++row) {
        for (int col = 0; col < PieceColumn::Count; ++col) {
            const std::string& cell = parts.Cell(col, row);
            EXPECT_EQ(back.Cell(col, row), cell == " 1 1/2" ? "1 1/2" : cell) << row << "," << col;
        }
    }
}

TEST(CommaSeparated, ParsesQuotedAndPlainFields)
{
    using Records = std::vector<Row>;
    struct Case
    {
        const char* text;
        Records expected;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b\r\n", {{"a", "b"}}},
        {"a,\n\nb", {{"a", ""}, {""}, {"b"}}},
        {"a,b,", {{"a", "b", ""}}},
        {"\"Bar, A\",T,6000,", {{"Bar, A", "T", "6000", ""}}},
        {"\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"\"line\r\nbreak\",5\r\nnext,1", {{"line\r\nbreak", "5"}, {"next", "1"}}},
        {"\"\",\"\"\"\"", {{"", "\""}}},
        {"\"7,52\"\r\n", {{"7,52"}}},
        {"\"ab\"cd,e", {{"abcd", "e"}}},
        {"a\"b,c\"", {{"a\"b", "c\""}}},
        {"\"open,no close\nx", {{"\"open", "no close"}, {"x"}}},
        {"a\rb,c", {{"a\rb", "c"}}},
        {" x , \"y\" ", {{" x ", " \"y\" "}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCommaSeparated(c.text), c.expected) << c.text;
}

TEST(CommaSeparated, TroublesomeFieldsRoundTripAndPlainOnesStayAsTheyWere)
{
    struct Case
    {
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"Bar A", "Bar A"},
        {"6000", "6000"},
        {"Bar, A", "\"Bar, A\""},
        {"7,52", "\"7,52\""},
        {"12\" pipe", "\"12\"\" pipe\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\ronly", "\"cr\ronly\""},
        {"\"quoted\"", "\"\"\"quoted\"\"\""},
    };
    TempDir dir;
    FakeTexts texts;
    for (const auto& c : cases) {
        EXPECT_EQ(CommaSeparatedField(c.cell), c.written) << c.cell;
        TableGrid sheets(TableKind::Stocks, 3);
        sheets.SetRow(1, {"L", "T", "100", "2", c.cell, "0", c.cell});
        sheets.SetRow(2, {"next", "", "50", "1"});
        ASSERT_EQ(WriteSheetsTxtFile(sheets, dir / "s.txt", false), "");
        TableGrid back(TableKind::Stocks);
        const PlainTextReadResult read = ReadSheetsTXTFile(back, dir / "s.txt", texts);
        ASSERT_TRUE(read.Ok());
        EXPECT_EQ(read.lines, 2) << c.cell;
        EXPECT_EQ(back.Row(1), sheets.Row(1)) << c.cell;
        EXPECT_EQ(back.Row(2), sheets.Row(2)) << "no row injected by " << c.cell;
    }
}

TEST(PlainTextWrite, UnwritableTarget)
{
    TempDir dir;
    WriteBytes(dir / "f", "x");
    TableGrid parts(TableKind::Pieces, 2);
    EXPECT_EQ(WritePartsTxtFile(parts, dir / "f" / "p.csv", false),
              "Unable to write to " + (dir / "f" / "p.csv").string());
}

} // namespace
} // namespace barvell::data
