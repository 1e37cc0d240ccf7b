/*
 * Tests the table logic behind the stock and piece grids: parsing of length and count cells, the
 * totals, header-click sorting, deleting records with an undo stack, and the column titles. Each
 * test builds a TableGrid with MakeGrid, where row 0 is the header and data starts at row 1. It
 * then runs one of the free functions with a CaptionTable for message texts and checks the
 * returned Outcome, the cells and the TableTotals strings. A failing operation must report the
 * tab, row and column of the first bad cell, move the grid's current cell there and leave the
 * totals untouched. Undo entries hold a row index and that row's cells, and are taken back
 * last-in-first-out.
 */
#include "data/tables.h"

#include <gtest/gtest.h>

#include "captions/caption_table.h"

#include "data/cell_values.h"
#include "engine/pubfunc.h"
#include "test_support.h"

namespace barvell::data {
namespace {

// Suffix that error outcomes append after the bracketed conversion message, for example "['0' is
// not above 0]" followed by this text.
constexpr const char* Invalid = "the data of field is invalid";

// Fills data rows from row 1; the grid gets rows.size() + 1 rows unless rowCount is given.
TableGrid MakeGrid(TableKind kind, const std::vector<std::vector<std::string>>& rows, int rowCount = 0)
{
    TableGrid grid(kind, rowCount > 0 ? rowCount : static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
        grid.SetRow(static_cast<int>(r) + 1, rows[r]);
    return grid;
}

// Collects one column from row 1 to the last row, skipping header row 0, so the expected vectors
// list data rows only.
std::vector<std::string> Column(const TableGrid& grid, int col)
{
    std::vector<std::string> out;
    for (int row = 1; row < grid.RowCount(); ++row)
        out.push_back(grid.Cell(col, row));
    return out;
}

TEST(CellValues, MixedFractionReader)
{
    struct Case
    {
        const char* text;
        const char* result;
    };
    // Three kinds of result: the decimal text, "" for a blank pattern that is not a mixed number,
    // or a bracketed error. "12 3/8" traces as 12 + 3/8 = 12.375, and "1 1/3" prints 15
    // significant digits. A minus sign is accepted only before a plain fraction ("-1/2"), never
    // inside the fraction part of a mixed number or on a denominator.
    const Case cases[] = {
        {"12 3/8", "12.375"},
        {"3/4", "0.75"},
        {" 1 1/2 ", "1.5"},
        {"6000", "6000"},
        {"  7 ", "7"},
        {"6000.5", "6000.5"},
        {"12 5", ""},  // blank without a fraction
        {"3/4 1", ""}, // "/" before the first blank
        {"1 1/3", "1.33333333333333"},
        {"1/0", "[Range check error]"},
        {"a/2", "[''a'' is not a valid integer value]"},
        {"1 2/x", "[''x'' is not a valid integer value]"},
        {"1 -1/2", "['1 -1/2' is not a valid fraction]"},
        {"1 1/-2", "['1 1/-2' is not a valid fraction]"},
        {"1/-2", "['1/-2' is not a valid fraction]"},
        {"-1/2", "-0.5"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MixedFractionText(c.text), c.result) << c.text;
}

TEST(CellValues, LengthsWholeNumbersAndDecimals)
{
    // Lengths are scaled by 1000, so "1 1/2" = 1.5 reads as 1500. Empty and "12 5" give 0, while
    // bracketed errors throw ConvertError.
    EXPECT_EQ(ReadLength("1 1/2"), 1500);
    EXPECT_EQ(ReadLength("12 3/8"), 12375);
    EXPECT_EQ(ReadLength(""), 0);
    EXPECT_EQ(ReadLength("12 5"), 0);
    EXPECT_THROW(ReadLength("1/0"), data::ConvertError);
    EXPECT_THROW(ReadLength("a/2"), data::ConvertError);
    // ReadWholeNumber trims blanks but refuses an inner blank and empty text; ReadDecimal instead
    // maps "" to 0 and refuses fractions.
    EXPECT_EQ(ReadWholeNumber("3"), 3);
    EXPECT_EQ(ReadWholeNumber(" 3 "), 3);
    EXPECT_THROW(ReadWholeNumber("3 4"), data::ConvertError);
    EXPECT_THROW(ReadWholeNumber(""), data::ConvertError);
    EXPECT_EQ(ReadDecimal(""), 0);
    EXPECT_EQ(ReadDecimal("12.5"), 12500);
    EXPECT_THROW(ReadDecimal("1 1/2"), data::ConvertError);
}

// Settings read whole: a blank without "/" is refused instead of reading as 0, and a number
// beyond the scaled 32-bit range says it is too large.
TEST(CellValues, SettingLengthsReadWhole)
{
    struct Case
    {
        const char* text;
        int32_t value;     // when error is empty
        const char* error; // the ConvertError's text, "" when the text reads
    };
    // Limit trace: "2147483.647" scales to 2147483647, which is INT32_MAX and fits, while one
    // thousandth more is too large. "1e-400" underflows and reads as 0. A large negative value is
    // reported as not valid rather than too large. For "1/0" the fraction's bracketed error
    // becomes the text that fails to parse.
    const Case cases[] = {
        {"", 0, ""},
        {" 2.5 ", 2500, ""},
        {"1 1/2", 1500, ""},
        {"3/4", 750, ""},
        {"-2", -2000, ""},
        {"2147483.647", 2147483647, ""},
        {"2 5", 0, "'2 5' is not a valid floating point value"},
        {"12 5", 0, "'12 5' is not a valid floating point value"},
        {"abc", 0, "'abc' is not a valid floating point value"},
        {"inf", 0, "'inf' is not a valid floating point value"},
        {"1/0", 0, "'[Range check error]' is not a valid floating point value"},
        {"2147483.648", 0, "'2147483.648' is too large"},
        {"99999999", 0, "'99999999' is too large"},
        {"+5e9", 0, "'+5e9' is too large"},
        {"1e400", 0, "'1e400' is too large"},
        {"2000000000 1/2", 0, "'2000000000 1/2' is too large"},
        {"1e-400", 0, ""},
        {"-99999999", 0, "'-99999999' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty error means the text must read to the given value; otherwise the call must
        // throw ConvertError with exactly that message.
        if (std::string(c.error).empty()) {
            EXPECT_EQ(ReadSettingLength(c.text), c.value);
            continue;
        }
        try {
            ReadSettingLength(c.text);
            ADD_FAILURE() << "read without error";
        } catch (const data::ConvertError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(CellValues, GeneralFloatText)
{
    // Up to 15 significant digits are printed; 1e15 switches to exponent form, while the 15-digit
    // 123456789012345 stays plain.
    EXPECT_EQ(FloatToStr(0), "0");
    EXPECT_EQ(FloatToStr(60003), "60003");
    EXPECT_EQ(FloatToStr(12.375), "12.375");
    EXPECT_EQ(FloatToStr(-0.25), "-0.25");
    EXPECT_EQ(FloatToStr(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FloatToStr(1e15), "1E15");
    EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
}

TEST(Totals, SumsTheCheckedRowsAndSetsEmptyCostToZero)
{
    const captions::CaptionTable texts;
    // Only rows that have both a length and a quantity count. Length: 6000×10 + 1.5×2 = 60003.
    // Quantity: 10 + 2 = 12. Cost: 12.5×10 = 125. Row B's empty price gets "0" written into its
    // Cost cell, while row C, which is left out, keeps an empty cost.
    TableGrid sheets =
        MakeGrid(TableKind::Stocks, {
                                        {"A", "T", "6000", "10", "12.5", "0", ""},
                                        {"B", "T", "1 1/2", "2", "", "0", ""},
                                        {"C", "T", "4500", "", "", "", ""}, // no quantity: left out
                                        {"D", "T", "", "3", "", "", ""},    // no length: left out
                                    });
    TableTotals totals;
    ASSERT_TRUE(TotalOfSheets(sheets, totals, texts).Ok());
    EXPECT_EQ(totals.length, "60003");
    EXPECT_EQ(totals.quantity, "12");
    EXPECT_EQ(totals.cost, "125");
    EXPECT_EQ(sheets.Cell(StockColumn::Cost, 2), "0");
    EXPECT_EQ(sheets.Cell(StockColumn::Cost, 3), "");

    TableGrid parts =
        MakeGrid(TableKind::Pieces, {{"p", "T", "2 1/4", "4", "", ""}, {"q", "T", "100", "1", "", ""}});
    ASSERT_TRUE(TotalOfParts(parts, totals, texts).Ok());
    EXPECT_EQ(totals.length, "109");
    EXPECT_EQ(totals.quantity, "5");
}

TEST(Totals, TotalCostTooLargeToShowIsAnErrorNotAWrappedFigure)
{
    const captions::CaptionTable texts;
    struct Case
    {
        std::vector<std::vector<std::string>> rows;
        bool fits;
    };
    // The cost is price × quantity summed over rows. 2000 × 2000000000 = 4e12 fits and prints in
    // full. 2000000 × 2e9 = 4e15 does not fit, nor do two rows of 2e15, nor three rows of about
    // 4.6e15 each.
    const Case cases[] = {
        {{{"A", "", "10", "2000000000", "2000", "0", ""}}, true},
        {{{"A", "", "10", "2000000000", "2000000", "0", ""}}, false},
        {{{"A", "", "10", "2000000000", "1000000", "0", ""},
          {"B", "", "10", "2000000000", "1000000", "0", ""}},
         false},
        {{{"A", "", "10", "2147483647", "2147483", "0", ""},
          {"B", "", "10", "2147483647", "2147483", "0", ""},
          {"C", "", "10", "2147483647", "2147483", "0", ""}},
         false},
    };
    for (const auto& c : cases) {
        TableGrid sheets = MakeGrid(TableKind::Stocks, c.rows);
        // The totals start as "old" so the test can see that a failed total writes nothing back.
        TableTotals totals{"old", "old", "old"};
        const Outcome outcome = TotalOfSheets(sheets, totals, texts);
        if (c.fits) {
            EXPECT_TRUE(outcome.Ok()) << outcome.message;
            EXPECT_EQ(totals.cost, "4000000000000");
            continue;
        }
        EXPECT_EQ(outcome.message, "The total cost of the stocks is too large to be shown.") << c.rows.size();
        EXPECT_EQ(outcome.tab, Tab::Stocks);
        EXPECT_EQ(totals.cost, "old") << "no wrapped figure";
    }
}

// In best-dimension mode the Qty column holds the longest bar length: the check reads it as a
// length (fractions and decimals allowed, greater than 0) and counts no bars; outside that mode the
// same texts are refused as bar counts.
TEST(Totals, BestDimensionQtyIsALength)
{
    const captions::CaptionTable texts;
    struct Case
    {
        const char* qty;
        bool bestDimensionOk;
        bool countOk;
    };
    // Each case gives the expected result in best-dimension mode and in count mode. "7000.5" and
    // "7 1/2" are lengths but not counts, "0" is a count but not a length above 0, and "-5" and
    // "abc" fail both.
    const Case cases[] = {
        {"7000", true, true}, {"7000.5", true, false}, {"7 1/2", true, false},
        {"0", false, true},   {"-5", false, false},    {"abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        for (const bool bestDimension : {true, false}) {
            TableGrid sheets = MakeGrid(TableKind::Stocks, {{"A", "", "6000", c.qty, "2", "0", ""}});
            sheets.SetBestDimension(bestDimension);
            TableTotals totals{"old", "old", "old"};
            const Outcome outcome = TotalOfSheets(sheets, totals, texts);
            EXPECT_EQ(outcome.Ok(), bestDimension ? c.bestDimensionOk : c.countOk) << bestDimension;
            if (!outcome.Ok()) {
                EXPECT_EQ(outcome.col, StockColumn::Qty);
                EXPECT_EQ(totals.quantity, "old");
            } else if (bestDimension) {
                // In best-dimension mode no bars are counted, so the quantity total is "0" even
                // though Qty holds 7000 or more.
                EXPECT_EQ(totals.quantity, "0");
            }
        }
    }
}

TEST(Totals, FirstBadCellIsReportedAndSelected)
{
    struct Case
    {
        TableKind kind;
        std::vector<std::string> badRow;
        int col;
        std::string message;
    };
    const Case cases[] = {
        {TableKind::Stocks,
         {"x", "", "0", "1", "", "", ""},
         StockColumn::Length,
         std::string("['0' is not above 0]") + Invalid},
        {TableKind::Stocks,
         {"x", "", "abc", "1", "", "", ""},
         StockColumn::Length,
         std::string("['abc' is not a valid floating point value]") + Invalid},
        {TableKind::Stocks,
         {"x", "", "1/0", "1", "", "", ""},
         StockColumn::Length,
         std::string("['[Range check error]' is not a valid floating point value]") + Invalid},
        {TableKind::Stocks,
         {"x", "", "10", "-1", "", "", ""},
         StockColumn::Qty,
         std::string("['-1' is below 0]") + Invalid},
        {TableKind::Stocks,
         {"x", "", "10", "3 4", "", "", ""},
         StockColumn::Qty,
         std::string("[''3 4'' is not a valid integer value]") + Invalid},
        {TableKind::Stocks,
         {"x", "", "10", "3", "-2", "", ""},
         StockColumn::Cost,
         std::string("['-2' is below 0]") + Invalid},
        {TableKind::Pieces,
         {"x", "", "-5", "3", "", ""},
         PieceColumn::Length,
         std::string("['-5' is not above 0]") + Invalid},
        {TableKind::Pieces,
         {"x", "", "5", "x", "", ""},
         PieceColumn::Qty,
         std::string("[''x'' is not a valid integer value]") + Invalid},
    };
    const captions::CaptionTable texts;
    for (const auto& c : cases) {
        // Valid rows of the right width surround the bad one, so the check must pass row 1, stop
        // at row 2 and never reach row 3.
        const std::vector<std::string> good = c.kind == TableKind::Stocks
                                                  ? std::vector<std::string>{"g", "", "10", "1", "1", "", ""}
                                                  : std::vector<std::string>{"g", "", "10", "1", "", ""};
        TableGrid grid = MakeGrid(c.kind, {good, c.badRow, good});
        // Non-default totals show that nothing is written when any row fails.
        TableTotals totals{"5", "6", "7"};
        const Outcome out = TotalOfTable(grid, totals, texts);
        EXPECT_EQ(out.message, c.message) << c.badRow[2] << "/" << c.badRow[3];
        EXPECT_EQ(out.tab, c.kind == TableKind::Stocks ? Tab::Stocks : Tab::Pieces);
        EXPECT_EQ(out.row, 2);
        EXPECT_EQ(out.col, c.col);
        EXPECT_EQ(grid.CurrentRow(), 2);
        EXPECT_EQ(grid.CurrentCol(), c.col);
        EXPECT_EQ(totals.length, "5");
        EXPECT_EQ(totals.quantity, "6");
        EXPECT_EQ(totals.cost, "7");
    }
}

TEST(HeaderSort, LengthSortsLongestFirstThenShortestFirstWithEmptyRows)
{
    const captions::CaptionTable texts;
    // The first click on Length sorts longest first (m_DecSort true), comparing cells as lengths
    // so "1 1/2" is 1.5. Rows with equal lengths, "a" and "d", keep their order, and rows with an
    // empty length go last. A second click flips the order and puts the empty rows first.
    TableGrid parts = MakeGrid(TableKind::Pieces, {{"a", "", "100", "", "", ""},
                                                   {"", "", "", "", "", ""},
                                                   {"c", "", "1 1/2", "", "", ""},
                                                   {"d", "", "100", "", "", ""},
                                                   {"e", "", "2000", "", "", ""},
                                                   {"f", "", "", "", "", ""}});
    ASSERT_TRUE(SortByColumn(parts, PieceColumn::Length, texts).Ok());
    EXPECT_TRUE(parts.m_DecSort);
    EXPECT_EQ(Column(parts, PieceColumn::Label), (std::vector<std::string>{"e", "a", "d", "c", "", "f"}));
    ASSERT_TRUE(SortByColumn(parts, PieceColumn::Length, texts).Ok());
    EXPECT_FALSE(parts.m_DecSort);
    EXPECT_EQ(Column(parts, PieceColumn::Label), (std::vector<std::string>{"", "f", "c", "a", "d", "e"}));
    // Another column keeps the direction (ascending now); texts compare case-sensitively.
    parts.SetCell(PieceColumn::Label, 3, "B");
    ASSERT_TRUE(SortByColumn(parts, PieceColumn::Label, texts).Ok());
    EXPECT_EQ(parts.m_SortIndex, PieceColumn::Label);
    EXPECT_FALSE(parts.m_DecSort);
    EXPECT_EQ(Column(parts, PieceColumn::Label), (std::vector<std::string>{"", "B", "a", "d", "e", "f"}));
}

TEST(HeaderSort, UnreadableNumberLeavesTheTableAndNamesTheCell)
{
    const captions::CaptionTable texts;
    // Qty cells are read as numbers before anything moves; "x" in row 2 stops the sort with its
    // location and the rows stay as they were.
    TableGrid sheets =
        MakeGrid(TableKind::Stocks, {{"a", "", "1", "5", "", "", ""}, {"b", "", "2", "x", "", "", ""}});
    const Outcome out = SortByColumn(sheets, StockColumn::Qty, texts);
    EXPECT_EQ(out.message, std::string("['x' is not a valid floating point value]") + Invalid);
    EXPECT_EQ(out.row, 2);
    EXPECT_EQ(out.col, StockColumn::Qty);
    EXPECT_EQ(Column(sheets, StockColumn::Label), (std::vector<std::string>{"a", "b"}));
}

TEST(DeleteAndUndo, UndoRestoresRowsInReverseOrderAtTheirPlaces)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // The trailing {} is an empty fifth data row, giving 6 rows with the header. Deleting B
    // (length 2) leaves 1 + 3 + 4 = 8. A is then deleted, and Undo restores A at row 1 first and B
    // at row 2 next, after which the total is back to 10.
    TableGrid sheets = MakeGrid(TableKind::Stocks, {{"A", "", "1", "1", "", "", ""},
                                                    {"B", "", "2", "1", "", "", ""},
                                                    {"C", "", "3", "1", "", "", ""},
                                                    {"D", "", "4", "1", "", "", ""},
                                                    {}});
    sheets.SetCurrent(0, 2);
    ASSERT_TRUE(DeleteRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(totals.length, "8");
    sheets.SetCurrent(0, 1);
    ASSERT_TRUE(DeleteRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"C", "D", ""}));
    EXPECT_TRUE(UndoEnabled(sheets));
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"A", "C", "D", ""}));
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"A", "B", "C", "D", ""}));
    EXPECT_EQ(sheets.Cell(StockColumn::Length, 2), "2");
    EXPECT_EQ(totals.length, "10");
    EXPECT_FALSE(UndoEnabled(sheets));
    // With the stack empty, UndoRecord still succeeds and the row count stays at 6.
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok()); // empty stack: nothing happens
    EXPECT_EQ(sheets.RowCount(), 6);
}

