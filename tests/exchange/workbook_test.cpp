/*
 * Tests workbook reading at two levels. First, the helpers: the text a number cell shows, cell
 * references, and escape decoding. Then whole files: xlsx written by openpyxl and by hand, ods and
 * xls fixtures, and files that cannot be read. ReadExcelFile fills a PreviewGrid from the sheet
 * chosen by index and returns the sheet names and warnings. OpenWorkbook and ReadSheet return raw
 * SheetCells, which FillPreviewFromSheet cuts off at a long blank run or at the row limit. A
 * failed read must leave the preview as it was and end its message with "]need EXCEL".
 */
#include <gtest/gtest.h>

#include "captions/caption_table.h"
#include "exchange/excel_preview.h"
#include "exchange/workbook.h"
#include "exchange/xlsx_reader.h"
#include "exchange_test_support.h"

namespace barvell::exchange {
namespace {

using testing::RunPython;
using testing::TempFolder;
using testing::WriteBytes;

// Collects the first cols cells of one preview row so a whole row can be compared in a single
// expectation.
std::vector<std::string> RowTexts(const PreviewGrid& preview, int row, int cols = 4)
{
    std::vector<std::string> texts;
    for (int c = 0; c < cols; ++c)
        texts.push_back(preview.Cell(c, row));
    return texts;
}

// --- numbers as a spreadsheet shows them ---

struct NumberCase
{
    double value;
    const char* text;
};

class NumberCellTextTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberCellTextTest, ShowsTheGeneralFormat)
{
    // From the cases: integers show no decimal point, and 123456789012345 still shows in full.
    // 1e20 and 0.000012 switch to exponent form with a sign and two exponent digits. Negative zero
    // shows as "0".
    EXPECT_EQ(NumberCellText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberCellTextTest,
                         ::testing::Values(NumberCase{6000, "6000"}, NumberCase{12.5, "12.5"},
                                           // binary noise below 15 digits is not shown
                                           NumberCase{0.1 + 0.2, "0.3"}, NumberCase{-3, "-3"},
                                           NumberCase{0.0, "0"}, NumberCase{-0.0, "0"},
                                           NumberCase{1234567.125, "1234567.125"},
                                           NumberCase{123456789012345.0, "123456789012345"},
                                           NumberCase{1e20, "1E+20"}, NumberCase{0.000012, "1.2E-05"}));

TEST(NumberCellText, TextThatIsNoNumberStaysAsItIs)
{
    // Text that parses completely as a number is reformatted, so "1.25E+3" becomes "1250". Text
    // with anything left over, such as "12x", comes back unchanged, and so does empty text.
    EXPECT_EQ(NumberCellText(std::string_view("6000.0")), "6000");
    EXPECT_EQ(NumberCellText(std::string_view("1.25E+3")), "1250");
    EXPECT_EQ(NumberCellText(std::string_view("abc")), "abc");
    EXPECT_EQ(NumberCellText(std::string_view("")), "");
    EXPECT_EQ(NumberCellText(std::string_view("12x")), "12x");
}

TEST(CellReference, ParsesColumnsAndRows)
{
    // Columns come out 0-based and rows as written. So A is 0, K is 10, and AA is 26 (right after
    // Z at 25), while "$" markers are skipped.
    int col = -1, row = -1;
    ASSERT_TRUE(ParseCellReference("A1", col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 1);
    ASSERT_TRUE(ParseCellReference("K10000", col, row));
    EXPECT_EQ(col, 10);
    EXPECT_EQ(row, 10000);
    ASSERT_TRUE(ParseCellReference("AA3", col, row));
    EXPECT_EQ(col, 26);
    ASSERT_TRUE(ParseCellReference("$B$7", col, row));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 7);
    // The rejected cases: no letters, no digits, row 0, letters after the row, too many column
    // letters, and a row number too large.
    for (const char* bad : {"", "A", "12", "A0", "A1B", "ZZZZZ1", "A99999999"})
        EXPECT_FALSE(ParseCellReference(bad, col, row)) << bad;
}

TEST(OoxmlEscapes, DecodeCharactersAndKeepOtherUnderscores)
{
    // Each _xHHHH_ group is replaced by its character. An encoded underscore (_x005F_) protects
    // what follows, so the second case yields the literal "_x0041_". Underscores outside such
    // groups stay, and the last case is kept as written.
    EXPECT_EQ(DecodeOoxmlEscapes("a_x000D__x000A_b"), "a\r\nb");
    EXPECT_EQ(DecodeOoxmlEscapes("_x005F_x0041_"), "_x0041_");
    EXPECT_EQ(DecodeOoxmlEscapes("snake_case_x"), "snake_case_x");
    EXPECT_EQ(DecodeOoxmlEscapes("_xD800_"), "_xD800_");
}

// --- workbooks written by an independent program ---

class WorkbookFiles : public ::testing::Test
{
  protected:
    TempFolder dir;
    captions::CaptionTable texts;
};

TEST_F(WorkbookFiles, ReadsAnOpenpyxlWorkbookWithNumbersStringsBooleansAndGaps)
{
    const auto file = dir / "cutlist.xlsx";
    // The script saves to its first argument. The sheet has a None gap, a boolean, cells far to
    // the right in G3 and L3, an "=" text forced to string type, non-ASCII text and a float sum. A
    // second sheet has one cell and a third is empty.
    RunPython(dir, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Bars"
ws.append(["Label", "Type", "Length", "Qty", "Cost"])
ws.append(["Bar A", "Steel", 6000, 10, 12.5])
ws.append(["Bar B", None, 4500.25, 3, True])
ws["G3"] = " spaced "
ws["L3"] = "twelfth column"
ws["A5"] = "=not a formula"
ws["A5"].data_type = "s"
ws["B5"] = "Ünïcode ø"
ws["C5"] = 0.1 + 0.2
wb.create_sheet("Second")["A1"] = "other"
wb.create_sheet("Third")
wb.save(sys.argv[1])
)",
              {file.string()});

