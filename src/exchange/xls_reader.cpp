/*
 * Reads .xls workbooks through libfreexl and adds back the formula results that libfreexl leaves
 * empty. The constructor opens the handle, refuses password-protected or sheetless workbooks and
 * lists the sheet names. It then reads the file again through ReadBiffFormulas and files each
 * sheet's stored results by matching names. ReadSheet selects a sheet on the handle, converts each
 * cell by its libfreexl type, and then writes formula results into cells that came out empty. The
 * handle is closed in the destructor and on each constructor failure, since no destructor runs
 * when a constructor throws.
 */
#include "exchange/xls_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <freexl.h>

namespace barvell::exchange {

namespace {

// Codes not listed here still show their number, so unusual failures can be told apart.
std::string FreexlReason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return "the file cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY:
        return "not enough memory to read the workbook";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return "the file is not a workbook";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return "the file holds no workbook (it may be encrypted)";
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return "the workbook's texts use a character set that cannot be read";
    case FREEXL_CRAFTED_FILE:
        return "damaged workbook: the file is severely corrupted";
    default:
        return "damaged workbook (error " + std::to_string(code) + ")";
    }
}

} // namespace

XlsWorkbook::XlsWorkbook(const std::filesystem::path& file)
{
    const int opened = freexl_open(file.c_str(), &m_Handle);
    // freexl_open may have set the handle before failing, so it is closed before the throw.
    if (opened != FREEXL_OK) {
        if (m_Handle)
            freexl_close(m_Handle);
        m_Handle = nullptr;
        throw WorkbookError(FreexlReason(opened));
    }
    unsigned int info = 0;
    if (freexl_get_info(m_Handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(m_Handle);
        m_Handle = nullptr;
        throw WorkbookError("the workbook is protected by a password");
    }
    unsigned int count = 0;
    if (freexl_get_info(m_Handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        freexl_close(m_Handle);
        m_Handle = nullptr;
        throw WorkbookError("the workbook has no worksheet");
    }
    // A name libfreexl cannot give becomes "", which keeps m_SheetNames aligned with libfreexl's
    // sheet indices.
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_Handle, i, &name) != FREEXL_OK)
            name = nullptr;
        m_SheetNames.emplace_back(name ? name : "");
    }
    // The formula results, matched to libfreexl's worksheets by name in workbook order.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto formulas = ReadBiffFormulas(bytes);
    m_Formulas.resize(m_SheetNames.size());
    // Each set of results is moved out and cleared once it is taken, and empty sets are passed
    // over. So two sheets of the same name take successive sets in workbook order rather than both
    // taking the first. A sheet with no match keeps an empty set.
    for (size_t i = 0; i < m_SheetNames.size(); ++i) {
        for (auto& [name, cells] : formulas) {
            if (name == m_SheetNames[i] && !cells.empty()) {
                m_Formulas[i] = std::move(cells);
                cells.clear();
                break;
            }
        }
    }
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_Handle)
        freexl_close(m_Handle);
}

SheetCells XlsWorkbook::ReadSheet(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_SheetNames.size()))
        throw std::out_of_range("worksheet " + std::to_string(index) + " does not exist");
    // Selecting changes the handle's active sheet, and every cell read below depends on it.
    int result = freexl_select_active_worksheet(m_Handle, static_cast<unsigned short>(index));
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (result == FREEXL_OK)
        result = freexl_worksheet_dimensions(m_Handle, &rows, &cols);
    if (result != FREEXL_OK)
        throw WorkbookError(FreexlReason(result));
    SheetCells cells;
    // Rows past MaxSheetRows are still read into the scratch row, but only to count those with
    // text. For example, a sheet 10005 rows tall gives 10000 stored rows and scans five more.
    const unsigned int lastRow = std::min<unsigned int>(rows, MaxSheetRowNumber);
    const unsigned short lastCol = std::min<unsigned short>(cols, PreviewGrid::ColCount);
    // rows is sized for every kept row up front, empty ones included, so the formula pass below
    // can index any kept row.
    cells.rows.resize(std::min<unsigned int>(lastRow, MaxSheetRows));
    for (unsigned int r = 0; r < lastRow; ++r) {
        PreviewGrid::Row beyond;
        PreviewGrid::Row& values = r < MaxSheetRows ? cells.rows[r] : beyond;
        for (unsigned short c = 0; c < lastCol; ++c) {
            FreeXL_CellValue value;
            result = freexl_get_cell_value(m_Handle, r, c, &value);
            if (result != FREEXL_OK)
                throw WorkbookError(FreexlReason(result));
            std::string& text = values[c];
            // INT becomes a decimal integer and DOUBLE goes through NumberCellText. Text, date and
            // time types keep libfreexl's text. Any other type leaves the cell "".
            switch (value.type) {
            case FREEXL_CELL_INT:
                text = std::to_string(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = NumberCellText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = value.value.text_value ? value.value.text_value : "";
                break;
            default:
                break;
            }
        }
        if (r >= MaxSheetRows && RowHasText(beyond))
            ++cells.rowsBeyondLimit;
    }
    // Results only fill cells that read empty, within the kept rows and the first ColCount
    // columns. A cell libfreexl gave a value keeps it.
    for (const auto& [place, formula] : m_Formulas[static_cast<size_t>(index)]) {
        const auto [row, col] = place;
        if (row >= cells.rows.size() || col >= PreviewGrid::ColCount || !cells.rows[row][col].empty())
            continue;
        // The message names the 1-based row and the column as a letter counted from 'A'.
        if (!formula.readable)
            throw WorkbookError("sheet \"" + m_SheetNames[static_cast<size_t>(index)] + "\", row " +
                                std::to_string(row + 1) + ", column " + static_cast<char>('A' + col) +
                                ": the formula's result is not stored in the file (open and save it in a "
                                "spreadsheet program first)");
        cells.rows[row][col] = formula.text;
    }
    return cells;
}

} // namespace barvell::exchange
