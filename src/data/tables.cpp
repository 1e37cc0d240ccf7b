/*
 * Implements the table commands on top of TableGrid: totals, header-click sorting, record deletion
 * and undo, and column titles. TotalOfTable checks every counted row; on the first bad cell it
 * returns an Outcome built by BadCell, which also moves the grid's current cell to that cell. Each
 * row-removing command finishes by recomputing the totals through it. Removed rows are pushed onto
 * the grid's m_UndoStack as UndoEntry values, and DeleteEmptyRecords gives all of its removals one
 * shared step number so UndoRecord restores them together. The sort column and direction persist
 * in the grid's m_SortIndex and m_DecSort between calls.
 */
#include "data/tables.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "data/cell_values.h"
#include "data/text_util.h"
#include "engine/pubfunc.h"

namespace barvell::data {

namespace {

Tab TabOf(const TableGrid& grid)
{
    return grid.Kind() == TableKind::Stocks ? Tab::Stocks : Tab::Pieces;
}

// The caption key of the message for a bad cell in column col.
const char* FormatMessageKey(TableKind kind, int col)
{
    // In stocks, any column other than Length, Cost or Priority falls back to the quantity
    // message; in pieces, every column except Length, MaxQty included, gets the quantity message.
    if (kind == TableKind::Stocks) {
        switch (col) {
        case StockColumn::Length:
            return "MSG_STOCK_LENGTH_FORMAT_INVALID";
        case StockColumn::Cost:
            return "MSG_STOCK_COST_FORMAT_INVALID";
        case StockColumn::Priority:
            return "MSG_STOCK_PRIORITY_FORMAT_INVALID";
        default:
            return "MSG_STOCK_QTY_FORMAT_INVALID";
        }
    }
    return col == PieceColumn::Length ? "MSG_PIECE_LENGTH_FORMAT_INVALID" : "MSG_PIECE_QTY_FORMAT_INVALID";
}

// A cell's text as a reason names it: 'text' without the blanks at its ends.
std::string Quoted(const std::string& text)
{
    return "'" + Trim(text) + "'";
}

// Takes the user to a bad cell: "[" + reason + "]" + the column's message.
Outcome BadCell(TableGrid& grid, int col, int row, const std::string& reason, const TextSource& texts)
{
    // Moving the current cell is part of the result: the caller's grid then points at the bad
    // cell, clamped into range.
    grid.SetCurrent(col, row);
    Outcome out;
    // For example, the reason "'abc' is not above 0" becomes "['abc' is not above 0]" followed by
    // the column's message text.
    out.message = "[" + reason + "]" + texts.Text(FormatMessageKey(grid.Kind(), col));
    out.tab = TabOf(grid);
    out.row = row;
    out.col = col;
    return out;
}

// Removes the current row as Delete This Record does, without the totals. False when the
// table's only data row is blank and nothing was done.
bool RemoveCurrentRecord(TableGrid& grid, int step = 0)
{
    // A current row of 0 (the header) or one beyond the table removes nothing.
    const int row = grid.CurrentRow();
    if (row < 1 || row >= grid.RowCount())
        return false;
    if (grid.RowCount() == 2 && grid.RowBlank(1))
        return false;
    // The cells are saved before the row is changed, with the given step, so UndoRecord can put
    // the row back at the same index.
    grid.m_UndoStack.push_back(UndoEntry{row, grid.Row(row), step});
    // With more than one data row the row is removed and the current cell stays at that index
    // (clamped to the new last row); the last data row is blanked instead, so the table always
    // keeps one data row.
    if (grid.RowCount() > 2) {
        const int col = grid.CurrentCol();
        grid.RemoveRow(row);
        grid.SetCurrent(col, row);
    } else {
        grid.SetRow(row, {});
    }
    return true;
}

} // namespace

Outcome TotalOfTable(TableGrid& grid, TableTotals& totals, const TextSource& texts)
{
    const bool stocks = grid.Kind() == TableKind::Stocks;
    const int lengthCol = stocks ? StockColumn::Length : PieceColumn::Length;
    const int qtyCol = stocks ? StockColumn::Qty : PieceColumn::Qty;
    double totalLength = 0;
    int64_t totalQty = 0;
    int64_t totalCost = 0;
    bool costOverflow = false;
    // Rows with an empty Length or Qty cell are skipped; the test is on the untrimmed text, so a
    // cell holding only blanks is still read and may fail.
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cell(lengthCol, row).empty() || grid.Cell(qtyCol, row).empty())
            continue;
        int32_t length = 0;
        try {
            length = ReadLength(grid.Cell(lengthCol, row));
        } catch (const ConvertError& error) {
            return BadCell(grid, lengthCol, row, error.what(), texts);
        }
        if (length <= 0)
            return BadCell(grid, lengthCol, row, Quoted(grid.Cell(lengthCol, row)) + " is not above 0",
                           texts);
        // In best-dimension mode Qty is the longest bar length: a length text, and no bars to
        // count (the totals are not shown in that mode).
        const bool qtyIsLength = stocks && grid.BestDimension();
        int32_t qty = 0;
        try {
            qty = qtyIsLength ? ReadLength(grid.Cell(qtyCol, row)) : ReadWholeNumber(grid.Cell(qtyCol, row));
        } catch (const ConvertError& error) {
            return BadCell(grid, qtyCol, row, error.what(), texts);
        }
        // In normal mode a quantity of 0 is accepted; only in best-dimension mode must the length
        // in Qty be above 0.
        if (qty < 0 || (qtyIsLength && qty == 0))
            return BadCell(grid, qtyCol, row,
                           Quoted(grid.Cell(qtyCol, row)) + (qty < 0 ? " is below 0" : " is not above 0"),
                           texts);
        // Best-dimension rows are still validated, but with qty set to 0 they add nothing to the
        // length, quantity or cost sums.
        if (qtyIsLength)
            qty = 0;
        if (stocks) {
            if (grid.Cell(StockColumn::Cost, row).empty()) {
                // Showing the price the empty cell stands for is no change of the user's data.
                const bool modified = grid.Modified();
                grid.SetCell(StockColumn::Cost, row, "0");
                grid.SetModified(modified);
            }
            int32_t cost = 0;
            try {
                cost = ReadDecimal(grid.Cell(StockColumn::Cost, row));
            } catch (const ConvertError& error) {
                return BadCell(grid, StockColumn::Cost, row, error.what(), texts);
            }
            if (cost < 0)
                return BadCell(grid, StockColumn::Cost, row,
                               Quoted(grid.Cell(StockColumn::Cost, row)) + " is below 0", texts);
            // Extreme prices and quantities can exceed even 64 bits: the sum is checked.
            if (!costOverflow)
                costOverflow =
                    __builtin_add_overflow(totalCost, static_cast<int64_t>(cost) * qty, &totalCost);
        }
        totalQty += qty;
        // The length is multiplied in 64 bits before conversion: rows 6000×3 and 2500×2 give
        // 23000, stored below as 23000 / 1000.
        totalLength += static_cast<double>(static_cast<int64_t>(length) * qty);
    }
    // The length and quantity totals are stored before the cost check, so they are updated even
    // when the cost outcome is returned.
    totals.length = FloatToStr(totalLength / 1000.0);
    totals.quantity = std::to_string(totalQty);
    if (stocks) {
        // The sum is formed in 64 bits: a total price need not fit the 32-bit cell values.
        const int64_t scale = engine::NumberFormat().p_decimal > 0 ? engine::NumberFormat().p_decimal : 1000;
        int64_t shown = 0;
        if (costOverflow || __builtin_mul_overflow(totalCost, 10000 / scale, &shown)) {
            // This outcome names the Cost column but leaves the current cell and the row unset.
            Outcome out;
            out.message = "The total cost of the stocks is too large to be shown.";
            out.tab = Tab::Stocks;
            out.col = StockColumn::Cost;
            return out;
        }
        totals.cost = engine::FormatFixed4(shown);
    }
    return {};
}

