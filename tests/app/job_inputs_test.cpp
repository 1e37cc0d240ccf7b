/*
 * Tests how option texts and the stocks and pieces tables are read into job settings and engine
 * item lists. ReadOption fills JobSettings, ReadSheetsGrid and ReadPartsGrid fill TPanels lists,
 * and each returns a data::Outcome. On failure the Outcome carries the message, the tab, and
 * either the settings field or the row and column to show the user. Parameterized suites pair each
 * input with its expected message and place; the Stocks and Pieces helpers build grids whose data
 * starts at row 1. Some cases check cells the readers write back into the grid, and a fresh
 * CaptionTable per test means the default message texts are expected.
 */
#include "app/job_inputs.h"

#include "captions/caption_table.h"
#include "data/table_grid.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace barvell::app {
namespace {

using data::PieceColumn;
using data::StockColumn;
using data::TableGrid;
using data::TableKind;

// ---- settings ----

struct OptionCase
{
    const char* name;
    OptionTexts in;
    std::string message; // empty: accepted
    // Compared only when message is non-empty; accepted cases leave it at None.
    data::SettingsField field = data::SettingsField::None;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const OptionCase& c, std::ostream* out)
{
    *out << c.name;
}

// All other texts keep their defaults; BladeZero being accepted shows those defaults pass on their
// own.
OptionTexts WithBlade(const std::string& blade)
{
    OptionTexts in;
    in.BladeWidth = blade;
    return in;
}

class ReadOptionTest : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(ReadOptionTest, ChecksEveryNumericSetting)
{
    // The tab and field are checked only for refusals, since an accepted Outcome carries no place.
    const OptionCase& c = GetParam();
    captions::CaptionTable texts;
    JobSettings out;
    const data::Outcome outcome = ReadOption(c.in, texts, out);
    EXPECT_EQ(outcome.message, c.message);
    if (!c.message.empty()) {
        EXPECT_EQ(outcome.tab, data::Tab::Settings);
        EXPECT_EQ(outcome.field, c.field);
    }
}

// Takes a pointer to a string member, so one helper can put bad text into any setting and leave
// the others at their defaults.
OptionTexts Bad(std::string OptionTexts::*member, const std::string& text)
{
    OptionTexts in;
    in.*member = text;
    return in;
}

// Negative values give an empty reason bracket, while unreadable or oversized text gives a quoted
// reason before the caption. The blade has its own caption; the other settings share one. Edge
// trim width reports LengthEdge and edge trim length reports WidthEdge, so a field's name need not
// match its member. The name lambda turns each case name into the test-name suffix, so names must
// be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadOptionTest,
    ::testing::Values(OptionCase{"BladeZero", WithBlade("0"), "", data::SettingsField::None},
                      OptionCase{"BladeNegative", WithBlade("-1"), "[]blade width is invalid.",
                                 data::SettingsField::BladeWidth},
                      OptionCase{"BladeText", WithBlade("abc"),
                                 "['abc' is not a valid floating point value]blade width is invalid.",
                                 data::SettingsField::BladeWidth},
                      // A blank without a fraction ("2 5" meant as 2.5) is refused, never read as 0.
                      OptionCase{"BladeBlankNoFraction", WithBlade("2 5"),
                                 "['2 5' is not a valid floating point value]blade width is invalid.",
                                 data::SettingsField::BladeWidth},
                      OptionCase{"BladeTooLarge", WithBlade("9999999"),
                                 "['9999999' is too large]blade width is invalid.",
                                 data::SettingsField::BladeWidth},
                      OptionCase{"EdgeTrimWidthBlank", Bad(&OptionTexts::EdgeTrimWidth, "1 5"),
                                 "['1 5' is not a valid floating point value]the data of field is invalid",
                                 data::SettingsField::LengthEdge},
                      OptionCase{"MinOffcutLengthTooLarge", Bad(&OptionTexts::MinOffcutLength, "5e9"),
                                 "['5e9' is too large]the data of field is invalid",
                                 data::SettingsField::MinOffcutLength1},
                      OptionCase{"MinOffcutSizeBlank", Bad(&OptionTexts::MinOffcutSize, "3 0"),
                                 "['3 0' is not a valid floating point value]the data of field is invalid",
                                 data::SettingsField::MinOffcutSize},
                      OptionCase{"MinOffcutSize", Bad(&OptionTexts::MinOffcutSize, "x"),
                                 "['x' is not a valid floating point value]the data of field is invalid",
                                 data::SettingsField::MinOffcutSize},
                      OptionCase{"EdgeTrimWidth", Bad(&OptionTexts::EdgeTrimWidth, "-2"),
                                 "[]the data of field is invalid", data::SettingsField::LengthEdge},
                      OptionCase{"EdgeTrimLength", Bad(&OptionTexts::EdgeTrimLength, "-0.5"),
                                 "[]the data of field is invalid", data::SettingsField::WidthEdge},
                      OptionCase{"MinOffcutLength", Bad(&OptionTexts::MinOffcutLength, "-3"),
                                 "[]the data of field is invalid", data::SettingsField::MinOffcutLength1},
                      OptionCase{"MinOffcutWidth", Bad(&OptionTexts::MinOffcutWidth, "-3"),
                                 "[]the data of field is invalid", data::SettingsField::MinOffcutLength2}),
    [](const auto& info) { return std::string(info.param.name); });