TEST(DeleteAndUndo, OnlyRowOfTwoRowTableIsBlankedAndComesBack)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // With only one data row, the delete blanks the row instead of removing it, so header plus one
    // row remain.
    TableGrid parts = MakeGrid(TableKind::Pieces, {{"P", "T", "50", "2", "", ""}});
    parts.SetCurrent(0, 1);
    ASSERT_TRUE(DeleteRecord(parts, totals, texts).Ok());
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_TRUE(parts.RowBlank(1));
    // A blank only row is not deleted again.
    ASSERT_TRUE(DeleteRecord(parts, totals, texts).Ok());
    // The second delete, of a row that is already blank, pushed no undo entry.
    EXPECT_EQ(parts.m_UndoStack.size(), 1u);
    ASSERT_TRUE(UndoRecord(parts, totals, texts).Ok());
    EXPECT_EQ(parts.Cell(PieceColumn::Label, 1), "P");
    EXPECT_EQ(parts.Cell(PieceColumn::Length, 1), "50");
    EXPECT_EQ(totals.quantity, "2");
}

TEST(DeleteAndUndo, UndoIndexBeyondTheTableGoesToItsEnd)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // Only labels are given. Entries are pushed straight onto the stack, so Y is popped first, and
    // Z's index 9 lies past the last row, so Z is appended after C.
    TableGrid sheets = MakeGrid(TableKind::Stocks, {{"A"}, {"B"}, {"C"}});
    sheets.m_UndoStack.push_back(UndoEntry{9, {"Z"}});
    sheets.m_UndoStack.push_back(UndoEntry{0, {"Y"}});
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"A", "B", "Y", "C"}));
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"A", "B", "Y", "C", "Z"}));
}

