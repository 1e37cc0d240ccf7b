#include "data/list_files.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace barvell::data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::vector<std::string>> DataRows(const TableGrid& grid)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row < grid.RowCount(); ++row)
        rows.push_back(grid.Row(row));
    return rows;
}

TEST(ListFileRoundTrip, StocksKeepNonEmptyRowsInOrderAndSkipRowsWithOnlyCost)
{
    TempFolder dir;
    TableGrid sheets(TableKind::Stocks);
    sheets.SetRow(1, {"Bar A", "Type 1", "6000", "10", "12.5", "0", ""});
    sheets.SetRow(3, {"", "", "", "", "7", "", "only cost"}); // skipped
    sheets.SetRow(4, {"", "", "", "3", "", "", ""});          // only Qty: written
    sheets.SetRow(6, {" Bar B ", "Type 1", "1 1/2", "x", "", "", "invalid texts stay"});
    ASSERT_EQ(SaveSheetsFile(sheets, dir / "t.stk", true), "");

    TableGrid loaded(TableKind::Stocks);
    loaded.m_UndoStack.push_back(UndoEntry{1, {"kept"}});
    bool best = false;
    EXPECT_EQ(ReadSheetsFile(loaded, dir / "t.stk", best), 3);
    EXPECT_TRUE(best);
    EXPECT_EQ(loaded.RowCount(), 5);
    EXPECT_EQ(DataRows(loaded), (std::vector<std::vector<std::string>>{
                                    {"Bar A", "Type 1", "6000", "10", "12.5", "0", ""},
                                    {"", "", "", "3", "", "", ""},
                                    {"Bar B", "Type 1", "1 1/2", "x", "", "", "invalid texts stay"},
                                    {"", "", "", "", "", "", ""},
                                }));
    EXPECT_EQ(loaded.m_UndoStack.size(), 1u) << "loading keeps the undo stack";
}

TEST(ListFileRoundTrip, PiecesSkipRowsWithOnlyQtyAndKeepRowsWithOnlyMaxQty)
{
    TempFolder dir;
    TableGrid parts(TableKind::Pieces);
    parts.SetRow(1, {"P1", "T", "500", "4", "6", "note"});
    parts.SetRow(2, {"", "", "", "9", "", ""}); // only Qty: skipped
    parts.SetRow(3, {"", "", "", "", "2", ""}); // only MaxQty: written
    parts.SetRow(500, {"last", "", "1", "1", "", "\"quoted\""});
    ASSERT_EQ(SavePartsFile(parts, dir / "t.dst"), "");
    TableGrid loaded(TableKind::Pieces, 3);
    EXPECT_EQ(ReadPartsFile(loaded, dir / "t.dst"), 3);
    EXPECT_EQ(DataRows(loaded), (std::vector<std::vector<std::string>>{
                                    {"P1", "T", "500", "4", "6", "note"},
                                    {"", "", "", "", "2", ""},
                                    {"last", "", "1", "1", "", "quoted"},
                                    {"", "", "", "", "", ""},
                                }));
}

TEST(ListFileFormat, WritesTheKeysInOrderWithCrLfAndReplacesOldSections)
{
    TempFolder dir;
    WriteBytes(dir / "a.stk", "; kept comment\r\n[SHEET1]\r\nLABEL=old\r\n[SHEET9]\r\nLABEL=gone\r\n");
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(1, {"Bar A", "Type 1", "6000", "10", "12.5", "", ""});
    ASSERT_EQ(SaveSheetsFile(sheets, dir / "a.stk", false), "");
    EXPECT_EQ(ReadBytes(dir / "a.stk"),
              "; kept comment\r\n[OPTIONS]\r\nISBESTDIMENSION=0\r\n[SHEET1]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\n"
              "LENGTH=6000\r\nQTY=10\r\nCOST=12.5\r\nPRIORITY=\r\nCOMMENT=\r\n");
    // The empty priority reloads as empty, a missing one as "0".
    TableGrid loaded(TableKind::Stocks);
    bool best = true;
    ReadSheetsFile(loaded, dir / "a.stk", best);
    EXPECT_FALSE(best);
    EXPECT_EQ(loaded.Cell(StockColumn::Priority, 1), "");
    WriteBytes(dir / "b.stk", "[sheet1]\r\nlabel=x\r\n");
    ReadSheetsFile(loaded, dir / "b.stk", best);
    EXPECT_EQ(loaded.Cell(StockColumn::Priority, 1), "0");
    EXPECT_EQ(loaded.Cell(StockColumn::Label, 1), "x");
}