// Lengths are stored as integers in thousandths of a unit. "1/8" = 0.125 becomes 125, "12 3/8" =
// 12.375 becomes 12375, and "2.5" becomes 2500. The *Text members keep the text exactly as typed,
// and the non-numeric options are copied unchanged.
TEST(ReadOption, ScalesMixedFractionsAndKeepsTheTextAsTyped)
{
    captions::CaptionTable texts;
    OptionTexts in = WithBlade("1/8");
    in.MinOffcutLength = "12 3/8";
    in.EdgeTrimLength = "2.5";
    in.MeasureText = "mm";
    in.CostOptimize = false;
    in.SpeedLevel = 2;
    JobSettings out;
    ASSERT_TRUE(ReadOption(in, texts, out).Ok());
    EXPECT_EQ(out.BladeWidth, 125);
    EXPECT_EQ(out.BladeWidthText, "1/8");
    EXPECT_EQ(out.MinOffcutLength, 12375);
    EXPECT_EQ(out.EdgeTrimLength, 2500);
    EXPECT_EQ(out.MeasureText, "mm");
    EXPECT_FALSE(out.CostOptimize);
    EXPECT_EQ(out.SpeedLevel, 2);
}

TEST(ReadOption, StopsAtTheFirstInvalidSettingInReadingOrder)
{
    // The minimum offcut size is read before the blade width.
    captions::CaptionTable texts;
    OptionTexts in = WithBlade("-1");
    in.MinOffcutSize = "-1";
    JobSettings out;
    // Both the size and the blade are invalid; only the reported field shows which one was read
    // first.
    EXPECT_EQ(ReadOption(in, texts, out).field, data::SettingsField::MinOffcutSize);
}

TEST(ReadSheetsGrid, TakesTheEmptyListMessageFromTheCaptionTable)
{
    captions::CaptionTable texts;
    // Overrides the default empty-list text, which would otherwise be "raw stock list is empty".
    ASSERT_TRUE(texts.SetCaption("MSG_STOCK_DATA_IS_EMPTY", "keine Stangen"));
    // A three-row grid with no cells filled counts as an empty list.
    TableGrid sheets(TableKind::Stocks, 3);
    engine::TPanels items;
    EXPECT_EQ(ReadSheetsGrid(sheets, false, texts, items).message, "keine Stangen");
}

// ---- stocks table ----

TableGrid Stocks(const std::vector<std::vector<std::string>>& rows)
{
    // Sized two rows more than the data, with the data written from row 1, so expected row numbers
    // in the cases match the grid's own row indexes.
    TableGrid grid(TableKind::Stocks, static_cast<int>(rows.size()) + 2);
    for (size_t r = 0; r < rows.size(); ++r)
        grid.SetRow(static_cast<int>(r) + 1, rows[r]);
    return grid;
}

TableGrid Pieces(const std::vector<std::vector<std::string>>& rows)
{
    // Same layout as Stocks, but for the pieces table.
    TableGrid grid(TableKind::Pieces, static_cast<int>(rows.size()) + 2);
    for (size_t r = 0; r < rows.size(); ++r)
        grid.SetRow(static_cast<int>(r) + 1, rows[r]);
    return grid;
}

struct CellCase
{
    const char* name;
    std::vector<std::vector<std::string>> rows;
    // Read only by the stocks suite; the pieces suite ignores it.
    bool bestDimension;
    std::string message;
    // Expected place of the failure; an empty table reports row 1, column 0.
    int row;
    int col;
};

