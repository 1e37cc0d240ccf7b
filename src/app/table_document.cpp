/*
 * Keeps each table's undo and redo lists and holds the pair of table documents. A recorded step
 * holds either a whole copy of the table or just the cells that a block edit changed. Undo pops a
 * step, Apply turns it into its own reverse, and the result goes onto the redo list. Redo does the
 * same in the other direction through Push, so both lists stay within StepLimit. Reset rebuilds
 * both documents but carries over their option-file folders and column widths.
 */
#include "app/table_document.h"

#include <algorithm>
#include <utility>

namespace barvell::app {

namespace {

// The width x height cells of grid at (col, row) that exist, and the row count: what UndoBlockEdit
// needs to put them back.
BlockEdit CaptureBlock(const data::TableGrid& grid, int col, int row, int width, int height)
{
    BlockEdit edit;
    edit.col = col;
    edit.row = row;
    edit.oldRowCount = grid.RowCount();
    // Only cells inside the grid are kept, so a block running past the last row or column is cut
    // short: a block 3 wide at column 4 of a 5-column grid keeps column 4 alone.
    for (int r = row; r < row + height && r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = col; c < col + width && c < grid.ColCount(); ++c)
            cells.push_back(grid.Cell(c, r));
        edit.oldCells.push_back(std::move(cells));
    }
    return edit;
}

} // namespace

void TableHistory::RecordTable(std::string name, const data::TableGrid& before)
{
    Push(Step{std::move(name), before});
    m_redo.clear();
}

void TableHistory::RecordBlock(std::string name, BlockEdit before, const data::TableGrid& after, int width,
                               int height)
{
    BlockStep step;
    // The redo cells are read at before's corner before before is moved into undo; putting the
    // move first would read a moved-from edit.
    step.redo = CaptureBlock(after, before.col, before.row, width, height);
    step.undo = std::move(before);
    Push(Step{std::move(name), std::move(step)});
    m_redo.clear();
}

void TableHistory::Push(Step step)
{
    // When the limit is reached the oldest step is dropped; Redo pushes through here too, so a
    // redone step can also push out the oldest one.
    if (m_undo.size() >= StepLimit)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(step));
}

TableHistory::Step TableHistory::Apply(Step step, data::TableGrid& grid)
{
    if (auto* table = std::get_if<data::TableGrid>(&step.change)) {
        // The swap puts the stored table in place and leaves the current one in the step, so the
        // returned step reverses this one.
        std::swap(grid, *table);
        return step;
    }
    BlockStep& block = std::get<BlockStep>(step.change);
    UndoBlockEdit(grid, block.undo);
    // The row is clamped because the restored table may have fewer rows than the edit's corner,
    // and the swap below makes the returned step write the other cell set next time.
    grid.SetCurrent(block.undo.col, std::min(block.undo.row, grid.RowCount() - 1));
    std::swap(block.undo, block.redo);
    return step;
}

bool TableHistory::Undo(data::TableGrid& grid)
{
    if (m_undo.empty())
        return false;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(Apply(std::move(step), grid));
    return true;
}

bool TableHistory::Redo(data::TableGrid& grid)
{
    if (m_redo.empty())
        return false;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    Push(Apply(std::move(step), grid));
    return true;
}

void TableHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

TableDocument::TableDocument(TableKind kind) : Grid(kind) {}

TablesState::TablesState() : m_documents{TableDocument(TableKind::Stocks), TableDocument(TableKind::Pieces)}
{
}

void TablesState::Reset()
{
    for (TableDocument& document : m_documents) {
        TableDocument fresh(document.Kind());
        fresh.Folders = std::move(document.Folders);
        fresh.ColumnWidths = std::move(document.ColumnWidths);
        document = std::move(fresh);
    }
    BestDimension = false;
}

} // namespace barvell::app