TEST(DeleteEmpty, RemovesZeroAndEmptyQuantitiesAsOneUndoStep)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // Only the exact texts "0" and "" count as empty, so "00" stays. The current row 4 no longer
    // exists after the removal, so the last row, 2, becomes current.
    TableGrid sheets = MakeGrid(TableKind::Stocks, {{"zero", "", "10", "0", "", "", ""},
                                                    {"empty", "", "10", "", "", "", ""},
                                                    {"double", "", "10", "00", "", "", ""},
                                                    {"five", "", "10", " 5", "", "", ""}});
    sheets.SetCurrent(1, 4);
    // " 5" would fail the totals; keep that row valid for them.
    sheets.SetCell(StockColumn::Qty, 4, "5");
    ASSERT_TRUE(DeleteEmptyRecords(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"double", "five"}));
    EXPECT_EQ(sheets.CurrentRow(), 2) << "the old current row no longer exists: the last row";
    EXPECT_EQ(totals.quantity, "5");
    // The two removed rows make two stack entries, yet one UndoRecord restores both and empties
    // the stack.
    ASSERT_EQ(sheets.m_UndoStack.size(), 2u);
    ASSERT_TRUE(UndoRecord(sheets, totals, texts).Ok());
    EXPECT_EQ(Column(sheets, 0), (std::vector<std::string>{"zero", "empty", "double", "five"}))
        << "one Undo puts back every row of the Delete Empty, each at its old place";
    EXPECT_FALSE(UndoEnabled(sheets));
}