Outcome TotalOfSheets(TableGrid& sheets, TableTotals& totals, const TextSource& texts)
{
    return TotalOfTable(sheets, totals, texts);
}

Outcome TotalOfParts(TableGrid& parts, TableTotals& totals, const TextSource& texts)
{
    return TotalOfTable(parts, totals, texts);
}

bool IsNumericColumn(TableKind kind, int col)
{
    if (kind == TableKind::Stocks)
        return col == StockColumn::Length || col == StockColumn::Qty || col == StockColumn::Cost;
    return col == PieceColumn::Length || col == PieceColumn::Qty || col == PieceColumn::MaxQty;
}

Outcome SortByColumn(TableGrid& grid, int col, const TextSource& texts)
{
    // An out-of-range column is ignored without touching the sort state.
    if (col < 0 || col >= grid.ColCount())
        return {};
    // Clicking the same column again flips the direction; a new column keeps the current one.
    // Starting from m_DecSort true, the first sort is descending. The state is stored even when
    // there is too little to sort.
    if (col == grid.m_SortIndex)
        grid.m_DecSort = !grid.m_DecSort;
    grid.m_SortIndex = col;
    const bool descending = grid.m_DecSort;
    const int rows = grid.RowCount();
    if (rows < 3)
        return {};

    // order holds the data row indexes 1..rows-1; the header never moves.
    std::vector<int> order(static_cast<size_t>(rows - 1));
    std::iota(order.begin(), order.end(), 1);
    // The exchange passes over adjacent rows swap only strictly out-of-order pairs, so their
    // result is the stable sort below.
    if (IsNumericColumn(grid.Kind(), col)) {
        std::vector<int32_t> keys(static_cast<size_t>(rows));
        for (int row = 1; row < rows; ++row) {
            try {
                // Every numeric column, Qty and Cost included, is read with ReadLength. The first
                // unreadable cell stops the sort with no row moved, although the sort state and
                // the current cell have already changed.
                keys[static_cast<size_t>(row)] = ReadLength(grid.Cell(col, row));
            } catch (const ConvertError& error) {
                return BadCell(grid, col, row, error.what(), texts);
            }
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int32_t ka = keys[static_cast<size_t>(a)];
            const int32_t kb = keys[static_cast<size_t>(b)];
            return descending ? ka > kb : ka < kb;
        });
    } else {
        // Text columns compare raw bytes: the comparison is case-sensitive and the cells are not
        // trimmed.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const std::string& ka = grid.Cell(col, a);
            const std::string& kb = grid.Cell(col, b);
            return descending ? ka > kb : ka < kb;
        });
    }
    std::vector<std::vector<std::string>> sorted;
    sorted.reserve(order.size());
    // Rows are copied out first because SetRow overwrites the same grid being read; SetRow then
    // sets Modified only for rows whose content changed.
    for (int row : order)
        sorted.push_back(grid.Row(row));
    for (int row = 1; row < rows; ++row)
        grid.SetRow(row, std::move(sorted[static_cast<size_t>(row - 1)]));
    return {};
}