void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadSheetsGridTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(ReadSheetsGridTest, NamesTheColumnAndTheCell)
{
    const CellCase& c = GetParam();
    captions::CaptionTable texts;
    TableGrid grid = Stocks(c.rows);
    engine::TPanels items;
    const data::Outcome outcome = ReadSheetsGrid(grid, c.bestDimension, texts, items);
    EXPECT_EQ(outcome.message, c.message);
    // Every stocks refusal points to the Stocks tab, whatever the cell.
    EXPECT_EQ(outcome.tab, data::Tab::Stocks);
    EXPECT_EQ(outcome.row, c.row);
    EXPECT_EQ(outcome.col, c.col);
}

// Grid messages put the reason in brackets after this caption, while settings messages put it
// before their caption.
const std::string Invalid = "the data of field is invalid";

// Labels are trimmed, so a label of blanks counts as empty and fails on row 2. Numbers are not
// trimmed, so " 3" is refused. In BadFraction the integer reader's reason is nested inside the
// float reader's, and the inner quotes are doubled. With bestDimension set, the Qty column holds
// the longest length: a maximum equal to the length is refused there, and so is 10000 or more. A
// stock length of 10000 is refused in the Length column.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReadSheetsGridTest,
    ::testing::Values(
        CellCase{"EmptyTable", {}, false, "raw stock list is empty", 1, 0},
        // A row with only a comment or a price is not used.
        CellCase{"OnlyCommentAndCost",
                 {{"", "T", "", "", "5", "", "note"}},
                 false,
                 "raw stock list is empty",
                 1,
                 0},
        CellCase{"BlankLabel",
                 {{"S1", "T", "6000", "3"}, {"  ", "T", "6000", "3"}},
                 false,
                 "the field can not be empty[]",
                 2,
                 StockColumn::Label},
        CellCase{"ZeroLength", {{"S1", "T", "0", "3"}}, false, Invalid + "[]", 1, StockColumn::Length},
        CellCase{"BadFraction",
                 {{"S1", "T", "a/2", "3"}},
                 false,
                 Invalid + "['[''a'' is not a valid integer value]' is not a valid floating point value]",
                 1,
                 StockColumn::Length},
        CellCase{"QtyWithBlank",
                 {{"S1", "T", "6000", " 3"}},
                 false,
                 Invalid + "['' 3'' is not a valid integer value]",
                 1,
                 StockColumn::Qty},
        CellCase{"QtyNegative", {{"S1", "T", "6000", "-1"}}, false, Invalid + "[]", 1, StockColumn::Qty},
        CellCase{
            "CostNegative", {{"S1", "T", "6000", "3", "-5"}}, false, Invalid + "[]", 1, StockColumn::Cost},
        CellCase{"PriorityText",
                 {{"S1", "T", "6000", "3", "1", "x"}},
                 false,
                 Invalid + "[''x'' is not a valid integer value]",
                 1,
                 StockColumn::Priority},
        CellCase{"BestDimensionMaxEqualsLength",
                 {{"S1", "T", "6000", "6000"}},
                 true,
                 Invalid + "[]",
                 1,
                 StockColumn::Qty},
        // The search for the bar length has no room for lengths of 10,000 units or more.
        CellCase{"BestDimensionMaxTooLong",
                 {{"S1", "T", "6000", "10000"}},
                 true,
                 Invalid + "[]",
                 1,
                 StockColumn::Qty},
        CellCase{"BestDimensionLengthTooLong",
                 {{"S1", "T", "10000", "12000"}},
                 true,
                 Invalid + "[]",
                 1,
                 StockColumn::Length}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSheetsGrid, ZeroDenominatorIsARangeError)
{
    // Guarded separately: the reason is the mixed-fraction reader's bracketed text.
    captions::CaptionTable texts;
    TableGrid grid = Stocks({{"S1", "T", "1/0", "3"}});
    engine::TPanels items;
    const data::Outcome outcome = ReadSheetsGrid(grid, false, texts, items);
    EXPECT_TRUE(outcome.message.starts_with(Invalid + "['["));
    // The cell is still named exactly, even though the message is compared only by its prefix.
    EXPECT_EQ(outcome.col, StockColumn::Length);
}

