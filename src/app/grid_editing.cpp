/*
 * Holds the table rules behind key presses, clicks and the in-cell list editors, working on the
 * TableGrid alone. A click runs OnGridClick, which says which editor to open. The type editor
 * opens on TypeEditorText and closes through CommitTypeEditor, after which a refused name may go
 * through AddTypeName. The priority editor opens at PriorityEditorIndex and closes through
 * CommitPriorityEditor.
 */
#include "app/grid_editing.h"

#include "data/cell_values.h"
#include "data/table_grid.h"
#include "data/text_util.h"
#include "data/type_list.h"
#include "engine/pubfunc.h"

#include <algorithm>

namespace barvell::app {

using data::Outcome;
using data::StockColumn;
using data::TableGrid;
using data::TableKind;
using data::TableTotals;
using data::TextSource;
using data::Trim;

bool TableKeyPress(TableGrid& grid, bool enter)
{
    bool wrapped = false;
    if (enter) {
        const int n = grid.ColCount();
        // The cell's index in reading order plus one: with 5 columns and the cursor at column 4 of
        // row 2, p = 15, which moves to column 0 of row 3 and counts as a wrap.
        const int p = grid.CurrentRow() * n + grid.CurrentCol() + 1;
        // The grid grows before SetCurrent, so the target row exists.
        if (p / n >= grid.RowCount())
            grid.Grow();
        grid.SetCurrent(p % n, p / n);
        wrapped = p % n == 0;
    }
    // This is checked again after the move, so the current row always has a row below it.
    if (grid.CurrentRow() + 1 >= grid.RowCount())
        grid.Grow();
    return wrapped;
}

Outcome TotalSheetsData(TableGrid& sheets, bool enter, TableTotals& totals, const TextSource& texts)
{
    if (TableKeyPress(sheets, enter))
        return data::TotalOfSheets(sheets, totals, texts);
    return {};
}

Outcome TotalPartsData(TableGrid& parts, bool enter, TableTotals& totals, const TextSource& texts)
{
    if (TableKeyPress(parts, enter))
        return data::TotalOfParts(parts, totals, texts);
    return {};
}

ListEditor OnGridClick(TableGrid& grid)
{
    const int col = grid.CurrentCol();
    const int row = grid.CurrentRow();
    // Copying starts at row 2 because row 1, the first row the job's loops read, has only row 0
    // above it.
    if (row >= 2 && Trim(grid.Cell(col, row)).empty())
        grid.SetCell(col, row, grid.Cell(col, row - 1));
    if (col == StockColumn::Type) // the same index in both tables
        return ListEditor::Type;
    if (grid.Kind() == TableKind::Stocks && col == StockColumn::Priority)
        return ListEditor::Priority;
    return ListEditor::None;
}

std::string TypeEditorText(const TableGrid& grid)
{
    return Trim(grid.Cell(grid.CurrentCol(), grid.CurrentRow()));
}

namespace {

bool IsListedType(const std::vector<std::string>& editorItems, const std::string& trimmed)
{
    return std::any_of(editorItems.begin(), editorItems.end(),
                       [&](const std::string& item) { return Trim(item) == trimmed; });
}

} // namespace

bool CommitTypeEditor(TableGrid& grid, std::string_view editorText,
                      const std::vector<std::string>& editorItems)
{
    std::string text = Trim(editorText);
    // An empty text passes this check and clears the cell.
    if (!text.empty() && !IsListedType(editorItems, text))
        return false;
    grid.SetCell(grid.CurrentCol(), grid.CurrentRow(), text);
    return true;
}

void AddTypeName(std::string_view name, std::vector<std::string>& editorItems,
                 std::vector<std::string>& checkedTypeNames)
{
    std::string text = Trim(name);
    if (text.empty() || IsListedType(editorItems, text))
        return;
    editorItems.push_back(text);
    // Only the editor's items are sorted; the new name is appended to checkedTypeNames, which
    // selects it for optimising.
    data::SortTypeItems(editorItems);
    checkedTypeNames.push_back(std::move(text));
}

const std::vector<std::string>& PriorityItems()
{
    static const std::vector<std::string> items{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return items;
}

int PriorityEditorIndex(const std::string& cellText)
{
    // Read as the job reads a priority.
    const data::CellNumber read = data::ReadCell(data::CellKind::WholeNumber, cellText);
    if (!read.Ok())
        return 0;
    // Traced: "3" gives 3, "12" gives -1, and a text ReadCell refuses gives 0.
    return read.value >= 0 && read.value <= 9 ? read.value : -1;
}

void CommitPriorityEditor(TableGrid& grid, std::string_view editorText)
{
    grid.SetCell(grid.CurrentCol(), grid.CurrentRow(), Trim(editorText));
}

} // namespace barvell::app