    PreviewGrid preview;
    const auto result = ReadExcelFile(preview, file, 0, texts);
    ASSERT_TRUE(result.Ok()) << result.message;
    EXPECT_EQ(result.sheetNames, (std::vector<std::string>{"Bars", "Second", "Third"}));
    EXPECT_EQ(result.sheetIndex, 0);
    EXPECT_EQ(RowTexts(preview, 0, 5), (std::vector<std::string>{"Label", "Type", "Length", "Qty", "Cost"}));
    // Whole numbers lose their decimal part; 12.5 keeps it.
    EXPECT_EQ(RowTexts(preview, 1, 5), (std::vector<std::string>{"Bar A", "Steel", "6000", "10", "12.5"}));
    // A None cell reads as empty text, and True reads as "TRUE".
    EXPECT_EQ(RowTexts(preview, 2, 5), (std::vector<std::string>{"Bar B", "", "4500.25", "3", "TRUE"}));
    EXPECT_EQ(preview.Cell(6, 2), " spaced ");
    EXPECT_EQ(preview.Cell(10, 2), "") << "only eleven columns are read";
    // Sheet row 4 is blank and stays in place, so row 5 still lands at index 4.
    EXPECT_EQ(RowTexts(preview, 3), (std::vector<std::string>{"", "", "", ""}));
    // The "=" text stays text, and 0.1 + 0.2 shows as "0.3".
    EXPECT_EQ(RowTexts(preview, 4, 3), (std::vector<std::string>{"=not a formula", "Ünïcode ø", "0.3"}));
    // Every row down to the last non-blank one, at its sheet row; one blank row below.
    EXPECT_EQ(preview.RowCount(), 6);

    // The same preview is reused: reading sheet 1 replaces what sheet 0 left. One row plus one
    // blank row gives 2.
    const auto second = ReadExcelFile(preview, file, 1, texts);
    ASSERT_TRUE(second.Ok()) << second.message;
    EXPECT_EQ(second.sheetIndex, 1);
    EXPECT_EQ(preview.Cell(0, 0), "other");
    EXPECT_EQ(preview.RowCount(), 2);

    // An empty sheet still gives one blank row.
    const auto empty = ReadExcelFile(preview, file, 2, texts);
    ASSERT_TRUE(empty.Ok()) << empty.message;
    EXPECT_EQ(preview.RowCount(), 1);
    EXPECT_EQ(preview.Cell(0, 0), "");
}

TEST_F(WorkbookFiles, StopsAfterMoreThanTwentyBlankRows)
{
    const auto file = dir / "gaps.xlsx";
    RunPython(dir, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
for r in (1, 2, 3):
    ws.cell(row=r, column=1, value="top %d" % r)
# 20 blank rows (4..23) do not end the data
ws.cell(row=24, column=2, value="after twenty")
# 25 blank rows (25..49) end it
ws.cell(row=50, column=1, value="below the gap")
ws.cell(row=51, column=1, value="below the gap too")
wb.save(sys.argv[1])
)",
              {file.string()});