// The empty middle row is skipped, so three grid rows give two items. Label and type are trimmed,
// and "12 3/8" gives 12375. Each bar gets width 1000 (one unit, shown as "1"), and cost 12.5 gives
// 12500. p_max_cx stays 0 outside best-dimension mode, and a stock quantity of 0 is accepted.
TEST(ReadSheetsGrid, BuildsOneItemPerUsedRow)
{
    captions::CaptionTable texts;
    TableGrid grid = Stocks({{" S1 ", " Steel ", "12 3/8", "3", "12.5", "2", "rack A"},
                             {},
                             {"S2", "Alu", "6000", "0", "", "", ""}});
    engine::TPanels items;
    ASSERT_TRUE(ReadSheetsGrid(grid, false, texts, items).Ok());
    ASSERT_EQ(items.Count(), 2);
    const engine::T2DStock& s1 = items[0];
    EXPECT_EQ(s1.p_lab, "S1");
    EXPECT_EQ(s1.MatType, "Steel");
    EXPECT_EQ(s1.p_cx, 12375);
    EXPECT_EQ(s1.p_max_cx, 0);
    EXPECT_EQ(s1.p_cy, 1000);
    EXPECT_EQ(s1.p_number, 3);
    EXPECT_EQ(s1.p_cost, 12500);
    EXPECT_EQ(s1.Priority, 2);
    EXPECT_EQ(s1.disp_XSize, "12 3/8");
    EXPECT_EQ(s1.disp_YSize, "1");
    EXPECT_EQ(s1.disp_Comment, "rack A");
    EXPECT_EQ(s1.owner, engine::owSheet);
    EXPECT_EQ(items[1].p_number, 0);
    EXPECT_EQ(items[1].p_cost, 0);
}

TEST(ReadSheetsGrid, BestDimensionReadsTheLongestLengthFromQty)
{
    captions::CaptionTable texts;
    // "9999.999" is the largest maximum below the 10000-unit limit, 9999999 thousandths; in this
    // mode p_number is 0 because Qty holds a length.
    TableGrid grid = Stocks({{"S1", "T", "6000", "9999.999", "2.5"}});
    engine::TPanels items;
    ASSERT_TRUE(ReadSheetsGrid(grid, true, texts, items).Ok());
    EXPECT_EQ(items[0].p_cx, 6000000);
    EXPECT_EQ(items[0].p_max_cx, 9999999);
    EXPECT_EQ(items[0].p_number, 0);
}

TEST(ReadSheetsGrid, EmptyCostAndPriorityBecomeZeroEvenWhenALaterRowFails)
{
    captions::CaptionTable texts;
    // Row 1 reads fully and gets "0" written into its empty Cost and Priority cells; row 2 fails
    // on its negative length.
    TableGrid grid = Stocks({{"S1", "T", "6000", "3", "", "", ""}, {"S2", "T", "-1", "3", "", "", ""}});
    engine::TPanels items;
    EXPECT_FALSE(ReadSheetsGrid(grid, false, texts, items).Ok());
    EXPECT_EQ(grid.Cell(StockColumn::Cost, 1), "0");
    EXPECT_EQ(grid.Cell(StockColumn::Priority, 1), "0");
    // The failing row stopped at its length: its cells are untouched.
    EXPECT_EQ(grid.Cell(StockColumn::Cost, 2), "");
}

// ---- pieces table ----

class ReadPartsGridTest : public ::testing::TestWithParam<CellCase>
{
};

// The pieces reader fills two lists and reports every refusal on the Pieces tab.
TEST_P(ReadPartsGridTest, NamesTheColumnAndTheCell)
{
    const CellCase& c = GetParam();
    captions::CaptionTable texts;
    TableGrid grid = Pieces(c.rows);
    engine::TPanels items;
    engine::TPanels qtyItems;
    const data::Outcome outcome = ReadPartsGrid(grid, texts, items, qtyItems);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.tab, data::Tab::Pieces);
    EXPECT_EQ(outcome.row, c.row);
    EXPECT_EQ(outcome.col, c.col);
}

// An empty label is refused as empty, and MaxQty with a leading blank is refused as a non-integer,
// just like the stocks Qty.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReadPartsGridTest,
    ::testing::Values(
        CellCase{"EmptyTable", {}, false, "pieces list is empty", 1, 0},
        CellCase{"EmptyLabel",
                 {{"", "T", "100", "1"}},
                 false,
                 "the field can not be empty[]",
                 1,
                 PieceColumn::Label},
        CellCase{"NegativeLength", {{"A", "T", "-100", "1"}}, false, Invalid + "[]", 1, PieceColumn::Length},
        CellCase{"NegativeQty", {{"A", "T", "100", "-2", "3"}}, false, Invalid + "[]", 1, PieceColumn::Qty},
        CellCase{"MaxQtyWithBlank",
                 {{"A", "T", "100", "2", " 3"}},
                 false,
                 Invalid + "['' 3'' is not a valid integer value]",
                 1,
                 PieceColumn::MaxQty},
        // Both quantities empty: MaxQty is filled with the empty Qty and fails first.
        CellCase{"BothQuantitiesEmpty",
                 {{"A", "T", "100", "", ""}},
                 false,
                 Invalid + "['''' is not a valid integer value]",
                 1,
                 PieceColumn::MaxQty}),
    [](const auto& info) { return std::string(info.param.name); });

