/*
 * Each test writes bytes to list.csv in a temporary directory and reads them into the fixture's
 * PreviewGrid with ReadCSVFile_utf8, which returns an empty string on success and a message
 * otherwise. Cells are addressed as (column, row). One grid serves every read within a test, so a
 * later read sees the row count and cells an earlier one left.
 */
#include <gtest/gtest.h>

#include "exchange/csv_preview.h"
#include "exchange_test_support.h"

namespace barvell::exchange {
namespace {

using testing::TempDir;
using testing::WriteBytes;

class CsvPreview : public ::testing::Test
{
  protected:
    TempDir dir;
    PreviewGrid preview;

    std::string Read(const std::string& bytes)
    {
        const auto file = dir / "list.csv";
        WriteBytes(file, bytes);
        return ReadCSVFile_utf8(preview, file);
    }
};

TEST_F(CsvPreview, HeaderLineIsTheFirstRowAndFieldsStayUntrimmed)
{
    // The first line ends in CRLF and the others in LF. "Bar B,,4500" has only three fields, so
    // its column 3 stays blank.
    ASSERT_EQ(Read("\xEF\xBB\xBFLabel,Type,Length,Qty\r\n Bar A , Steel,6000,10\nBar B,,4500\n"), "");
    EXPECT_EQ(preview.Cell(0, 0), "Label") << "the byte-order mark is no part of the first field";
    EXPECT_EQ(preview.Cell(3, 0), "Qty");
    EXPECT_EQ(preview.Cell(0, 1), " Bar A ");
    EXPECT_EQ(preview.Cell(1, 1), " Steel");
    EXPECT_EQ(preview.Cell(1, 2), "");
    EXPECT_EQ(preview.Cell(2, 2), "4500");
    EXPECT_EQ(preview.Cell(3, 2), "");
    EXPECT_EQ(preview.RowCount(), PreviewGrid::InitialRowCount) << "the row count is never reduced";
}

TEST_F(CsvPreview, FieldsBeyondTheEleventhAreDroppedAndTrailingCommaEndsTheLine)
{
    // Thirteen fields give columns 0 to 10 only.
    ASSERT_EQ(Read("1,2,3,4,5,6,7,8,9,10,11,12,13\na,b,\n"), "");
    EXPECT_EQ(preview.Cell(10, 0), "11");
    EXPECT_EQ(preview.Cell(0, 1), "a");
    EXPECT_EQ(preview.Cell(1, 1), "b");
    EXPECT_EQ(preview.Cell(2, 1), "");
}

TEST_F(CsvPreview, QuotedFieldsReadAsTheTableExportWritesThem)
{
    // Inside quotes, a comma, a doubled quote and a newline are all kept as text; the line after
    // the closing row is row 1.
    ASSERT_EQ(Read("\"Bar, long\",\"say \"\"hi\"\"\",\"two\nlines\",6000\nnext,row\n"), "");
    EXPECT_EQ(preview.Cell(0, 0), "Bar, long");
    EXPECT_EQ(preview.Cell(1, 0), "say \"hi\"");
    EXPECT_EQ(preview.Cell(2, 0), "two\nlines");
    EXPECT_EQ(preview.Cell(3, 0), "6000");
    EXPECT_EQ(preview.Cell(0, 1), "next");
}

TEST_F(CsvPreview, Windows1252TextIsDecoded)
{
    // These bytes are not valid UTF-8, so they are read as Windows-1252 and stored as UTF-8.
    ASSERT_EQ(Read("Tr\xE4ger,\x80 5,L\xE4nge\r\n"), "");
    EXPECT_EQ(preview.Cell(0, 0), "Tr\u00e4ger");
    EXPECT_EQ(preview.Cell(1, 0), "\u20ac 5");
}

TEST_F(CsvPreview, GrowsByTenRowsAndBlanksOldCells)
{
    // A cell the file does not reach shows whether old contents are blanked.
    preview.SetCell(5, 499, "old");
    std::string text;
    for (int i = 0; i < 503; ++i)
        text += "row " + std::to_string(i) + "\n";
    ASSERT_EQ(Read(text), "");
    // The 503 lines need rows 0 to 502, and the count becomes 510.
    EXPECT_EQ(preview.RowCount(), 510);
    EXPECT_EQ(preview.Cell(0, 502), "row 502");
    EXPECT_EQ(preview.Cell(5, 499), "");

    // A shorter file afterwards keeps the row count and blanks what the longer one left.
    ASSERT_EQ(Read("only\n"), "");
    EXPECT_EQ(preview.RowCount(), 510);
    EXPECT_EQ(preview.Cell(0, 1), "");
}

TEST_F(CsvPreview, UnreadableFileLeavesThePreviewAlone)
{
    preview.SetCell(0, 0, "kept");
    // Both a missing path and a directory give an error and leave the cells untouched.
    const std::string error = ReadCSVFile_utf8(preview, dir / "missing.csv");
    EXPECT_NE(error.find("missing.csv"), std::string::npos) << error;
    EXPECT_EQ(preview.Cell(0, 0), "kept");
    EXPECT_NE(ReadCSVFile_utf8(preview, dir.Path()), "");
    EXPECT_EQ(preview.Cell(0, 0), "kept");
}

} // namespace
} // namespace barvell::exchange