    PreviewGrid preview;
    const auto result = ReadExcelFile(preview, file, 0, texts);
    ASSERT_TRUE(result.Ok()) << result.message;
    // Every row down to the last one above the run of more than 20 blank rows, at its sheet row;
    // the rows below the run are named.
    ASSERT_EQ(preview.RowCount(), 25);
    EXPECT_EQ(preview.Cell(0, 0), "top 1");
    EXPECT_EQ(preview.Cell(0, 2), "top 3");
    EXPECT_EQ(preview.Cell(0, 3), "");
    EXPECT_EQ(preview.Cell(1, 23), "after twenty");
    ASSERT_EQ(result.warnings.size(), 1u);
    // The count covers sheet rows 50 and 51. The row named is 25, where the run of blank rows
    // starts.
    EXPECT_NE(
        result.warnings[0].find("2 rows are not read: they lie below more than 20 blank rows (from sheet "
                                "row 25)"),
        std::string::npos)
        << result.warnings[0];
    // Neither row below the gap may appear anywhere in the preview.
    for (int r = 0; r < preview.RowCount(); ++r)
        for (int c = 0; c < PreviewGrid::ColCount; ++c)
            EXPECT_NE(preview.Cell(c, r), "below the gap") << "row " << r;
}

TEST(FillPreviewFromSheet, BlankRunAndRowLimits)
{
    // Builds a row whose only text is in column 3.
    auto rowWith = [](std::string text) {
        PreviewGrid::Row row{};
        row[3] = std::move(text);
        return row;
    };
    // Exactly 21 blank rows end the reading; a row of blanks only counts as blank.
    SheetCells cells;
    cells.rows.push_back(rowWith("a"));
    for (int i = 0; i < 20; ++i)
        cells.rows.push_back(rowWith(i == 5 ? " \t " : ""));
    cells.rows.push_back(rowWith("b")); // after 20 blank rows: still read
    for (int i = 0; i < 21; ++i)
        cells.rows.push_back({});
    cells.rows.push_back(rowWith("c")); // after 21 blank rows: not read
    PreviewGrid preview;
    std::vector<std::string> warnings;
    FillPreviewFromSheet(preview, cells, &warnings);
    EXPECT_EQ(preview.RowCount(), 23);
    EXPECT_EQ(preview.Cell(3, 0), "a");
    EXPECT_EQ(preview.Cell(3, 1), "");
    EXPECT_EQ(preview.Cell(3, 21), "b");
    EXPECT_EQ(warnings, (std::vector<std::string>{"1 row is not read: it lies below more than 20 blank rows "
                                                  "(from sheet row 23), which end the data"}));

    // Never beyond sheet row 10000.
    SheetCells full;
    // Each row holds its own 1-based number, so the last kept cell must read MaxSheetRows.
    for (int i = 0; i < MaxSheetRows + 5; ++i)
        full.rows.push_back(rowWith(std::to_string(i + 1)));
    // The warning adds the 5 surplus rows to these 7 counted beyond the limit, which gives 12.
    full.rowsBeyondLimit = 7;
    warnings.clear();
    FillPreviewFromSheet(preview, full, &warnings);
    EXPECT_EQ(preview.RowCount(), MaxSheetRows + 1);
    EXPECT_EQ(warnings, (std::vector<std::string>{"12 rows are not read: they lie below sheet row 10000 (at "
                                                  "most 10000 rows are read)"}));
    EXPECT_EQ(preview.Cell(3, MaxSheetRows - 1), std::to_string(MaxSheetRows));
    EXPECT_EQ(preview.Cell(3, MaxSheetRows), "");
}