// The *After fields hold the cell texts after reading; wanted is the p_number in qtyItems and
// maximum the p_number in items.
struct FillCase
{
    const char* name;
    std::string qty;
    std::string maxQty;
    std::string qtyAfter;
    std::string maxQtyAfter;
    int32_t wanted;
    int32_t maximum;
};

void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuantityFillTest : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(QuantityFillTest, RewritesTheQuantityCells)
{
    const FillCase& c = GetParam();
    captions::CaptionTable texts;
    // The comment column is left empty, so only the quantity rules decide the outcome.
    TableGrid grid = Pieces({{"A", "T", "100", c.qty, c.maxQty, ""}});
    engine::TPanels items;
    engine::TPanels qtyItems;
    ASSERT_TRUE(ReadPartsGrid(grid, texts, items, qtyItems).Ok());
    EXPECT_EQ(grid.Cell(PieceColumn::Qty, 1), c.qtyAfter);
    EXPECT_EQ(grid.Cell(PieceColumn::MaxQty, 1), c.maxQtyAfter);
    EXPECT_EQ(qtyItems[0].p_number, c.wanted);
    EXPECT_EQ(items[0].p_number, c.maximum);
}

// An empty or blank MaxQty takes the Qty, and an empty Qty takes the MaxQty. A MaxQty below Qty is
// raised to Qty (3 under 7 becomes 7), and a larger MaxQty is kept (5 and 7 stay). Both cells are
// written back to the grid.
INSTANTIATE_TEST_SUITE_P(Rules, QuantityFillTest,
                         ::testing::Values(FillCase{"MaxQtyEmpty", "5", "", "5", "5", 5, 5},
                                           FillCase{"MaxQtyBlank", "5", "  ", "5", "5", 5, 5},
                                           FillCase{"QtyEmpty", "", "5", "5", "5", 5, 5},
                                           FillCase{"MaxBelowQty", "7", "3", "7", "7", 7, 7},
                                           FillCase{"MaxAboveQty", "5", "7", "5", "7", 5, 7},
                                           FillCase{"BothZero", "0", "0", "0", "0", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first read fails at row 2, Qty "x", yet row 1's MaxQty has already been rewritten to "2" and
// stays. After that cell is fixed, a second read into the same lists gives exactly two entries
// each, so entries from the earlier call are not kept. "1 1/2" gives 1500, and each piece can be
// rotated and is owned by owPart.
TEST(ReadPartsGrid, BuildsTwoAlignedListsAndKeepsRewritesOfEarlierRows)
{
    captions::CaptionTable texts;
    TableGrid grid = Pieces({{" A ", " T ", "1 1/2", "2", "", "cut first"}, {"B", "T", "100", "x", "1"}});
    engine::TPanels items;
    engine::TPanels qtyItems;
    const data::Outcome outcome = ReadPartsGrid(grid, texts, items, qtyItems);
    EXPECT_EQ(outcome.row, 2);
    EXPECT_EQ(outcome.col, PieceColumn::Qty);
    EXPECT_EQ(grid.Cell(PieceColumn::MaxQty, 1), "2");

    grid.SetCell(PieceColumn::Qty, 2, "1");
    ASSERT_TRUE(ReadPartsGrid(grid, texts, items, qtyItems).Ok());
    ASSERT_EQ(items.Count(), 2);
    ASSERT_EQ(qtyItems.Count(), 2);
    EXPECT_EQ(items[0].p_lab, "A");
    EXPECT_EQ(items[0].MatType, "T");
    EXPECT_EQ(items[0].p_cx, 1500);
    EXPECT_EQ(items[0].disp_XSize, "1 1/2");
    EXPECT_EQ(items[0].disp_Comment, "cut first");
    EXPECT_TRUE(items[0].p_can_rotate);
    EXPECT_EQ(items[0].owner, engine::owPart);
    EXPECT_EQ(qtyItems[1].p_lab, "B");
}

} // namespace
} // namespace barvell::app
