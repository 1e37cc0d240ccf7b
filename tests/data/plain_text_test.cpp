/*
 * Tests the plain-text table files: reading fills a TableGrid from comma, semicolon or tab
 * separated lines, starting at row 1 under the header row, and writing emits each row as trimmed
 * cells, each followed by a comma, after a UTF-8 byte order mark. ParseCommaSeparated,
 * CommaSeparatedField and DetectSeparator are checked on their own, and round trips write a table
 * and read it back to show that quoting keeps awkward cells inside one field and one row. A file
 * that cannot be read or is a workbook gives a message and leaves the table untouched.
 */
#include "data/plain_text.h"

#include <gtest/gtest.h>

#include "captions/caption_table.h"

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Row = std::vector<std::string>;

TEST(PlainTextRead, FieldsGoToColumnsUntrimmed)
{
    TempFolder dir;
    // Lines mix CRLF and LF endings; the second has nine fields for seven stock columns, and the
    // last has no line ending.
    WriteBytes(dir / "s.txt", "Bar A,Type 1,6000,10,12.5,0,from supplier,\r\n"
                              "a,b,c,d,e,f,g,h,i\n"
                              " x , y ,3\r\n"
                              "\r\n"
                              "last");
    TableGrid sheets(TableKind::Stocks);
    // Row 7 holds old data beyond the five lines read; the row count of 6 below shows the table is
    // resized to the lines plus the header row.
    sheets.SetRow(7, {"old"});
    const captions::CaptionTable texts;
    const PlainTextReadResult result = ReadSheetsTXTFile(sheets, dir / "s.txt", texts);
    ASSERT_TRUE(result.Ok());
    EXPECT_TRUE(result.disableSave);
    EXPECT_EQ(result.lines, 5);
    EXPECT_EQ(sheets.RowCount(), 6);
    // Fields are kept untrimmed; a trailing comma adds no column, fields past the seventh are
    // dropped, and short lines are padded with empty cells.
    EXPECT_EQ(sheets.Row(1), (Row{"Bar A", "Type 1", "6000", "10", "12.5", "0", "from supplier"}));
    EXPECT_EQ(sheets.Row(2), (Row{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(sheets.Row(3), (Row{" x ", " y ", "3", "", "", "", ""}));
    EXPECT_TRUE(sheets.RowBlank(4));
    EXPECT_EQ(sheets.Row(5), (Row{"last", "", "", "", "", "", ""}));
}

TEST(PlainTextRead, LongFileGrowsTheTable)
{
    TempFolder dir;
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "p" + std::to_string(i) + ",,5,1,1,\r\n";
    WriteBytes(dir / "p.txt", text);
    // Starting from 4 rows, 30 lines grow the table to 31, one header row plus one per line; Cell
    // takes the column first, then the row.
    TableGrid parts(TableKind::Pieces, 4);
    const captions::CaptionTable texts;
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "p.txt", texts).Ok());
    EXPECT_EQ(parts.RowCount(), 31);
    EXPECT_EQ(parts.Cell(0, 30), "p30");
}

TEST(PlainTextRead, EncodingsAndEmptyFile)
{
    TempFolder dir;
    // The same word with a UTF-8 byte order mark and, in the second file, as single-byte text must
    // give the same cell.
    WriteBytes(dir / "bom.txt", "\xEF\xBB\xBFK\xC3\xA4se,T,1,\r\n");
    WriteBytes(dir / "cp.txt", "K\xE4se,T,1,\r\n");
    WriteBytes(dir / "empty.txt", "");
    const captions::CaptionTable texts;
    TableGrid parts(TableKind::Pieces);
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "bom.txt", texts).Ok());
    EXPECT_EQ(parts.Cell(0, 1), "K\u00E4se");
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "cp.txt", texts).Ok());
    EXPECT_EQ(parts.Cell(0, 1), "K\u00E4se");
    // An empty file replaces the earlier contents with the header and one blank row.
    ASSERT_TRUE(ReadPartsTXTFile(parts, dir / "empty.txt", texts).Ok());
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_TRUE(parts.RowBlank(1));
}

