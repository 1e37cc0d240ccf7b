#pragma once

#include "data/table_grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace barvell::app {

// A rectangle of cell texts: rows of cells, as a spreadsheet copies them to the clipboard.
using CellBlock = std::vector<std::vector<std::string>>;

// Reads clipboard text copied from a spreadsheet: one row per line (LF or CR LF; a line end after
// the last line adds no row), cells separated by tabs. An empty text is an empty block.
CellBlock ParseCellBlock(std::string_view text);

// The cells of columns col0..col1 and rows row0..row1 (grid numbering, clamped into the data
// rows and columns) as tab-separated lines, each ending with a line feed.
std::string CopyCellBlock(const data::TableGrid& grid, int col0, int row0, int col1, int row1);

// What one block edit replaced, so that it can be taken back in one step.
struct BlockEdit
{
    int col = 0;
    int row = 1;
    int oldRowCount = 0;
    CellBlock oldCells;
};

// Writes block with its top-left cell at (col, row). Cells right of the last column are dropped;
// the table grows by 10 rows at a time until a blank row is left below the block. Returns what
// the edit replaced.
BlockEdit PasteCellBlock(data::TableGrid& grid, int col, int row, const CellBlock& block);

// Blanks the cells of columns col0..col1 and rows row0..row1 (clamped into the data rows).
BlockEdit ClearCellBlock(data::TableGrid& grid, int col0, int row0, int col1, int row1);

// Takes a block edit back: the old texts return and the row count is restored.
void UndoBlockEdit(data::TableGrid& grid, const BlockEdit& edit);

} // namespace barvell::app