TEST(DeleteEmpty, UndoStopsAtTheRecordsDeletedBefore)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // Delete removes a; Delete Empty then removes b and d; the third call finds nothing and must
    // add no undo step, so the first Undo restores b and d and the second restores a.
    TableGrid parts = MakeGrid(TableKind::Pieces, {{"a", "", "10", "1", "", ""},
                                                   {"b", "", "10", "0", "", ""},
                                                   {"c", "", "10", "2", "", ""},
                                                   {"d", "", "10", "", "", ""},
                                                   {"e", "", "10", "3", "", ""}});
    parts.SetCurrent(0, 1);
    ASSERT_TRUE(DeleteRecord(parts, totals, texts).Ok());
    ASSERT_TRUE(DeleteEmptyRecords(parts, totals, texts).Ok());
    ASSERT_TRUE(DeleteEmptyRecords(parts, totals, texts).Ok()) << "nothing left to remove";
    EXPECT_EQ(Column(parts, 0), (std::vector<std::string>{"c", "e"}));
    ASSERT_TRUE(UndoRecord(parts, totals, texts).Ok());
    EXPECT_EQ(Column(parts, 0), (std::vector<std::string>{"b", "c", "d", "e"}));
    ASSERT_TRUE(UndoEnabled(parts));
    ASSERT_TRUE(UndoRecord(parts, totals, texts).Ok());
    EXPECT_EQ(Column(parts, 0), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(UndoEnabled(parts));
}