// A package written field by field, to reach what common writers leave out: inline and rich
// strings, prefixed element names, cells and rows without references, escapes, chart sheets.
TEST_F(WorkbookFiles, ReadsHandWrittenPackageVariants)
{
    // A package built by hand. The workbook part sits at book/main.xml with "x:" prefixes, and a
    // chart sheet is listed before the data sheet. The worksheet target is an absolute path, and
    // the shared strings target is relative.
    const auto file = dir / "variants.xlsm";
    RunPython(dir, R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
z.writestr("[Content_Types].xml", "<Types xmlns='http://schemas.openxmlformats.org/package/2006/content-types'/>")
z.writestr("_rels/.rels", """<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="book/main.xml"/>
</Relationships>""")
z.writestr("book/main.xml", """<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets><x:sheet name="Chart" sheetId="3" r:id="rId3"/><x:sheet name="Data" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>""")
z.writestr("book/_rels/main.xml.rels", """<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/book/sheets/one.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="charts/c.xml"/>
</Relationships>""")
z.writestr("book/strings.xml", """<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>plain</t></si>
<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space="preserve">ch </t></r><rPh><t>phonetic</t></rPh></si>
<si><t xml:space="preserve"> </t></si>
<si><t>line_x000D__x000A_break</t></si>
</sst>""")
z.writestr("book/sheets/one.xml", """<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:sheetData>
<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c><x:c t="s"><x:v>2</x:v></x:c></x:row>
<x:row r="3"><x:c r="B3" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c><x:c><x:v>7.50</x:v></x:c>
<x:c t="b"><x:v>0</x:v></x:c><x:c t="e"><x:v>#DIV/0!</x:v></x:c><x:c t="str"><x:f>A1</x:f><x:v>plain</x:v></x:c></x:row>
<x:row><x:c r="K4" t="s"><x:v>3</x:v></x:c><x:c r="L4"><x:v>99</x:v></x:c></x:row>
</x:sheetData></x:worksheet>""")
z.close()
)",
              {file.string()});

    const auto workbook = OpenWorkbook(file);
    // The chart sheet is left out, so index 0 is "Data".
    EXPECT_EQ(workbook->SheetNames(), std::vector<std::string>{"Data"}) << "a chart sheet is no worksheet";
    const SheetCells cells = workbook->ReadSheet(0);
    // The first row has no r and becomes sheet row 1, then r="3", then a row without r that
    // follows as row 4. So rows[1] is the blank sheet row 2.
    ASSERT_EQ(cells.rows.size(), 4u);
    EXPECT_EQ(cells.rows[0][0], "plain");
    // The runs "ri" and "ch " are joined, and the phonetic text is left out.
    EXPECT_EQ(cells.rows[0][1], "rich ");
    EXPECT_EQ(cells.rows[0][2], " ");
    EXPECT_EQ(cells.rows[1][0], "");
    // B3 sets column 1. The cells after it have no reference and take columns 2 to 5 in turn.
    EXPECT_EQ(cells.rows[2][1], "inline");
    // The number text "7.50" is shown in the general format as "7.5".
    EXPECT_EQ(cells.rows[2][2], "7.5");
    // A boolean 0 reads "FALSE", an error cell keeps its text, and a formula cell gives its stored
    // value rather than the formula.
    EXPECT_EQ(cells.rows[2][3], "FALSE");
    EXPECT_EQ(cells.rows[2][4], "#DIV/0!");
    EXPECT_EQ(cells.rows[2][5], "plain");
    // K4 is column 10, and its shared string has its escapes decoded.
    EXPECT_EQ(cells.rows[3][10], "line\r\nbreak");
    // Only one worksheet exists, so index 1 throws.
    EXPECT_THROW(workbook->ReadSheet(1), std::out_of_range);
}

TEST_F(WorkbookFiles, ReadsOpenDocumentAndBinaryFixtures)
{
    // Both saved by LibreOffice Calc from the same sheets: "Stock" with a header, numbers, a
    // text with blanks at its ends, a blank row and a repeated cell, then "Empty".
    for (const char* name : {"libreoffice.ods", "libreoffice.xls"}) {
        SCOPED_TRACE(name);
        PreviewGrid preview;
        // BARVELL_TEST_DATA is the folder holding the saved fixtures.
        const auto result = ReadExcelFile(preview, std::filesystem::path(BARVELL_TEST_DATA) / name, 0, texts);
        ASSERT_TRUE(result.Ok()) << result.message;
        EXPECT_EQ(result.sheetNames, (std::vector<std::string>{"Stock", "Empty"}));
        EXPECT_EQ(RowTexts(preview, 0, 5),
                  (std::vector<std::string>{"Label", "Type", "Length", "Qty", "Cost"}));
        EXPECT_EQ(RowTexts(preview, 1, 5),
                  (std::vector<std::string>{"Bar A", "Steel", "6000", "10", "12.5"}));
        EXPECT_EQ(RowTexts(preview, 2, 5), (std::vector<std::string>{"Bar B", "Alu", "4500.25", "3", "0.1"}));
        EXPECT_EQ(RowTexts(preview, 3, 5), (std::vector<std::string>{"", "", "", "", ""}));
        EXPECT_EQ(RowTexts(preview, 4, 5),
                  (std::vector<std::string>{"Bar C", "same", "same", "-2", " padded "}));
        // Column 10 (K) is read too, which the other expectations do not reach.
        EXPECT_EQ(preview.Cell(10, 4), "K5");
        // Down to the last non-blank row, one blank row below (as for sheets without blank rows).
        EXPECT_EQ(preview.RowCount(), 6);

        const auto empty = ReadExcelFile(preview, std::filesystem::path(BARVELL_TEST_DATA) / name, 1, texts);
        ASSERT_TRUE(empty.Ok()) << empty.message;
        EXPECT_EQ(preview.RowCount(), 1);
    }
}

