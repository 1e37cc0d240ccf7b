#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/text_source.h"

namespace barvell::data {

// The texts of the total boxes under a table (EditTotalSheetsArea / Number / Cost and the two
// piece boxes). cost is unused for the pieces table.
struct TableTotals
{
    std::string length = "0";
    std::string quantity = "0";
    std::string cost = "0";
};

// Validates the data rows whose Length and Qty cells are both non-empty and, when all pass,
// refreshes totals. On the first failing cell: that cell becomes current, totals keep their
// texts, and the outcome holds "[" + reason + "]" + the column's message (reason empty for a
// value out of range) with the tab and cell. An empty stock Cost cell of a checked row is set to
// "0" on the way. (The caller also empties its StockItems / PieceItems.)
Outcome TotalOfSheets(TableGrid& sheets, TableTotals& totals, const TextSource& texts);
Outcome TotalOfParts(TableGrid& parts, TableTotals& totals, const TextSource& texts);
// TotalOfSheets or TotalOfParts by the grid's kind.
Outcome TotalOfTable(TableGrid& grid, TableTotals& totals, const TextSource& texts);

// Key press in a table (TotalSheetsData / TotalPartsData). Enter moves to the next cell in
// reading order, growing the table by 10 rows at its end; any key grows the table when the
// current row is its last. Returns true when Enter wrapped to column 0 (the caller then
// recomputes the totals; TotalSheetsData / TotalPartsData below do that themselves).
bool TableKeyPress(TableGrid& grid, bool enter);
Outcome TotalSheetsData(TableGrid& sheets, bool enter, TableTotals& totals, const TextSource& texts);
Outcome TotalPartsData(TableGrid& parts, bool enter, TableTotals& totals, const TextSource& texts);

// Which in-cell list editor a click opens.
enum class ListEditor { None, Type, Priority };

// Click in a table (OnSheetGridClick / OnPartsGridClick): from row 2 down, an empty (trimmed)
// current cell receives the text of the cell above; then says which editor to open on the
// current cell (Type column: the type editor; stocks Priority column: the priority editor).
ListEditor OnGridClick(TableGrid& grid);

// The text the type editor shows when it opens: the current cell's trimmed text.
std::string TypeEditorText(const TableGrid& grid);
// The type editor loses the focus (OnLostTypeFocus): a trimmed text that differs from the
// trimmed text of every item is inserted as the first item and appended to checkedTypeNames;
// the trimmed text is written into the grid's current cell. An empty text is written but never
// added as a type name.
void CommitTypeEditor(TableGrid& grid, std::string_view editorText, std::vector<std::string>& editorItems,
                      std::vector<std::string>& checkedTypeNames);

// The priority editor's fixed items "0" to "9".
const std::vector<std::string>& PriorityItems();
// Entry selected when the priority editor opens on a cell: its integer value when 0..9, 0 for a
// text that is not an integer, -1 (none) for an integer outside 0..9.
int PriorityEditorIndex(const std::string& cellText);
// The priority editor loses the focus (Onexitprioritycombobox): its trimmed text is written
// into the current cell.
void CommitPriorityEditor(TableGrid& grid, std::string_view editorText);

// True for the columns that sort as numbers (stocks Length, Qty, Cost; pieces Length, Qty, MaxQty).
bool IsNumericColumn(TableKind kind, int col);
// Header click on column col (onsheetsGridMousedown / onpartsGridMousedown): the same column
// again inverts the direction, then every data row is sorted (descending first), equal rows
// keeping their order, empty rows included. Numeric columns read as length texts; when one of
// their cells cannot be read, nothing is moved and the outcome names the cell with
// "[" + reason + "]" + the column's message.
Outcome SortByColumn(TableGrid& grid, int col, const TextSource& texts);

// Delete This Record on the current row (SheetsDeleteClick / PartsDeleteClick): pushes the row
// onto the undo stack, moves the rows below up (the table keeps at least one data row, which is
// then blanked) and recomputes the totals. A table whose only data row is blank is left alone.
Outcome DeleteRecord(TableGrid& grid, TableTotals& totals, const TextSource& texts);
// Undo (ButtonUndoSheetRecordClick / ButtonUndoPieceRecordClick): reinserts the most recently
// deleted row at its saved index (clamped into the table), or every row of the most recent
// Delete Empty, and recomputes the totals.
Outcome UndoRecord(TableGrid& grid, TableTotals& totals, const TextSource& texts);
// Whether the Undo button is enabled.
bool UndoEnabled(const TableGrid& grid);
// Delete Empty: removes, from the last data row up, every row whose trimmed Qty is empty or "0",
// each as Delete This Record does, all of them one undo step; then restores the current row (or
// the last row) and recomputes the totals once.
Outcome DeleteEmptyRecords(TableGrid& grid, TableTotals& totals, const TextSource& texts);
// Delete All Records (SheetsDeleteAllClick / PartsDeleteAllClick): blanks every data cell,
// keeps the row count and the undo stack, recomputes the totals.
Outcome DeleteAllRecords(TableGrid& grid, TableTotals& totals, const TextSource& texts);

// Column titles from the caption table. Best-dimension mode shows "Max Length Caption" on the
// stocks Qty column and the cost caption + "/" + measureText on the Cost column.
std::vector<std::string> StockColumnTitles(const TextSource& texts, bool bestDimension,
                                           std::string_view measureText);
std::vector<std::string> PieceColumnTitles(const TextSource& texts);
// Writes titles into row 0.
void SetColumnTitles(TableGrid& grid, const std::vector<std::string>& titles);

// What the best-dimension switch shows on the stocks tab (SwitchBestDimension).
struct BestDimensionView
{
    std::string qtyTitle;      // header of stocks column 3
    std::string costTitle;     // header of stocks column 4
    bool totalsVisible = true; // the three stock total boxes and their labels
    // The stocks tab's Append, Delete Empty, Import, Export and Print Label buttons.
    bool appendEnabled = true;
    bool deleteEmptyEnabled = true;
    bool importEnabled = true;
    bool exportEnabled = true;
    bool printLabelEnabled = true;
};
BestDimensionView SwitchBestDimension(bool bestDimension, const TextSource& texts,
                                      std::string_view measureText);
// Applies the view's titles to the stocks grid's header row.
void ApplyBestDimension(TableGrid& sheets, const BestDimensionView& view);

} // namespace barvell::data