TEST(ListFileLoad, StopsAtTheFirstMissingSection)
{
    TempFolder dir;
    WriteBytes(dir / "gap.stk",
               "[SHEET1]\r\nLABEL=one\r\n[SHEET2]\r\nLABEL=two\r\n[SHEET4]\r\nLABEL=four\r\n");
    TableGrid sheets(TableKind::Stocks);
    sheets.SetRow(7, {"old"});
    bool best = true;
    EXPECT_EQ(ReadSheetsFile(sheets, dir / "gap.stk", best), 2);
    EXPECT_FALSE(best);
    EXPECT_EQ(sheets.RowCount(), 4);
    EXPECT_EQ(sheets.Cell(0, 1), "one");
    EXPECT_EQ(sheets.Cell(0, 2), "two");
    EXPECT_TRUE(sheets.RowBlank(3));
}

TEST(ListFileLoad, MissingFileLeavesOneEmptyRow)
{
    TempFolder dir;
    TableGrid parts(TableKind::Pieces);
    parts.SetRow(1, {"old"});
    EXPECT_EQ(ReadPartsFile(parts, dir / "none.dst"), 0);
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_TRUE(parts.RowBlank(1));
}

TEST(ListFileLoad, ReadsFilesWrittenInUtf16AndInAnEightBitCodePage)
{
    TempFolder dir;
    const std::u16string units = u"[PART1]\r\nLABEL=Stra\u00DFe\r\nLENGTH=1 1/2\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char16_t u : units) {
        utf16 += static_cast<char>(u & 0xFF);
        utf16 += static_cast<char>(u >> 8);
    }
    WriteBytes(dir / "w.dst", utf16);
    WriteBytes(dir / "a.dst", "[PART1]\r\nLABEL=Stra\xDF"
                              "e\r\nCOMMENT=\x80 5\r\n");
    TableGrid parts(TableKind::Pieces);
    EXPECT_EQ(ReadPartsFile(parts, dir / "w.dst"), 1);
    EXPECT_EQ(parts.Cell(PieceColumn::Label, 1), "Stra\u00DFe");
    EXPECT_EQ(parts.Cell(PieceColumn::Length, 1), "1 1/2");
    EXPECT_EQ(ReadPartsFile(parts, dir / "a.dst"), 1);
    EXPECT_EQ(parts.Cell(PieceColumn::Label, 1), "Stra\u00DFe");
    EXPECT_EQ(parts.Cell(PieceColumn::Comment, 1), "\u20AC 5");
}

TEST(ListFileLoad, NeverReadsPastTenThousandRecords)
{
    TempFolder dir;
    std::string text;
    for (int n = 1; n <= MaxListRecords + 1; ++n)
        text += "[PART" + std::to_string(n) + "]\r\nLABEL=p" + std::to_string(n) + "\r\n";
    WriteBytes(dir / "big.dst", text);
    TableGrid parts(TableKind::Pieces);
    EXPECT_EQ(ReadPartsFile(parts, dir / "big.dst"), MaxListRecords);
    EXPECT_EQ(parts.RowCount(), MaxListRecords + 2);
    EXPECT_EQ(parts.Cell(0, MaxListRecords), "p10000");
}