TEST(PlainTextRead, UnreadableFileReportsAndKeepsRowCount)
{
    TempFolder dir;
    TableGrid sheets(TableKind::Stocks, 20);
    sheets.SetRow(3, {"old"});
    const captions::CaptionTable texts;
    // The message puts the file name in brackets before the caption text, and disableSave stays
    // false.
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
    TempFolder dir;
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(0, {"Name", "Stocks Type", "Length", "Quantity", "Price", "priority", "note"});
    sheets.SetRow(1, {" Bar A ", "Type 1", "6000", "10", "12.5", "0", "n"});
    // Without the header flag row 0 is skipped; the empty row 2 still writes seven commas, one per
    // column.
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
    TempFolder dir;
    TableGrid parts(TableKind::Pieces, 6);
    // Rows 2, 4 and 5 stay empty, and only the leading space of the length is lost, since the
    // writer trims.
    parts.SetRow(1, {"P1", "Alu", " 1 1/2", "4", "", "first"});
    parts.SetRow(3, {"P3", "", "200", "1", "2", ""});
    ASSERT_EQ(WritePartsTxtFile(parts, dir / "p.csv", false), "");
    TableGrid back(TableKind::Pieces);
    const captions::CaptionTable texts;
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
    // The cases show: empty text gives no records, but an empty line gives one empty field; a
    // doubled quote inside quotes is one quote; text after a closing quote is appended; a quote
    // that does not open a field, or one never closed, stays literal; quoted fields keep line
    // breaks and lone CRs; a final line ending adds no record.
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
        // A lone CR ends a line, as older spreadsheet programs write them.
        {"a\rb,c", {{"a"}, {"b", "c"}}},
        {"a,b\r\rc\r", {{"a", "b"}, {""}, {"c"}}},
        {"\"x\ry\",z\r", {{"x\ry", "z"}}},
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
    // Only cells holding a comma, quote, LF or CR are quoted, with inner quotes doubled; plain
    // cells are written as they stand.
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
    TempFolder dir;
    const captions::CaptionTable texts;
    for (const auto& c : cases) {
        EXPECT_EQ(CommaSeparatedField(c.cell), c.written) << c.cell;
        // The awkward cell goes in the price and note columns with a plain row after it, so a
        // broken quote would show as an extra line or a changed row 2.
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

// The separator is a comma unless the first line has none outside quotes; a file that reads
// with commas today reads exactly as before.
TEST(CommaSeparated, SeparatorDetection)
{
    struct Case
    {
        const char* text;
        char separator;
    };
    // Only the first line is examined and separators inside quotes do not count; a comma wins
    // unless its commas all sit inside numbers such as 6000,5 and a semicolon or tab is present.
    const Case cases[] = {
        {"", ','},
        {"a,b,c\r\n", ','},
        {"a;b,c\r\n", ','},         // a comma counts first
        {"S1;T;6000,5;3\r\n", ';'}, // unless every comma is a decimal comma
        {"S1;T;6000,5;3,x\r\n", ','},
        {"P\t1\t100,5\t2\r\n", '\t'},
        {"1,5,2\r\n", ','},
        {"a;b;c\r\nx,y\r\n", ';'}, // only the first line decides
        {"a\tb\tc\r\n", '\t'},
        {"\"a,b\";c\r\n", ';'},        // a comma inside quotes is no separator
        {"a\tb\t\"c;d\";e\r\n", '\t'}, // two tabs, one semicolon outside quotes
        {"a\tb\tc;d\r\n", '\t'},
        {"plain\r\n", ','},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectSeparator(c.text), c.separator) << c.text;
}

TEST(PlainTextRead, SemicolonsReadDecimalCommasInNumberColumnsOnly)
{
    TableGrid sheets(TableKind::Stocks);
    // The count returned is the number of lines read. With semicolons, Length and Price turn one
    // decimal comma into a point, while text columns keep theirs and the quantity stays untrimmed.
    EXPECT_EQ(FillTableFromText(sheets, "Bar 1,5;T;6000,5; 3 ;12,50;0;see 1,5;\r\nB;T;1.234,5;x;;;;\r\n"), 2);
    EXPECT_EQ(sheets.Row(1), (Row{"Bar 1,5", "T", "6000.5", " 3 ", "12.50", "0", "see 1,5"}));
    // Not a number with one decimal comma: left as it stands, for the totals check to name.
    EXPECT_EQ(sheets.Cell(StockColumn::Length, 2), "1.234,5");

    TableGrid pieces(TableKind::Pieces);
    EXPECT_EQ(FillTableFromText(pieces, "P\t1\t100,5\t2\r\n"), 1);
    EXPECT_EQ(pieces.Cell(PieceColumn::Length, 1), "100,5") << "a tab-separated file keeps its commas";

    std::vector<std::string> warnings;
    TableGrid nul(TableKind::Pieces);
    // The explicit length keeps the NUL bytes; they are removed from the cells and reported once,
    // counting affected rows and naming table row 1 as the first.
    FillTableFromText(nul, std::string("a\0b,T,1\r\nc,T,2\r\nd\0,T,3\r\n", 22), &warnings);
    EXPECT_EQ(nul.Cell(0, 1), "ab");
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"NUL characters were dropped from 2 rows, the first row 1"}));
}

TEST(PlainTextRead, WorkbookNamedAsTextIsRefused)
{
    TempFolder dir;
    const captions::CaptionTable texts;
    // Each file begins with a workbook signature instead of text; the read is refused with a
    // message naming the file, and the cell set beforehand stays.
    WriteBytes(dir / "zip.csv", std::string("PK\x03\x04rest", 8));
    WriteBytes(dir / "old.csv", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest", 12));
    for (const char* name : {"zip.csv", "old.csv"}) {
        TableGrid sheets(TableKind::Stocks);
        sheets.SetCell(0, 1, "kept");
        const PlainTextReadResult result = ReadSheetsTXTFile(sheets, dir / name, texts);
        EXPECT_NE(result.message.find(std::string(name) + " is a workbook"), std::string::npos)
            << result.message;
        EXPECT_EQ(sheets.Cell(0, 1), "kept");
    }
}

TEST(PlainTextWrite, UnwritableTarget)
{
    TempFolder dir;
    WriteBytes(dir / "f", "x");
    TableGrid parts(TableKind::Pieces, 2);
    // A path below a regular file fails, and the message names the full path.
    EXPECT_EQ(WritePartsTxtFile(parts, dir / "f" / "p.csv", false),
              "Unable to write to " + (dir / "f" / "p.csv").string());
}

} // namespace
} // namespace barvell::data
