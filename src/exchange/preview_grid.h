#pragma once

#include <array>
#include <string>
#include <vector>

namespace barvell::exchange {

// The import preview (StringGridImportData): eleven columns, no header row. Rows are addressed
// from 0. Cells are addressed (column, row) like the tables; an index outside the grid is a
// broken invariant and throws std::out_of_range.
class PreviewGrid
{
  public:
    static constexpr int ColCount = 11;
    static constexpr int InitialRowCount = 500;
    static constexpr int GrowthStep = 10;

    using Row = std::array<std::string, ColCount>;

    explicit PreviewGrid(int rowCount = InitialRowCount);

    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    // New rows are blank; rows beyond the new count are dropped. At least 1.
    void SetRowCount(int rowCount);

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    const Row& RowCells(int row) const;
    void SetRowCells(int row, Row cells);

    // ClearImportGrid: blanks every cell; the row count stays.
    void Clear();

    // Whether the preview came from a semicolon-separated file, whose numbers carry a decimal
    // comma: the copy into a table then reads it as a decimal point in the number columns.
    bool DecimalComma() const { return m_DecimalComma; }
    void SetDecimalComma(bool decimalComma) { m_DecimalComma = decimalComma; }

  private:
    std::vector<Row> m_Rows;
    bool m_DecimalComma = false;
};

} // namespace barvell::exchange
