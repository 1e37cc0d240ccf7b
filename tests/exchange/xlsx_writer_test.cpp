/*
 * Writes stock and piece tables to .xlsx files and checks them two ways. openpyxl, run by
 * RunPython in the test's temporary folder, lists each stored cell. ReadExcelFile and ImportCopy
 * read the file back into a table. The writers return an empty string on success and a message
 * otherwise, and a failed write must leave the target file as it was. The last test checks that
 * EscapeOoxmlText and DecodeOoxmlEscapes undo each other on text that looks like an OOXML escape.
 */
#include <gtest/gtest.h>

#include "captions/caption_table.h"
#include "exchange/excel_preview.h"
#include "exchange/import_mapping.h"
#include "exchange/table_import.h"
#include "exchange/xlsx_reader.h"
#include "exchange/xlsx_writer.h"
#include "exchange_test_support.h"

namespace barvell::exchange {
namespace {

using testing::MakeTable;
using testing::PieceTitles;
using testing::RunPython;
using testing::StockTitles;
using testing::TempFolder;

// Prints every non-empty cell as "sheet!A1|type|value" with openpyxl, in row order.
constexpr const char* DumpScript = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("sheets", ",".join(wb.sheetnames))
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print("%s!%s|%s|%s" % (ws.title, c.coordinate, c.data_type, c.value))
)";

// Each test gets its own temporary folder for output files and scripts, and a caption table that
// the reader and the import take their texts from.
class ExcelExport : public ::testing::Test
{
  protected:
    TempFolder dir;
    captions::CaptionTable texts;
};

TEST_F(ExcelExport, OpenpyxlReadsSheetNamePositionsAndStringCells)
{
    // Every cell is written as text (type s), even numbers and "=1+1", which stays a string and
    // not a formula. With titles, the header is sheet row 1 and data row 1 is row 2. The empty
    // data row becomes sheet row 3 with no cells, so the third row lands on row 4. Empty cells are
    // not stored (there is no B4), and surrounding spaces are kept.
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(),
                            {{"Bar A", "Steel", "6000", "10", "12.5", "0", "=1+1"},
                             {},
                             {" padded ", "", "12 3/8", "", "", "", "a,b"}});
    const auto file = dir / "stocks.xlsx";
    ASSERT_EQ(WriteSheetsExcelFile(sheets, file, true), "");
    EXPECT_EQ(RunPython(dir, DumpScript, {file.string()}),
              "sheets panels\n"
              "panels!A1|s|Name\npanels!B1|s|Stocks Type\npanels!C1|s|Length\npanels!D1|s|Quantity\n"
              "panels!E1|s|Price\npanels!F1|s|priority\npanels!G1|s|note\n"
              "panels!A2|s|Bar A\npanels!B2|s|Steel\npanels!C2|s|6000\npanels!D2|s|10\npanels!E2|s|12.5\n"
              "panels!F2|s|0\npanels!G2|s|=1+1\n"
              "panels!A4|s| padded \npanels!C4|s|12 3/8\npanels!G4|s|a,b\n");

    // Pieces go to a sheet named parts, and with false for titles the first data row is sheet row
    // 1.
    auto parts = MakeTable(data::TableKind::Pieces, PieceTitles(), {{"P1", "Steel", "450", "4", "6", "x"}});
    const auto partsFile = dir / "pieces.xlsx";
    ASSERT_EQ(WritePartsExcelFile(parts, partsFile, false), "");
    EXPECT_EQ(RunPython(dir, DumpScript, {partsFile.string()}),
              "sheets parts\nparts!A1|s|P1\nparts!B1|s|Steel\nparts!C1|s|450\nparts!D1|s|4\nparts!E1|s|6\n"
              "parts!F1|s|x\n");
}

TEST_F(ExcelExport, FiveHundredRowsFillSheetRowsOneToFiveHundredWithoutTitles)
{
    // SetCell takes the column first: column 0 of row 1 and column 6 of row 500. Without titles
    // they land on A1 and G500 and the sheet ends at row 500. With titles everything moves down
    // one, to A2 and G501, and A1 holds "Name".
    data::TableGrid sheets(data::TableKind::Stocks); // 501 rows: header + 500
    sheets.SetRow(0, StockTitles());
    sheets.SetCell(0, 1, "first");
    sheets.SetCell(6, 500, "last");
    const auto bare = dir / "bare.xlsx";
    const auto titled = dir / "titled.xlsx";
    ASSERT_EQ(WriteSheetsExcelFile(sheets, bare, false), "");
    ASSERT_EQ(WriteSheetsExcelFile(sheets, titled, true), "");
    const std::string script = R"(
import sys, openpyxl
for name in sys.argv[1:]:
    ws = openpyxl.load_workbook(name)["panels"]
    last = ws.max_row  # before the look-ups below, which add cells
    print(ws["A1"].value, ws["G500"].value, ws["A2"].value, ws["G501"].value, last)
)";
    EXPECT_EQ(RunPython(dir, script, {bare.string(), titled.string()}),
              "first last None None 500\nName None first last 501\n");
}

