#pragma once

#include <string>
#include <vector>

namespace barvell::printing {

// The label dialog's data table: the caller's column titles and one row of values per label.
// Every row has one value per title. The first five columns are displayed, sorted and compared
// by Distinct; the titles of the first eight can name a value in a label layout.
class LabelTable
{
  public:
    static constexpr int DisplayedColumns = 5;
    static constexpr int NamedColumns = 8;

    // Replaces titles and rows (rows are padded or cut to the titles' count). The sort state stays.
    void SetData(std::vector<std::string> titles, std::vector<std::vector<std::string>> rows);

    const std::vector<std::string>& Titles() const { return m_Titles; }
    int RowCount() const { return static_cast<int>(m_Rows.size()); }
    int ColumnCount() const { return static_cast<int>(m_Titles.size()); }
    // Value of data row row (1-based) in column col (0-based); "" outside the table.
    std::string Value(int row, int col) const;
    const std::vector<std::string>& Row(int row) const { return m_Rows.at(static_cast<size_t>(row - 1)); }

    // The value a layout cell text stands for in data row row: the value of the first of the
    // first eight columns whose title equals the text exactly (case included), else the text.
    std::string CellText(int row, const std::string& cellText) const;

    // A click on the title of displayed column col: the descending flag reverses when col is the
    // last sorted column, col becomes the last sorted column, and the rows are sorted by that
    // column's texts compared byte for byte (so "10" before "9"), equal texts keeping their order.
    // Columns beyond the displayed ones do nothing.
    void SortByColumn(int col);
    int LastSortedColumn() const { return m_LastSortedColumn; }
    bool Descending() const { return m_Descending; }

    // Distinct: empties every row equal to an earlier row in each displayed column (texts trimmed
    // at both ends), sorts the rows by the first column's trimmed text in descending byte order
    // (empty rows last) and cuts the table before the first row whose first column is empty.
    void Distinct();

  private:
    std::vector<std::string> m_Titles;
    std::vector<std::vector<std::string>> m_Rows;
    int m_LastSortedColumn = 0;
    bool m_Descending = false;
};

} // namespace barvell::printing