Outcome DeleteRecord(TableGrid& grid, TableTotals& totals, const TextSource& texts)
{
    // When nothing was removed the totals are not recomputed and an empty outcome is returned.
    if (!RemoveCurrentRecord(grid))
        return {};
    return TotalOfTable(grid, totals, texts);
}

Outcome UndoRecord(TableGrid& grid, TableTotals& totals, const TextSource& texts)
{
    if (grid.m_UndoStack.empty())
        return {};
    // The rows of one step were removed from the bottom up, so putting them back from the top
    // down gives every row its old index again.
    const int step = grid.m_UndoStack.back().step;
    do {
        UndoEntry entry = std::move(grid.m_UndoStack.back());
        grid.m_UndoStack.pop_back();
        // A saved index past the end appends the row: with 4 rows, entry.row 5 becomes 4. An index
        // of 0 or less goes before the last row, and max(…, 1) keeps the header in place.
        int index = entry.row;
        if (index >= grid.RowCount())
            index = grid.RowCount();
        if (index <= 0)
            index = grid.RowCount() - 1;
        index = std::max(index, 1);
        grid.InsertRow(index);
        grid.SetRow(index, std::move(entry.cells));
    } while (step > 0 && !grid.m_UndoStack.empty() && grid.m_UndoStack.back().step == step);
    return TotalOfTable(grid, totals, texts);
}

