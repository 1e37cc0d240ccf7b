/*
 * Tests how a preview grid is imported into a stocks or pieces table. Copy replaces the rows,
 * while append merges rows that match on label, type and length. It also tests the ImportMapping
 * lists, their storage in a profile file, and the checks that report clashing titles or mapping
 * values. The fixture reads CSV text into its preview through ReadCSVFile_utf8. Map then builds
 * the field map that ImportCopy and ImportAppend consume: one entry per preview column, holding
 * the chosen table title or the ignore text. Totals are passed in so each import can be checked
 * for whether it recomputes them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "captions/caption_table.h"
#include "data/list_files.h"
#include "exchange/csv_preview.h"
#include "exchange/import_mapping.h"
#include "exchange/table_import.h"
#include "exchange_test_support.h"

namespace barvell::exchange {
namespace {

using testing::MakeTable;
using testing::PieceTitles;
using testing::StockTitles;
using testing::TempFolder;
using testing::WriteBytes;

// Each test gets a fresh temporary folder, caption texts (the source of the ignore text), totals
// that the imports may update, and the preview that ReadCsv fills.
class TableImport : public ::testing::Test
{
  protected:
    TempFolder dir;
    captions::CaptionTable texts;
    data::TableTotals totals;
    PreviewGrid preview;

    void ReadCsv(const std::string& text)
    {
        // Each call rewrites the same import.csv and reads it back into the fixture's preview.
        const auto file = dir / "import.csv";
        WriteBytes(file, text);
        ASSERT_EQ(ReadCSVFile_utf8(preview, file), "");
    }

    // Lists 0..n-1 set to the table columns given (-1: not imported), the rest not imported.
    std::vector<std::string> Map(const std::vector<std::string>& titles, const std::vector<int>& columns)
    {
        // List entry 0 is the ignore text and entry c+1 is table column c, so the value passed is
        // columns[i] + 1. For example, table column 2 selects entry 3, "Length", and -1 selects
        // entry 0, which means not imported.
        ImportMapping mapping(texts.Text("Ignore Caption"), titles);
        for (size_t i = 0; i < columns.size(); ++i)
            mapping.Select(static_cast<int>(i), columns[i] + 1);
        return mapping.FieldMap();
    }
};

TEST_F(TableImport, CopyOfThreeMappedColumnsLeavesTheOthersBlank)
{
    // The CSV header line gets no special treatment: it is imported as an ordinary data row.
    ReadCsv("Label,Length,Qty\nBar A,6000,10\nBar B,4500,3\n");
    // The old data row must be gone after the copy; the header row 0 must remain.
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(), {{"old", "T", "1", "1", "5", "2", "c"}});
    ImportCopy(
        preview,
        Map(StockTitles(), {data::StockColumn::Label, data::StockColumn::Length, data::StockColumn::Qty}),
        sheets, totals, texts);

    // The copy resizes the table to the preview's row count plus the header row.
    ASSERT_EQ(sheets.RowCount(), PreviewGrid::InitialRowCount + 1);
    EXPECT_EQ(sheets.Row(1), (std::vector<std::string>{"Label", "", "Length", "Qty", "", "", ""}))
        << "a header line is imported as the first row";
    EXPECT_EQ(sheets.Row(2), (std::vector<std::string>{"Bar A", "", "6000", "10", "", "", ""}));
    EXPECT_EQ(sheets.Row(3), (std::vector<std::string>{"Bar B", "", "4500", "3", "", "", ""}));
    EXPECT_TRUE(sheets.RowBlank(4));
    EXPECT_EQ(sheets.Row(0), StockTitles()) << "the header row stays";
    // Delete All Records refreshed the totals of the blank table; the copy does not.
    EXPECT_EQ(totals.quantity, "0");
}

TEST_F(TableImport, CopyFollowsTheMappingNotTheColumnOrderAndShrinksTheTable)
{
    // The preview gets three rows with only the first filled. Its eleven cells cover every list of
    // the field map.
    preview.SetRowCount(3);
    preview.SetRowCells(0, {"6000", "skip", "Bar", "", "", "", "", "", "", "", "note"});
    // The 600-row table with a cell far down checks that the copy shrinks the table rather than
    // only overwriting its top rows.
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(), {}, 600);
    sheets.SetCell(0, 550, "far below");
    ImportCopy(preview,
               Map(StockTitles(), {data::StockColumn::Length, -1, data::StockColumn::Label, -1, -1, -1, -1,
                                   -1, -1, -1, data::StockColumn::Comment}),
               sheets, totals, texts);
    // 4 rows: the three preview rows plus header row 0, so row 550 is dropped.
    EXPECT_EQ(sheets.RowCount(), 4);
    EXPECT_EQ(sheets.Row(1), (std::vector<std::string>{"Bar", "", "6000", "", "", "", "note"}));
    // The list file name keeps the whole imported name, extension included, and adds ".stk" for
    // stocks or ".dst" for pieces.
    EXPECT_EQ(ImportedListFileName("/home/me/bars.csv", data::TableKind::Stocks), "/home/me/bars.csv.stk");
    EXPECT_EQ(ImportedListFileName("/home/me/cuts.xlsx", data::TableKind::Pieces), "/home/me/cuts.xlsx.dst");
}

TEST_F(TableImport, AppendAddsQuantitiesOfTheSameLabelTypeAndLength)
{
    // There is no header line here, and the four CSV columns map straight onto table columns 0 to
    // 3.
    ReadCsv("Bar A,Steel,6000,10\nBar B,Steel,4500,2\n");
    auto sheets = MakeTable(data::TableKind::Stocks, StockTitles(),
                            {{"Bar A", "Steel", "6000", "5", "12", "1", "mine"},
                             {"bar a", "Steel", "6000", "1", "", "", ""},
                             {"Other", "Alu", "3000", "7", "", "", ""}});
    const data::Outcome outcome =
        ImportAppend(preview, Map(StockTitles(), {0, 1, 2, 3}), sheets, totals, texts, false);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;

    // The imported row keeps its cells and takes the sum of both quantities; the totals check
    // that follows the merge fills empty costs with "0".
    EXPECT_EQ(sheets.Row(1), (std::vector<std::string>{"Bar A", "Steel", "6000", "15", "0", "", ""}));
    EXPECT_EQ(sheets.Row(2), (std::vector<std::string>{"Bar B", "Steel", "4500", "2", "0", "", ""}));
    EXPECT_EQ(sheets.Row(3), (std::vector<std::string>{"bar a", "Steel", "6000", "1", "0", "", ""}))
        << "labels compare with case";
    EXPECT_EQ(sheets.Row(4), (std::vector<std::string>{"Other", "Alu", "3000", "7", "0", "", ""}));
    EXPECT_EQ(totals.quantity, "25") << "the totals are recomputed";
    // The relative path is checked against the process's current folder.
    EXPECT_FALSE(std::filesystem::exists("tmp.stk")) << "no temporary list file in the start folder";
}

TEST_F(TableImport, AppendOfPiecesAddsQuantityAndMaximum)
{
    // The imported row has quantity 2 and maximum 3. Against the saved 4 and 6, the sums are 6 and
    // 9.
    ReadCsv("P1,Steel,450,2,3\n");
    auto parts = MakeTable(data::TableKind::Pieces, PieceTitles(), {{"P1", "Steel", "450", "4", "6", ""}});
    const auto outcome =
        ImportAppend(preview, Map(PieceTitles(), {0, 1, 2, 3, 4}), parts, totals, texts, false);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(parts.Row(1), (std::vector<std::string>{"P1", "Steel", "450", "6", "9", ""}));
    EXPECT_TRUE(parts.RowBlank(2));
}

TEST_F(TableImport, FailedAppendChangesNothing)
{
    // The imported quantity is no integer: merging the saved row onto it fails.
    ReadCsv("Bar A,Steel,6000,ten\n");
    auto sheets =
        MakeTable(data::TableKind::Stocks, StockTitles(),
                  {{"Bar A", "Steel", "6000", "5", "", "", ""}, {"Keep", "Steel", "100", "1", "", "", ""}});
    // A full copy of the grid, so every row can be compared after the failed append.
    const data::TableGrid before = sheets;
    // Preset to the sum of the two saved quantities. It must still read "6" after the failure.
    totals.quantity = "6";
    const auto outcome =
        ImportAppend(preview, Map(StockTitles(), {0, 1, 2, 3}), sheets, totals, texts, false);
    // The value is quoted in doubled single quotes, and the outcome names the stocks tab as the
    // place of the error.
    EXPECT_EQ(outcome.message, "''ten'' is not a valid integer value");
    EXPECT_EQ(outcome.tab, data::Tab::Stocks);
    EXPECT_EQ(sheets.RowCount(), before.RowCount());
    for (int row = 0; row < before.RowCount(); ++row)
        EXPECT_EQ(sheets.Row(row), before.Row(row)) << "row " << row;
    EXPECT_EQ(totals.quantity, "6");
}

TEST(ImportMapping, ListsHoldTheIgnoreTextThenTheTitles)
{
    // Items are the ignore text followed by the seven stock titles, which makes 8 entries.
    ImportMapping mapping("======", StockTitles());
    ASSERT_EQ(mapping.Items().size(), 8u);
    EXPECT_EQ(mapping.Items()[0], "======");
    EXPECT_EQ(mapping.Items()[3], "Length");
    mapping.Select(0, 3);
    // A Select value outside 0..Items().size()-1, whether too large or negative, is stored as 0.
    mapping.Select(1, 99); // outside the list: not imported
    mapping.Select(2, -1);
    EXPECT_EQ(mapping.Selected(0), 3);
    EXPECT_EQ(mapping.Selected(1), 0);
    EXPECT_EQ(mapping.Selected(2), 0);
    // FieldMap holds the text of each list's selected item, with one entry per preview column
    // whatever the number of titles.
    EXPECT_EQ(mapping.FieldMap()[0], "Length");
    EXPECT_EQ(mapping.FieldMap()[1], "======");
    EXPECT_EQ(mapping.FieldMap().size(), 11u);
}

TEST(ImportMapping, RememberedInTheDefaultFilePerTable)
{
    TempFolder dir;
    // The mapping lives in a file named "default" inside the given folder.
    const auto file = MappingFilePath(dir.Path());
    EXPECT_EQ(file.filename(), "default");
    {
        data::ProfileFile profile(file);
        ImportMapping stocks("======", StockTitles());
        stocks.Select(0, 1);
        stocks.Select(10, 7);
        // Stocks are stored under SHEET_FIELDS and pieces under PART_FIELDS. The keys are FIELD
        // plus a two-digit, 1-based list number, and the value is the selected index. So
        // Select(10, 7) becomes FIELD11=7, and lists left unselected are written as 0, as FIELD09
        // shows.
        stocks.Store(profile, data::TableKind::Stocks);
        ImportMapping pieces("======", PieceTitles());
        pieces.Select(1, 3);
        pieces.Store(profile, data::TableKind::Pieces);
        ASSERT_EQ(profile.Save(), "");
    }
    const data::ProfileFile profile(file);
    EXPECT_EQ(profile.ReadString("SHEET_FIELDS", "FIELD01", ""), "1");
    EXPECT_EQ(profile.ReadString("SHEET_FIELDS", "FIELD09", ""), "0");
    EXPECT_EQ(profile.ReadString("SHEET_FIELDS", "FIELD11", ""), "7");
    EXPECT_EQ(profile.ReadString("PART_FIELDS", "FIELD02", ""), "3");

    ImportMapping stocks("======", StockTitles());
    // Load reads only the section of the given table kind, so the pieces values do not leak into
    // the stocks lists.
    stocks.Load(profile, data::TableKind::Stocks);
    EXPECT_EQ(stocks.Selected(0), 1);
    EXPECT_EQ(stocks.Selected(10), 7);
    ImportMapping pieces("======", PieceTitles());
    pieces.Load(profile, data::TableKind::Pieces);
    EXPECT_EQ(pieces.Selected(1), 3);
    EXPECT_EQ(pieces.Selected(0), 0);

    // A stored index the lists do not hold (the pieces table has one column less) reads as 0.
    data::ProfileFile edited(file);
    edited.WriteString("PART_FIELDS", "FIELD03", "7");
    pieces.Load(edited, data::TableKind::Pieces);
    EXPECT_EQ(pieces.Selected(2), 0);
}

struct SameFieldCase
{
    std::vector<std::string> map;
    int focus;
};

class SameField : public ::testing::TestWithParam<SameFieldCase>
{
};

TEST_P(SameField, FocusGoesToTheLaterList)
{
    // Entries equal to the ignore text never count as a clash.
    EXPECT_EQ(SameFieldList(GetParam().map, "======"), GetParam().focus);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SameField,
    ::testing::Values(
        // lists 2 and 5 name the same column: the focus goes to list 5 (index 4)
        SameFieldCase{{"======", "Length", "Name", "======", "Length",
                       "======", "======", "======", "======", "======", "======"},
                      4},
        // the ignore text may repeat
        SameFieldCase{std::vector<std::string>(11, "======"), -1},
        SameFieldCase{{"Name", "Length", "Quantity",
                       "======", "======", "======", "======", "======", "======", "======", "======"},
                      -1},
        // the first list with a later twin decides, even when another pair sits earlier on the right
        SameFieldCase{{"Name", "Type", "Type",
                       "======", "======", "======", "======", "======", "======", "======", "Name"},
                      10}));

} // namespace
} // namespace barvell::exchange

namespace barvell::exchange {
namespace {

// Columns are matched by title: titles that repeat, or a title equal to the text for "not
// imported", are named; so are mapping values that name no column or one column twice.
TEST(ImportMappingChecks, AmbiguousTitlesAndBadMappingValuesAreNamed)
{
    // An empty result means every title can be matched unambiguously. Column numbers in the
    // messages start at 1.
    EXPECT_EQ(ImportMapping("======", {"name", "type", "length"}).AmbiguousTitles(), "");
    EXPECT_NE(ImportMapping("======", {"name", "type", "name"})
                  .AmbiguousTitles()
                  .find("columns 1 and 3 have the same title \"name\""),
              std::string::npos);
    EXPECT_NE(ImportMapping("======", {"name", "======"}).AmbiguousTitles().find("column 2 has the title"),
              std::string::npos);

    data::ProfileFile file;
    // FIELD02 is beyond the three titles, FIELD03 is not a number, and FIELD01 and FIELD04 both
    // select column 1. FIELD05=0 is valid.
    file.SetText("[PART_FIELDS]\r\nFIELD01=1\r\nFIELD02=9\r\nFIELD03=x\r\nFIELD04=1\r\nFIELD05=0\r\n");
    ImportMapping mapping("======", {"a", "b", "c"});
    const std::string problems = mapping.Load(file, data::TableKind::Pieces);
    EXPECT_NE(problems.find("FIELD02=9 names no column (0 for none, 1 to 3)"), std::string::npos) << problems;
    EXPECT_NE(problems.find("FIELD03=x names no column"), std::string::npos) << problems;
    EXPECT_NE(problems.find("FIELD01 and FIELD04 both name column 1 (\"a\")"), std::string::npos) << problems;
    // The out-of-range value leaves list 1 at 0 (not imported).
    EXPECT_EQ(mapping.Selected(1), 0);

    data::ProfileFile good;
    good.SetText("[PART_FIELDS]\r\nFIELD01=1\r\nFIELD02=0\r\nFIELD03=0\r\nFIELD04=3\r\n");
    // The same mapping object is loaded again, and a clean file must give an empty problem text.
    EXPECT_EQ(mapping.Load(good, data::TableKind::Pieces), "");
}

} // namespace
} // namespace barvell::exchange
