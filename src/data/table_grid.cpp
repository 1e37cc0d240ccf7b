/*
 * Stores one table as a vector of string rows, each row sized to the column count of its kind,
 * with row 0 as the header. Mutators check their indexes (explicit throws for columns, at() for
 * rows). They set m_Modified only when a data row actually changes, so rewriting a cell with the
 * same text, editing the header or resizing leaves the flag alone. The current cell is pulled back
 * inside the grid whenever the row count shrinks.
 */
#include "data/table_grid.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/text_util.h"

namespace barvell::data {

TableGrid::TableGrid(TableKind kind, int rowCount)
    : m_Kind(kind), m_ColCount(kind == TableKind::Stocks ? StockColumn::Count : PieceColumn::Count)
{
    SetRowCount(rowCount);
}

void TableGrid::SetRowCount(int rowCount)
{
    // The header row always remains: SetRowCount(0) keeps one row. Growing or shrinking does not
    // set m_Modified.
    rowCount = std::max(rowCount, 1);
    m_Rows.resize(static_cast<size_t>(rowCount), std::vector<std::string>(static_cast<size_t>(m_ColCount)));
    m_Row = std::min(m_Row, rowCount - 1);
}

const std::string& TableGrid::Cell(int col, int row) const
{
    // The column needs its own check because the inner operator[] is unchecked; the row goes
    // through at(), which throws std::out_of_range as well.
    if (col < 0 || col >= m_ColCount)
        throw std::out_of_range("table column out of range");
    return m_Rows.at(static_cast<size_t>(row))[static_cast<size_t>(col)];
}

void TableGrid::SetCell(int col, int row, std::string text)
{
    if (col < 0 || col >= m_ColCount)
        throw std::out_of_range("table column out of range");
    std::string& cell = m_Rows.at(static_cast<size_t>(row))[static_cast<size_t>(col)];
    // Header edits (row 0) and same-text writes do not mark the table modified.
    if (row > 0 && cell != text)
        m_Modified = true;
    cell = std::move(text);
}

const std::vector<std::string>& TableGrid::Row(int row) const
{
    return m_Rows.at(static_cast<size_t>(row));
}

void TableGrid::SetRow(int row, std::vector<std::string> cells)
{
    // Missing cells are padded with empty text and extra ones are dropped, so SetRow(r, {}) blanks
    // the row.
    cells.resize(static_cast<size_t>(m_ColCount));
    auto& target = m_Rows.at(static_cast<size_t>(row));
    if (row > 0 && target != cells)
        m_Modified = true;
    target = std::move(cells);
}

bool TableGrid::RowBlank(int row) const
{
    for (const auto& cell : Row(row)) {
        if (!Trim(cell).empty())
            return false;
    }
    return true;
}

void TableGrid::ExchangeRows(int i, int j)
{
    auto& a = m_Rows.at(static_cast<size_t>(i));
    auto& b = m_Rows.at(static_cast<size_t>(j));
    // Swapping two equal rows, or a row with itself, leaves the flag unchanged.
    if (a != b)
        m_Modified = true;
    std::swap(a, b);
}

void TableGrid::BlankDataRows()
{
    for (size_t r = 1; r < m_Rows.size(); ++r) {
        for (auto& cell : m_Rows[r]) {
            if (!cell.empty())
                m_Modified = true;
            cell.clear();
        }
    }
}

void TableGrid::InsertRow(int row)
{
    // row may equal RowCount() to append at the end; row 0 is refused so the header stays first.
    if (row < 1 || row > RowCount())
        throw std::out_of_range("table row out of range");
    m_Rows.insert(m_Rows.begin() + row, std::vector<std::string>(static_cast<size_t>(m_ColCount)));
    m_Modified = true;
}

void TableGrid::RemoveRow(int row)
{
    if (row < 1 || row >= RowCount())
        throw std::out_of_range("table row out of range");
    m_Rows.erase(m_Rows.begin() + row);
    m_Modified = true;
    m_Row = std::min(m_Row, RowCount() - 1);
}

void TableGrid::SetCurrent(int col, int row)
{
    // Unlike Cell, SetCurrent never throws: for example, row 999 in a 10-row grid becomes row 9.
    m_Col = std::clamp(col, 0, m_ColCount - 1);
    m_Row = std::clamp(row, 0, RowCount() - 1);
}

} // namespace barvell::data
