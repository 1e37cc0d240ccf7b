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
// "0" on the way. A total cost too large for 64 bits gives an error on the Stocks tab (cost box
// unchanged). In best-dimension mode (TableGrid::BestDimension) the stock Qty cells are read as
// lengths greater than 0 and count no bars. (The caller also empties its StockItems / PieceItems.)
Outcome TotalOfSheets(TableGrid& sheets, TableTotals& totals, const TextSource& texts);
Outcome TotalOfParts(TableGrid& parts, TableTotals& totals, const TextSource& texts);
// TotalOfSheets or TotalOfParts by the grid's kind.
Outcome TotalOfTable(TableGrid& grid, TableTotals& totals, const TextSource& texts);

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

} // namespace barvell::data