TEST(ListFileSave, FailedWriteKeepsTheOldFile)
{
    TempFolder dir;
    const std::string old = "[SHEET1]\r\nLABEL=old\r\n";
    WriteBytes(dir / "old.stk", old);
    // A folder standing where the file goes: the write cannot replace it.
    std::filesystem::create_directory(dir / "taken.dst");
    TableGrid parts(TableKind::Pieces, 3);
    parts.SetRow(1, {"P"});
    EXPECT_EQ(SavePartsFile(parts, dir / "taken.dst"), "Unable to write to " + (dir / "taken.dst").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dst"));
    // A parent that is a file.
    TableGrid sheets(TableKind::Stocks, 3);
    sheets.SetRow(1, {"new"});
    const auto bad = dir / "old.stk" / "x.stk";
    EXPECT_EQ(SaveSheetsFile(sheets, bad, false), "Unable to write to " + bad.string());
    EXPECT_EQ(ReadBytes(dir / "old.stk"), old);
}

TEST(ListFileAppend, MergesByLabelTypeAndLengthElseFillsEmptyRows)
{
    TempFolder dir;
    WriteBytes(dir / "add.stk",
               "[SHEET1]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\nLENGTH=6000\r\nQTY=5\r\nCOST=99\r\n"
               "[SHEET2]\r\nLABEL=bar a\r\nTYPE=Type 1\r\nLENGTH=6000\r\nQTY=1\r\n"
               "[SHEET3]\r\nLABEL=Bar A\r\nTYPE=Type 1\r\nLENGTH=6000.0\r\nQTY=2\r\nWIDTH=9\r\n");
    TableGrid sheets(TableKind::Stocks, 5);
    sheets.SetRow(1, {" Bar A ", "Type 1", "6000 ", "10", "12.5", "0", "c"});
    sheets.SetRow(2, {"", "", "", "", "", "", "keeps nothing of its own"});
    sheets.SetRow(3, {"", "Other", "", "7", "", "", ""});
    ASSERT_EQ(AppendSheetsFile(sheets, dir / "add.stk"), "");
    EXPECT_EQ(sheets.RowCount(), 5);
    EXPECT_EQ(sheets.Row(1),
              (std::vector<std::string>{" Bar A ", "Type 1", "6000 ", "15", "12.5", "0", "c"}));
    EXPECT_EQ(sheets.Row(2), (std::vector<std::string>{"bar a", "Type 1", "6000", "1", "", "0", ""}));
    EXPECT_EQ(sheets.Row(3), (std::vector<std::string>{"Bar A", "Type 1", "6000.0", "2", "", "0", ""}));
}

TEST(ListFileAppend, FullTableGrowsByTen)
{
    TableGrid parts(TableKind::Pieces, 3);
    parts.SetRow(1, {"a", "", "1", "1", "1", ""});
    parts.SetRow(2, {"b", "", "2", "1", "1", ""});
    ASSERT_EQ(AppendToParttsGrid(parts, {"c", "T", "3", "2", "4", "n"}), "");
    EXPECT_EQ(parts.RowCount(), 13);
    EXPECT_EQ(parts.Row(3), (std::vector<std::string>{"c", "T", "3", "2", "4", "n"}));
    // Merging adds both the maximum and the wanted quantity.
    ASSERT_EQ(AppendToParttsGrid(parts, {"c", "T", "3", "1", "2", ""}), "");
    EXPECT_EQ(parts.Cell(PieceColumn::Qty, 3), "3");
    EXPECT_EQ(parts.Cell(PieceColumn::MaxQty, 3), "6");
    // A record without label is never merged.
    ASSERT_EQ(AppendToParttsGrid(parts, {"", "", "3", "1", "1", ""}), "");
    EXPECT_EQ(parts.Cell(PieceColumn::Length, 4), "3");
}

TEST(ListFileAppend, BadQuantityStopsWithTheConversionError)
{
    TempFolder dir;
    WriteBytes(dir / "add.dst", "[PART1]\r\nLABEL=new\r\nLENGTH=5\r\nQTY=1\r\n"
                                "[PART2]\r\nLABEL=p\r\nLENGTH=10\r\nQTY=2\r\nMAXQTY=\r\n"
                                "[PART3]\r\nLABEL=later\r\nLENGTH=7\r\nQTY=1\r\n");
    TableGrid parts(TableKind::Pieces, 6);
    parts.SetRow(1, {"p", "", "10", "3", "4", ""});
    EXPECT_EQ(AppendPartsFile(parts, dir / "add.dst"), "'''' is not a valid integer value");
    EXPECT_EQ(parts.Row(1), (std::vector<std::string>{"p", "", "10", "3", "4", ""})) << "no half merge";
    EXPECT_EQ(parts.Cell(0, 2), "new") << "records before the bad one stay";
    EXPECT_EQ(parts.Cell(0, 3), "");
    EXPECT_EQ(AppendPartsFile(parts, dir / "missing.dst"), "");
}

TEST(ListFileDialogs, FilterAndExtension)
{
    EXPECT_EQ(ListFileFilter("open a file", TableKind::Stocks), "open a file(*.stk)|*.stk");
    EXPECT_EQ(ListFileFilter("save as", TableKind::Pieces), "save as(*.dst)|*.dst");
}

} // namespace
} // namespace barvell::data