bool UndoEnabled(const TableGrid& grid)
{
    return !grid.m_UndoStack.empty();
}

Outcome DeleteEmptyRecords(TableGrid& grid, TableTotals& totals, const TextSource& texts)
{
    const int qtyCol = grid.Kind() == TableKind::Stocks ? StockColumn::Qty : PieceColumn::Qty;
    const int savedCol = grid.CurrentCol();
    const int savedRow = grid.CurrentRow();
    // Every row removed here is one undo step.
    int step = 1;
    for (const UndoEntry& entry : grid.m_UndoStack)
        step = std::max(step, entry.step + 1);
    // Rows are scanned from the bottom up, so removing a row never shifts the rows still to be
    // checked.
    for (int row = grid.RowCount() - 1; row >= 1; --row) {
        if (row >= grid.RowCount())
            continue;
        const std::string qty = Trim(grid.Cell(qtyCol, row));
        // The quantity is trimmed, and only empty text or exactly "0" counts as empty; "00" and
        // "0.0" keep their row.
        if (!qty.empty() && qty != "0")
            continue;
        grid.SetCurrent(savedCol, row);
        // When one data row is left, RemoveCurrentRecord blanks it instead of removing it, and
        // still records it under this step; if that row is already blank, it is left alone.
        RemoveCurrentRecord(grid, step);
    }
    // The saved cell is restored, moved to the last row if the table has shrunk below it.
    grid.SetCurrent(savedCol, savedRow < grid.RowCount() ? savedRow : grid.RowCount() - 1);
    return TotalOfTable(grid, totals, texts);
}

Outcome DeleteAllRecords(TableGrid& grid, TableTotals& totals, const TextSource& texts)
{
    // Nothing is pushed to the undo stack and the row count stays, so this clearing cannot be
    // undone by UndoRecord.
    grid.BlankDataRows();
    return TotalOfTable(grid, totals, texts);
}

std::vector<std::string> StockColumnTitles(const TextSource& texts, bool bestDimension,
                                           std::string_view measureText)
{
    // The order of the returned titles must match StockColumn. In best-dimension mode the Qty
    // title changes and the cost title becomes the cost caption, "/", and measureText.
    std::string qtyTitle = texts.Text("Stock Qty Caption");
    std::string costTitle = texts.Text("Stock Cost Caption");
    if (bestDimension) {
        qtyTitle = texts.Text("Max Length Caption");
        costTitle += "/" + std::string(measureText);
    }
    return {texts.Text("Stock Label Caption"),
            texts.Text("Material Type Caption"),
            texts.Text("Stock Length Caption"),
            std::move(qtyTitle),
            std::move(costTitle),
            texts.Text("Stock Priority"),
            texts.Text("Comment Caption")};
}

std::vector<std::string> PieceColumnTitles(const TextSource& texts)
{
    // The order must match PieceColumn, MaxQty being column 4.
    return {texts.Text("Part Label Caption"),  texts.Text("Material Type Caption"),
            texts.Text("Part Length Caption"), texts.Text("Part Qty Caption"),
            texts.Text("Max Pieces Qty"),      texts.Text("Comment Caption")};
}

void SetColumnTitles(TableGrid& grid, const std::vector<std::string>& titles)
{
    // Titles are written to row 0, so Modified is not set; titles beyond the column count are
    // ignored, and columns without a title keep their old text.
    for (int col = 0; col < grid.ColCount() && col < static_cast<int>(titles.size()); ++col)
        grid.SetCell(col, 0, titles[static_cast<size_t>(col)]);
}

} // namespace barvell::data
