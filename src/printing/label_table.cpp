/*
 * Holds the label dialog's table of titles and rows, looks values up by 1-based row and 0-based
 * column, and reorders or thins the rows when a column title is clicked or Distinct runs. SetData
 * pads or cuts every row to the title count, and Value, CellText, SortByColumn and Distinct rely
 * on that to index any column below ColumnCount. The sort state lives in m_LastSortedColumn and
 * m_Descending and persists across SetData and later clicks.
 */
#include "printing/label_table.h"

#include "data/text_util.h"

#include <algorithm>

namespace barvell::printing {

void LabelTable::SetData(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows)
{
    m_Titles = std::move(titles);
    m_Rows = std::move(rows);
    // Padding keeps every row as long as the titles, so indexing a row by any valid column never
    // goes past its end.
    for (auto& row : m_Rows)
        row.resize(m_Titles.size());
}

std::string LabelTable::Value(int row, int col) const
{
    // Rows are 1-based, so row 0 is outside the table and gives "", like any column outside the
    // titles.
    if (row < 1 || row > RowCount() || col < 0 || col >= ColumnCount())
        return {};
    return m_Rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col)];
}

std::string LabelTable::CellText(int row, const std::string& cellText) const
{
    // Only the first min(titles, 8) titles are searched; with 3 titles, only those 3 are compared.
    const int named = std::min(ColumnCount(), NamedColumns);
    for (int col = 0; col < named; ++col)
        if (m_Titles[static_cast<size_t>(col)] == cellText)
            return Value(row, col);
    return cellText;
}

void LabelTable::SortByColumn(int col)
{
    if (col < 0 || col >= std::min(ColumnCount(), DisplayedColumns))
        return;
    // The direction flips only when the same column is clicked again; a click on another column
    // keeps the current direction. The state starts at column 0 ascending, so a first click on
    // column 0 sorts descending.
    if (col == m_LastSortedColumn)
        m_Descending = !m_Descending;
    m_LastSortedColumn = col;
    const auto c = static_cast<size_t>(col);
    if (m_Descending)
        std::stable_sort(m_Rows.begin(), m_Rows.end(),
                         [c](const auto& a, const auto& b) { return b[c] < a[c]; });
    else
        std::stable_sort(m_Rows.begin(), m_Rows.end(),
                         [c](const auto& a, const auto& b) { return a[c] < b[c]; });
}

void LabelTable::Distinct()
{
    const size_t shown = static_cast<size_t>(std::min(ColumnCount(), DisplayedColumns));
    auto same = [shown](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (size_t c = 0; c < shown; ++c)
            if (data::Trim(a[c]) != data::Trim(b[c]))
                return false;
        return true;
    };
    // A row counts as repeated only against earlier rows that were not repeated themselves, so the
    // first of each group of equal rows stays.
    std::vector<bool> repeated(m_Rows.size(), false);
    for (size_t i = 1; i < m_Rows.size(); ++i)
        for (size_t j = 0; j < i && !repeated[i]; ++j)
            if (!repeated[j] && same(m_Rows[i], m_Rows[j]))
                repeated[i] = true;
    // Repeats are blanked rather than erased, so the sort below moves them to the end, where the
    // cut removes them.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (repeated[i])
            std::fill(m_Rows[i].begin(), m_Rows[i].end(), std::string());
    // Without titles the rows hold no values and there is no first column to sort on, so the table
    // is emptied.
    if (m_Titles.empty()) {
        m_Rows.clear();
        return;
    }
    std::stable_sort(m_Rows.begin(), m_Rows.end(),
                     [](const auto& a, const auto& b) { return data::Trim(b[0]) < data::Trim(a[0]); });
    // In descending order an empty trimmed text sorts last, so every row from here on is blank in
    // column 0, including kept rows whose first value was only blanks.
    auto firstEmpty = std::find_if(m_Rows.begin(), m_Rows.end(),
                                   [](const auto& row) { return data::Trim(row[0]).empty(); });
    m_Rows.erase(firstEmpty, m_Rows.end());
}

} // namespace barvell::printing