TEST(DeleteEmpty, FreshTableShrinksToItsFilledRows)
{
    const captions::CaptionTable texts;
    TableTotals totals;
    // The grid keeps its default row count with only row 3 filled. Delete Empty drops every blank
    // row, and the current row follows p to row 1.
    TableGrid parts(TableKind::Pieces);
    parts.SetRow(3, {"p", "", "10", "4", "", ""});
    parts.SetCurrent(0, 3);
    ASSERT_TRUE(DeleteEmptyRecords(parts, totals, texts).Ok());
    EXPECT_EQ(parts.RowCount(), 2);
    EXPECT_EQ(parts.Cell(0, 1), "p");
    EXPECT_EQ(parts.CurrentRow(), 1);
}

TEST(DeleteAll, BlanksCellsButKeepsRowsAndUndo)
{
    const captions::CaptionTable texts;
    TableTotals totals{"9", "9", "9"};
    // Forty rows are asked for and the header cell is named, to show that DeleteAllRecords keeps
    // the row count, row 0 and the existing undo entry, pushes nothing, and resets every total to
    // "0".
    TableGrid sheets = MakeGrid(TableKind::Stocks, {{"A", "", "1", "1", "1", "", ""}, {"B"}}, 40);
    sheets.SetCell(0, 0, "Name");
    sheets.m_UndoStack.push_back(UndoEntry{1, {"X"}});
    ASSERT_TRUE(DeleteAllRecords(sheets, totals, texts).Ok());
    EXPECT_EQ(sheets.RowCount(), 40);
    EXPECT_TRUE(sheets.RowBlank(1));
    EXPECT_TRUE(sheets.RowBlank(2));
    EXPECT_EQ(sheets.Cell(0, 0), "Name");
    EXPECT_EQ(sheets.m_UndoStack.size(), 1u);
    EXPECT_EQ(totals.length, "0");
    EXPECT_EQ(totals.quantity, "0");
    EXPECT_EQ(totals.cost, "0");
}

TEST(ColumnTitles, BestDimensionRenamesQtyAndCost)
{
    const captions::CaptionTable texts;
    // Titles come from the CaptionTable; best-dimension mode renames Quantity to the maximum
    // length and Price to a price per the unit passed in, here "mm".
    EXPECT_EQ(
        StockColumnTitles(texts, false, "mm"),
        (std::vector<std::string>{"Name", "Stocks Type", "Length", "Quantity", "Price", "priority", "note"}));
    EXPECT_EQ(StockColumnTitles(texts, true, "mm"),
              (std::vector<std::string>{"Name", "Stocks Type", "Length", "maximum length", "Price/mm",
                                        "priority", "note"}));
    EXPECT_EQ(PieceColumnTitles(texts), (std::vector<std::string>{"name", "Stocks Type", "length", "quantity",
                                                                  "maximum quantity", "note"}));
}

} // namespace
} // namespace barvell::data