// --- files that are no readable workbook ---

struct BadFileCase
{
    // The file name, its bytes, and a text that the failure message must contain.
    const char* name;
    std::string bytes;
    const char* reason;
};

class UnreadableWorkbook : public ::testing::TestWithParam<BadFileCase>
{
};

TEST_P(UnreadableWorkbook, NeedExcelWithTheReasonAndNothingChanges)
{
    TempFolder dir;
    captions::CaptionTable texts;
    const auto file = dir / GetParam().name;
    WriteBytes(file, GetParam().bytes);

    // A 7-row preview with one cell set, so the test can show that a failed read leaves it
    // untouched.
    PreviewGrid preview(7);
    preview.SetCell(2, 3, "kept");
    const auto result = ReadExcelFile(preview, file, 0, texts);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
    // The message must start with "[" and end with "]need EXCEL", with the reason inside.
    EXPECT_EQ(result.message.front(), '[');
    EXPECT_TRUE(result.message.ends_with("]need EXCEL")) << result.message;
    EXPECT_TRUE(result.sheetNames.empty());
    EXPECT_EQ(preview.RowCount(), 7);
    EXPECT_EQ(preview.Cell(2, 3), "kept");
}

std::string CompoundFileWith(std::string_view utf16Name)
{
    // Fixed leading bytes, zeros up to offset 1024, then the name written as each character
    // followed by a zero byte, padded with zeros to 2048 bytes.
    std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.resize(1024, '\0');
    for (char c : utf16Name) {
        bytes += c;
        bytes += '\0';
    }
    bytes.resize(2048, '\0');
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableWorkbook,
    ::testing::Values(BadFileCase{"text.xlsx", "Label,Type,Length\nBar,Steel,6000\n", "not a workbook"},
                      BadFileCase{"empty.xlsx", "", "empty"},
                      BadFileCase{"emptyzip.xlsx", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
                                  "empty zip"},
                      BadFileCase{"truncated.xlsx", std::string("PK\x03\x04", 4) + "garbage", "damaged"},
                      BadFileCase{"encrypted.xlsx", CompoundFileWith("EncryptedPackage"), "encrypted"},
                      BadFileCase{"broken.xls", CompoundFileWith("Workbook"), "workbook"}),
    [](const auto& info) {
        // Names each instance by the part of its file name before the first dot, for example
        // "emptyzip".
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(WorkbookFiles, ZipWithoutWorkbookAndMissingFileAndBadSheetIndex)
{
    const auto zip = dir / "notes.zip";
    const auto noSheets = dir / "nosheets.xlsx";
    const auto badXml = dir / "badxml.xlsx";
    // Three zips: one with no workbook part, one whose workbook lists no sheets, and one whose
    // workbook XML is cut off.
    RunPython(dir, R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("readme.txt", "hello")
with zipfile.ZipFile(sys.argv[2], "w") as z:
    z.writestr("xl/workbook.xml", "<workbook><sheets/></workbook>")
with zipfile.ZipFile(sys.argv[3], "w") as z:
    z.writestr("xl/workbook.xml", "<workbook><sheets><sheet name='a' r:id='rId1'")
)",
              {zip.string(), noSheets.string(), badXml.string()});

    PreviewGrid preview;
    EXPECT_NE(ReadExcelFile(preview, zip, 0, texts).message.find("not a workbook"), std::string::npos);
    EXPECT_NE(ReadExcelFile(preview, noSheets, 0, texts).message.find("no worksheet"), std::string::npos);
    // A parse failure names the part that failed.
    EXPECT_NE(ReadExcelFile(preview, badXml, 0, texts).message.find("xl/workbook.xml"), std::string::npos);
    const auto missing = ReadExcelFile(preview, dir / "missing.xlsx", 0, texts);
    EXPECT_NE(missing.message.find("does not exist"), std::string::npos) << missing.message;
    // Passing the folder itself must be refused as a folder.
    EXPECT_NE(ReadExcelFile(preview, dir.Path(), 0, texts).message.find("folder"), std::string::npos);

    const auto real = dir / "real.xlsx";
    RunPython(dir, "import sys, openpyxl\nopenpyxl.Workbook().save(sys.argv[1])\n", {real.string()});
    // A new openpyxl workbook has one sheet, so index 3 fails. The message counts sheets from 1,
    // hence "number 4".
    const auto outside = ReadExcelFile(preview, real, 3, texts);
    EXPECT_NE(outside.message.find("no worksheet number 4"), std::string::npos) << outside.message;
}

} // namespace
} // namespace barvell::exchange