TEST_F(ExcelExport, RoundTripThroughTheImportGivesTheSameCells)
{
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(),
                            {{"Bar A", "Steel", "6000", "10", "12.5", "0", "=SUM(A1)"},
                             {"Bar B", "Alu", "4500", "3", "9", "1", "note, with comma"},
                             {"Bar C", "Ünïcode", "12 3/8", "1", "", "", "  kept  "}});
    const auto file = dir / "round.xlsx";
    ASSERT_EQ(WriteSheetsExcelFile(sheets, file, false), "");

    PreviewGrid preview;
    const auto read = ReadExcelFile(preview, file, 0, texts);
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(read.sheetNames, std::vector<std::string>{"panels"});

    // Item 0 of each list is the ignore caption, so picking item list+1 maps each column to the
    // title in the same position.
    ImportMapping mapping(texts.Text("Ignore Caption"), StockTitles());
    for (int list = 0; list < data::StockColumn::Count; ++list)
        mapping.Select(list, list + 1);
    data::TableGrid imported(data::TableKind::Stocks);
    imported.SetRow(0, StockTitles());
    data::TableTotals totals;
    ImportCopy(preview, mapping.FieldMap(), imported, totals, texts);
    ASSERT_EQ(imported.RowCount(), 4 + 1) << "three rows read, the preview's row count is 4";
    // The rows come back unchanged, including formula text, commas, non-ASCII letters and
    // surrounding spaces.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(imported.Row(row), sheets.Row(row)) << "row " << row;
    EXPECT_TRUE(imported.RowBlank(4));
}

TEST_F(ExcelExport, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(), {{"Bar", "", "1", "1", "", "", ""}});
    // The parent folder does not exist, so the write fails and no file may appear at that path.
    const auto missingFolder = dir / "no such folder" / "out.xlsx";
    const std::string error = WriteSheetsExcelFile(sheets, missingFolder, false);
    EXPECT_TRUE(error.starts_with("Unable to write to ")) << error;
    EXPECT_NE(error.find("out.xlsx"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    // A cell longer than a workbook cell can hold stops the export; the old file stays.
    const auto existing = dir / "existing.xlsx";
    testing::WriteBytes(existing, "old content");
    // Column 6 of data row 1 is cell G1 when there are no titles, so the message must name G1, and
    // the existing bytes must be untouched afterwards.
    sheets.SetCell(6, 1, std::string(40000, 'x'));
    const std::string tooLong = WriteSheetsExcelFile(sheets, existing, false);
    EXPECT_NE(tooLong.find("G1"), std::string::npos) << tooLong;
    EXPECT_EQ(testing::ReadBytes(existing), "old content");
}

} // namespace
} // namespace barvell::exchange

namespace barvell::exchange {
namespace {

// Text of the form _xHHHH_ with four hex digits reads as an escaped character in OOXML, so the
// writer escapes its leading underscore as _x005F_. "_x004G_" (G is not a hex digit) and "_x12_"
// (only two digits) stay as they are. In "__x0041__" only the underscore that starts the pattern
// is escaped.
TEST(OoxmlEscapes, LookalikesAreEscapedAndReadBack)
{
    struct Case
    {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"plain", "plain"},     {"_x0041_", "_x005F_x0041_"},     {"a_x00ff_b_x12_", "a_x005F_x00ff_b_x12_"},
        {"_x004G_", "_x004G_"}, {"__x0041__", "__x005F_x0041__"},
    };
    // Each case is checked both ways: the written form, and that decoding it gives the original
    // text back.
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeOoxmlText(c.text), c.written) << c.text;
        EXPECT_EQ(DecodeOoxmlEscapes(EscapeOoxmlText(c.text)), c.text) << c.text;
    }
}

} // namespace
} // namespace barvell::exchange
