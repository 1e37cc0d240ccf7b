/*
 * Clipboard-style block editing of a table grid: it reads tab-separated text into a block, copies
 * a grid rectangle out as such text, and pastes or blanks a rectangle. Before changing anything,
 * paste and clear record the cells they replace and the row count in a BlockEdit through
 * SaveBlock. UndoBlockEdit uses that record to take the edit back in one step. Every range is
 * clamped to start at row 1, so the header row 0 is never written.
 */
#include "app/cell_block.h"

#include <algorithm>

namespace barvell::app {

CellBlock ParseCellBlock(std::string_view text)
{
    CellBlock block;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed still makes a row; a trailing line feed leaves text
        // empty, so the loop ends without an extra row.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> cells;
        // A line with no tab is one cell, and an empty line gives one empty cell; "a\t\tb" gives
        // three cells with an empty middle one.
        for (;;) {
            size_t tab = line.find('\t');
            cells.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line = line.substr(tab + 1);
        }
        block.push_back(std::move(cells));
    }
    return block;
}

std::string CopyCellBlock(const data::TableGrid& grid, int col0, int row0, int col1, int row1)
{
    col0 = std::max(col0, 0);
    col1 = std::min(col1, grid.ColCount() - 1);
    // Row 0 is the header row, so copying starts at row 1 at the earliest.
    row0 = std::max(row0, 1);
    row1 = std::min(row1, grid.RowCount() - 1);
    std::string text;
    for (int r = row0; r <= row1; ++r) {
        for (int c = col0; c <= col1; ++c) {
            if (c > col0)
                text += '\t';
            text += grid.Cell(c, r);
        }
        text += '\n';
    }
    return text;
}

namespace {

BlockEdit SaveBlock(const data::TableGrid& grid, int col, int row, int cols, int rows)
{
    BlockEdit edit;
    edit.col = col;
    edit.row = row;
    edit.oldRowCount = grid.RowCount();
    // Both limits stop at the grid's present size, so rows that a paste adds by growing are not
    // saved; undo removes them through oldRowCount instead.
    for (int r = row; r < row + rows && r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = col; c < col + cols && c < grid.ColCount(); ++c)
            cells.push_back(grid.Cell(c, r));
        edit.oldCells.push_back(std::move(cells));
    }
    return edit;
}

} // namespace

BlockEdit PasteCellBlock(data::TableGrid& grid, int col, int row, const CellBlock& block)
{
    col = std::clamp(col, 0, grid.ColCount() - 1);
    row = std::max(row, 1);
    int width = 0;
    for (const auto& cells : block)
        width = std::max(width, static_cast<int>(cells.size()));
    // The widest block row sets the width, cut to the columns from col rightwards; with 4 columns
    // and col 2, a 3-cell row keeps 2 cells.
    width = std::min(width, grid.ColCount() - col);
    const int height = static_cast<int>(block.size());
    BlockEdit edit = SaveBlock(grid, col, row, width, height);
    // Grows until a row exists below the block: at row 1 with height 3, RowCount must reach at
    // least 5.
    while (row + height >= grid.RowCount())
        grid.Grow();
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width && c < static_cast<int>(block[static_cast<size_t>(r)].size()); ++c)
            grid.SetCell(col + c, row + r, block[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    return edit;
}

BlockEdit ClearCellBlock(data::TableGrid& grid, int col0, int row0, int col1, int row1)
{
    col0 = std::max(col0, 0);
    col1 = std::min(col1, grid.ColCount() - 1);
    row0 = std::max(row0, 1);
    row1 = std::min(row1, grid.RowCount() - 1);
    if (col0 > col1 || row0 > row1)
        return SaveBlock(grid, std::max(col0, 0), std::max(row0, 1), 0, 0);
    BlockEdit edit = SaveBlock(grid, col0, row0, col1 - col0 + 1, row1 - row0 + 1);
    for (int r = row0; r <= row1; ++r)
        for (int c = col0; c <= col1; ++c)
            grid.SetCell(c, r, "");
    return edit;
}

void UndoBlockEdit(data::TableGrid& grid, const BlockEdit& edit)
{
    // The row count comes back first, which drops rows a paste added; the break then skips saved
    // rows that no longer exist.
    if (edit.oldRowCount > 0)
        grid.SetRowCount(edit.oldRowCount);
    for (size_t r = 0; r < edit.oldCells.size(); ++r) {
        const int row = edit.row + static_cast<int>(r);
        if (row >= grid.RowCount())
            break;
        for (size_t c = 0; c < edit.oldCells[r].size(); ++c)
            grid.SetCell(edit.col + static_cast<int>(c), row, edit.oldCells[r][c]);
    }
}

} // namespace barvell::app
