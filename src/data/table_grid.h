#pragma once

#include <string>
#include <vector>

namespace barvell::data {

// Column indexes of the stocks table.
struct StockColumn
{
    static constexpr int Label = 0;
    static constexpr int Type = 1;
    static constexpr int Length = 2;
    static constexpr int Qty = 3;
    static constexpr int Cost = 4;
    static constexpr int Priority = 5;
    static constexpr int Comment = 6;
    static constexpr int Count = 7;
};

// Column indexes of the pieces table.
struct PieceColumn
{
    static constexpr int Label = 0;
    static constexpr int Type = 1;
    static constexpr int Length = 2;
    static constexpr int Qty = 3;
    static constexpr int MaxQty = 4;
    static constexpr int Comment = 5;
    static constexpr int Count = 6;
};

enum class TableKind { Stocks, Pieces };

// One row removed by "Delete This Record": its index and its cell texts in column order. Rows
// removed by one command (Delete Empty) share a step number above 0 and are undone together;
// step 0 is a row undone on its own.
struct UndoEntry
{
    int row = 0;
    std::vector<std::string> cells;
    int step = 0;
};

// The text grid behind one table (StringGridSheets or StringGridParts). Every cell holds its
// text exactly as typed. Row 0 is the header (column titles), rows 1..RowCount()-1 the data.
// Cells are addressed (column, row), as the tables are. Indexes outside the grid are a broken
// invariant: Cell and SetCell throw std::out_of_range.
class TableGrid
{
  public:
    static constexpr int InitialRowCount = 501;
    static constexpr int GrowthStep = 10;

    explicit TableGrid(TableKind kind, int rowCount = InitialRowCount);

    TableKind Kind() const { return m_Kind; }
    int ColCount() const { return m_ColCount; }
    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    // New rows are blank; rows beyond the new count are dropped. At least 1 (the header).
    void SetRowCount(int rowCount);
    void Grow(int rows = GrowthStep) { SetRowCount(RowCount() + rows); }

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    const std::vector<std::string>& Row(int row) const;
    void SetRow(int row, std::vector<std::string> cells); // resized to the column count

    // True when every cell of the row is empty after trimming.
    bool RowBlank(int row) const;
    // Swaps the texts of two rows in every column (ExchangeSheetsRow / ExchangePartsRow).
    void ExchangeRows(int i, int j);
    // Sets every cell of every data row to empty text; row count, header, undo stack unchanged.
    void BlankDataRows();
    // Inserts a blank row at index row (1..RowCount()), moving the rows below down.
    void InsertRow(int row);
    // Removes row (1..RowCount()-1), moving the rows below up.
    void RemoveRow(int row);

    // Whether the data rows changed since the flag was last cleared: any change of a data cell's
    // text, a row inserted, removed or exchanged sets it (the header row and the row count alone
    // do not). Loading and saving a list file clear it.
    bool Modified() const { return m_Modified; }
    void SetModified(bool modified) { m_Modified = modified; }

    // Best-dimension mode of the stocks table: its Qty column then holds the longest bar length
    // that may be bought (a length text), not a number of bars. Set with the presentation and by
    // loading a stock list file.
    bool BestDimension() const { return m_BestDimension; }
    void SetBestDimension(bool on) { m_BestDimension = on; }

    // The current cell (the grid's Col and Row), kept inside the grid; SetCurrent clamps.
    int CurrentCol() const { return m_Col; }
    int CurrentRow() const { return m_Row; }
    void SetCurrent(int col, int row);

    // Sort state of the header click: column last sorted (-1 none) and direction.
    int m_SortIndex = -1;
    bool m_DecSort = true;
    // Rows removed by "Delete This Record", most recent at the back; unbounded.
    std::vector<UndoEntry> m_UndoStack;
    // Data row last selected (SelectedStockRow / SelectedPieceRow).
    int m_SelectedRow = 0;

  private:
    TableKind m_Kind;
    int m_ColCount;
    std::vector<std::vector<std::string>> m_Rows;
    int m_Col = 0;
    int m_Row = 1;
    bool m_Modified = false;
    bool m_BestDimension = false;
};

} // namespace barvell::data
