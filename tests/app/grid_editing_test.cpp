/*
 * Checks the editing rules of the stock and piece grids. It covers what Enter and other keys do to
 * the current cell and the row count, and how a click fills an empty cell from the row above and
 * names the list editor to open. It also covers how the type and priority editors accept or reject
 * text, and how best-dimension mode retitles columns, hides totals, disables buttons and changes
 * what the totals check accepts. Each test builds TableGrid objects directly, sets rows and the
 * current cell, calls the function under test and reads the grid back.
 */
#include "app/best_dimension_view.h"
#include "app/grid_editing.h"

#include "captions/caption_table.h"
#include "data/table_grid.h"
#include "data/tables.h"

#include <gtest/gtest.h>

namespace barvell::app {
namespace {

using data::PieceColumn;
using data::StockColumn;
using data::TableGrid;
using data::TableKind;
using data::TableTotals;

TEST(EnterKey, LastCellGrowsTheTableWrapsAndRefreshesTotals)
{
    const captions::CaptionTable texts;
    TableGrid sheets(TableKind::Stocks);
    // Length 100 with quantity 2 is why the length total below reads 200.
    sheets.SetRow(500, {"A", "T", "100", "2", "1", "0", ""});
    sheets.SetCurrent(StockColumn::Comment, 500);
    TableTotals totals;
    // With true this is the Enter press on the comment cell of row 500. It grows the grid to 511
    // rows, ten below row 500, wraps the cursor to column 0 of row 501 and fills the totals.
    ASSERT_TRUE(TotalSheetsData(sheets, true, totals, texts).Ok());
    EXPECT_EQ(sheets.RowCount(), 511);
    EXPECT_EQ(sheets.CurrentCol(), 0);
    EXPECT_EQ(sheets.CurrentRow(), 501);
    EXPECT_EQ(totals.length, "200");

    // Inside a row Enter only moves right, without totals.
    sheets.SetCurrent(StockColumn::Length, 3);
    EXPECT_FALSE(TableKeyPress(sheets, true));
    EXPECT_EQ(sheets.CurrentCol(), StockColumn::Qty);
    EXPECT_EQ(sheets.CurrentRow(), 3);

    // Any key typed in the last row leaves at least one row below.
    TableGrid parts(TableKind::Pieces, 4);
    // Row 3 is the last of four rows, so a key other than Enter adds ten rows (4 to 14) while the
    // cursor stays where it was.
    parts.SetCurrent(2, 3);
    EXPECT_FALSE(TableKeyPress(parts, false));
    EXPECT_EQ(parts.RowCount(), 14);
    EXPECT_EQ(parts.CurrentRow(), 3);
}

TEST(GridClick, FillsDownFromRowTwoAndNamesTheEditor)
{
    TableGrid sheets(TableKind::Stocks, 4);
    sheets.SetRow(1, {"A", "Alu", "", "", "", "3", ""});
    // Row 2 is empty apart from a blank-only priority, so each click below copies the value of row
    // 1 in the clicked column.
    sheets.SetRow(2, {"", "", "", "", "", " ", ""});
    sheets.SetCurrent(StockColumn::Label, 2);
    // A label cell is filled but opens no editor; type and priority cells name their list editor.
    EXPECT_EQ(OnGridClick(sheets), ListEditor::None);
    EXPECT_EQ(sheets.Cell(StockColumn::Label, 2), "A");
    sheets.SetCurrent(StockColumn::Type, 2);
    EXPECT_EQ(OnGridClick(sheets), ListEditor::Type);
    EXPECT_EQ(sheets.Cell(StockColumn::Type, 2), "Alu");
    sheets.SetCurrent(StockColumn::Priority, 2); // a blank-only cell counts as empty
    EXPECT_EQ(OnGridClick(sheets), ListEditor::Priority);
    EXPECT_EQ(sheets.Cell(StockColumn::Priority, 2), "3");

    // Row 1 takes nothing from the header.
    sheets.SetCurrent(StockColumn::Length, 1);
    EXPECT_EQ(OnGridClick(sheets), ListEditor::None);
    EXPECT_EQ(sheets.Cell(StockColumn::Length, 1), "");

    TableGrid parts(TableKind::Pieces);
    parts.SetCurrent(PieceColumn::Comment, 1);
    EXPECT_EQ(OnGridClick(parts), ListEditor::None);
    parts.SetCurrent(PieceColumn::Type, 1);
    EXPECT_EQ(OnGridClick(parts), ListEditor::Type);
}

TEST(ListEditors, TypeEditorTakesOnlyListedNames)
{
    TableGrid parts(TableKind::Pieces);
    parts.SetCurrent(PieceColumn::Type, 4);
    parts.SetCell(PieceColumn::Type, 4, "Alu");
    std::vector<std::string> items{"Alu", "Steel"};
    // The typed text is trimmed before it is matched, so " Steel " commits as "Steel". Matching is
    // otherwise exact and case-sensitive, as the rejected "steel" shows.
    EXPECT_TRUE(CommitTypeEditor(parts, " Steel ", items));
    EXPECT_EQ(parts.Cell(PieceColumn::Type, 4), "Steel");
    EXPECT_EQ(TypeEditorText(parts), "Steel");
    // Not in the list: the cell keeps its text, whatever the list offers that starts alike.
    for (const char* typed : {"St", "steel", "Wood", "Steel 2"}) {
        EXPECT_FALSE(CommitTypeEditor(parts, typed, items)) << typed;
        EXPECT_EQ(parts.Cell(PieceColumn::Type, 4), "Steel") << typed;
    }
    EXPECT_TRUE(CommitTypeEditor(parts, "  ", items)) << "an empty type clears the cell";
    EXPECT_EQ(parts.Cell(PieceColumn::Type, 4), "");
    // Commits leave the offered list untouched; only AddTypeName grows it.
    EXPECT_EQ(items, (std::vector<std::string>{"Alu", "Steel"}));
}

TEST(ListEditors, AddedTypeNameTakesItsSortedPlaceAndIsSelected)
{
    std::vector<std::string> items{"Alu", "Steel"};
    std::vector<std::string> checked{"Alu"};
    // The name is trimmed, inserted at its sorted place and also added to the checked names.
    AddTypeName(" Pine ", items, checked);
    EXPECT_EQ(items, (std::vector<std::string>{"Alu", "Pine", "Steel"}));
    EXPECT_EQ(checked, (std::vector<std::string>{"Alu", "Pine"}));
    AddTypeName("Steel", items, checked);
    AddTypeName(" ", items, checked);
    EXPECT_EQ(items.size(), 3u) << "a listed or empty name is not added again";
    EXPECT_EQ(checked.size(), 2u);
}

TEST(ListEditors, PriorityEditor)
{
    EXPECT_EQ(PriorityItems().size(), 10u);
    // A digit from 0 to 9 gives its own index. Text that is not a number, or is empty, selects
    // entry 0, while 12, past the ten entries, gives -1.
    EXPECT_EQ(PriorityEditorIndex("3"), 3);
    EXPECT_EQ(PriorityEditorIndex("x"), 0);
    EXPECT_EQ(PriorityEditorIndex(""), 0);
    EXPECT_EQ(PriorityEditorIndex("12"), -1);
    TableGrid sheets(TableKind::Stocks);
    sheets.SetCurrent(StockColumn::Priority, 2);
    CommitPriorityEditor(sheets, " 7 ");
    EXPECT_EQ(sheets.Cell(StockColumn::Priority, 2), "7");
}

TEST(BestDimension, TitlesAndButtons)
{
    const captions::CaptionTable texts;
    // The unit is appended to the price title, so "mm" yields "Price/mm". In best-dimension mode
    // the totals are hidden and every list button is disabled.
    const BestDimensionView on = SwitchBestDimension(true, texts, "mm");
    EXPECT_EQ(on.qtyTitle, "maximum length");
    EXPECT_EQ(on.costTitle, "Price/mm");
    EXPECT_FALSE(on.totalsVisible);
    EXPECT_FALSE(on.appendEnabled || on.deleteEmptyEnabled || on.importEnabled || on.exportEnabled ||
                 on.printLabelEnabled);
    const BestDimensionView off = SwitchBestDimension(false, texts, "mm");
    EXPECT_EQ(off.qtyTitle, "Quantity");
    EXPECT_EQ(off.costTitle, "Price");
    EXPECT_TRUE(off.totalsVisible && off.appendEnabled && off.deleteEmptyEnabled && off.importEnabled &&
                off.exportEnabled && off.printLabelEnabled);

    TableGrid sheets(TableKind::Stocks);
    data::SetColumnTitles(sheets, data::StockColumnTitles(texts, false, "mm"));
    // Applying the view renames the quantity and price headers in row 0 and switches the grid's
    // own mode flag.
    ApplyBestDimension(sheets, on);
    EXPECT_EQ(sheets.Row(0), (std::vector<std::string>{"Name", "Stocks Type", "Length", "maximum length",
                                                       "Price/mm", "priority", "note"}));
    // The grid knows its mode, so the totals check reads Qty as a length ("3000.5" a valid maximum).
    sheets.SetRow(1, {"R", "U", "1000", "3000.5", "2", "0", ""});
    data::TableTotals totals;
    EXPECT_TRUE(sheets.BestDimension());
    EXPECT_TRUE(data::TotalOfSheets(sheets, totals, texts).Ok());
    ApplyBestDimension(sheets, off);
    EXPECT_FALSE(sheets.BestDimension());
    // Outside best-dimension mode the fractional quantity 3000.5 fails the totals check.
    EXPECT_FALSE(data::TotalOfSheets(sheets, totals, texts).Ok());
    EXPECT_EQ(
        data::PieceColumnTitles(texts),
        (std::vector<std::string>{"name", "Stocks Type", "length", "quantity", "maximum quantity", "note"}));
}

} // namespace
} // namespace barvell::app
