#include "app/cell_block.h"

#include <gtest/gtest.h>

namespace barvell::app {
namespace {

using data::TableGrid;
using data::TableKind;

TEST(CellBlock, ParsesSpreadsheetClipboardText)
{
    // CR LF and LF line ends; a final line end adds no row; empty cells between tabs are kept.
    CellBlock block = ParseCellBlock("A\t\t6000\r\nB\t2\n\n");
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0], (std::vector<std::string>{"A", "", "6000"}));
    EXPECT_EQ(block[1], (std::vector<std::string>{"B", "2"}));
    EXPECT_EQ(block[2], (std::vector<std::string>{""}));
    EXPECT_TRUE(ParseCellBlock("").empty());
}

TEST(CellBlock, PasteGrowsTheTableAndUndoRestoresEverything)
{
    TableGrid grid(TableKind::Pieces, 4); // rows 1..3
    grid.SetCell(0, 2, "old");
    grid.SetCell(5, 2, "note");
    const CellBlock block = ParseCellBlock("P1\tSteel\t100\t2\t3\tx\ty\nP2\tSteel\t200\n");
    BlockEdit edit = PasteCellBlock(grid, 0, 2, block);
    // Rows 2 and 3 filled; the table grew by 10 so that a blank row is left below.
    EXPECT_EQ(grid.RowCount(), 14);
    EXPECT_EQ(grid.Row(2), (std::vector<std::string>{"P1", "Steel", "100", "2", "3", "x"}));
    EXPECT_EQ(grid.Cell(0, 3), "P2");
    EXPECT_EQ(grid.Cell(3, 3), ""); // a short row leaves the rest of its cells alone

    UndoBlockEdit(grid, edit);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(0, 2), "old");
    EXPECT_EQ(grid.Cell(5, 2), "note");
    EXPECT_EQ(grid.Cell(0, 3), "");
}

TEST(CellBlock, PasteRightOfTheTableDropsTheOverhangingCells)
{
    TableGrid grid(TableKind::Stocks, 10);
    PasteCellBlock(grid, 5, 1, ParseCellBlock("a\tb\tc\td"));
    EXPECT_EQ(grid.Cell(5, 1), "a");
    EXPECT_EQ(grid.Cell(6, 1), "b");
    EXPECT_EQ(grid.RowCount(), 10);
}

TEST(CellBlock, CopyAndClearARangeWithUndo)
{
    TableGrid grid(TableKind::Stocks, 5);
    grid.SetRow(1, {"A", "Steel", "6000", "4", "", "0", "n"});
    grid.SetRow(2, {"B", "Steel", "3000", "1", "2", "1", ""});
    EXPECT_EQ(CopyCellBlock(grid, 0, 1, 2, 2), "A\tSteel\t6000\nB\tSteel\t3000\n");
    // A range reaching past the table is clamped.
    EXPECT_EQ(CopyCellBlock(grid, 5, 2, 99, 99), "1\t\n\t\n\t\n");

    BlockEdit edit = ClearCellBlock(grid, 1, 1, 3, 2);
    EXPECT_EQ(grid.Row(1), (std::vector<std::string>{"A", "", "", "", "", "0", "n"}));
    EXPECT_EQ(grid.Cell(3, 2), "");
    UndoBlockEdit(grid, edit);
    EXPECT_EQ(grid.Row(2), (std::vector<std::string>{"B", "Steel", "3000", "1", "2", "1", ""}));
}

} // namespace
} // namespace barvell::app
