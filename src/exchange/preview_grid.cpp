/*
 * Stores the import preview as a vector of eleven-string rows, with every accessor checking its
 * indices before touching them.
 */
#include "exchange/preview_grid.h"

#include <algorithm>
#include <stdexcept>

namespace barvell::exchange {

PreviewGrid::PreviewGrid(int rowCount)
{
    SetRowCount(rowCount);
}

void PreviewGrid::SetRowCount(int rowCount)
{
    // A count below 1 gives one row, e.g. SetRowCount(0) leaves one blank row.
    m_Rows.resize(static_cast<size_t>(std::max(rowCount, 1)));
}

const PreviewGrid::Row& PreviewGrid::RowCells(int row) const
{
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("preview row " + std::to_string(row) + " outside the grid");
    return m_Rows[static_cast<size_t>(row)];
}

void PreviewGrid::SetRowCells(int row, Row cells)
{
    // Called only for its bounds check, so a bad row throws before anything is moved.
    RowCells(row);
    m_Rows[static_cast<size_t>(row)] = std::move(cells);
}

const std::string& PreviewGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= ColCount)
        throw std::out_of_range("preview column " + std::to_string(col) + " outside the grid");
    return RowCells(row)[static_cast<size_t>(col)];
}

void PreviewGrid::SetCell(int col, int row, std::string text)
{
    Cell(col, row);
    m_Rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

void PreviewGrid::Clear()
{
    // The decimal-comma flag is left as it was.
    for (auto& row : m_Rows)
        for (auto& cell : row)
            cell.clear();
}

} // namespace barvell::exchange
