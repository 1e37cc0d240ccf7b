/*
 * Writes a table grid as a one-sheet .xlsx. libxlsxwriter builds the workbook in a private
 * temporary file, whose bytes are read back and passed to the atomic writer for the target. Each
 * non-empty cell is written as a string after EscapeOoxmlText, so it reads back unchanged through
 * DecodeOoxmlEscapes. TempFileGuard removes the temporary file on every return path.
 */
#include "exchange/xlsx_writer.h"

#include <fstream>
#include <iterator>

#include <xlsxwriter.h>

#include "data/text_file.h"

namespace barvell::exchange {

namespace {

// Removes a file when it goes out of scope.
class TempFileGuard
{
  public:
    explicit TempFileGuard(std::filesystem::path path) : m_Path(std::move(path)) {}
    // Removal errors are ignored, and an empty path, for when no temporary file was created,
    // removes nothing.
    ~TempFileGuard()
    {
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove(m_Path, ec);
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

  private:
    std::filesystem::path m_Path;
};

std::string Failure(const std::filesystem::path& file, const std::string& reason)
{
    return data::UnableToWriteMessage(file) + " (" + reason + ")";
}

// Builds an A1 name in bijective base 26 from a 0-based row and column. Col 0 gives "A" and col 26
// gives c = 27, which yields 'A' and then c = 1, which yields 'A' again, so "AA"; row 0 becomes
// "1".
std::string CellName(int row, int col)
{
    std::string letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string EscapeOoxmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Example: "_x0041_" becomes "_x005F_x0041_". Only the leading underscore is replaced, and
        // the loop then copies "x0041_" as it stands. "_x12_" has no four hex digits and is left
        // alone, as DecodeOoxmlEscapes would leave it.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
            IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
            out += "_x005F_"; // the escape of the underscore itself
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string ExportSheetName(data::TableKind kind)
{
    return kind == data::TableKind::Stocks ? "panels" : "parts";
}

std::string WriteTableExcelFile(const data::TableGrid& grid, const std::filesystem::path& file,
                                bool withTitles)
{
    // libxlsxwriter writes to a named file; it is built in a private temporary file and then put in
    // place by the atomic writer, so a failure leaves the target as it was.
    TempFileGuard temp(data::CreatePrivateTempFile(".xlsx"));
    if (temp.Path().empty())
        return Failure(file, "no temporary file can be created");

    lxw_workbook* workbook = workbook_new(temp.Path().c_str());
    if (!workbook)
        return Failure(file, "the workbook cannot be created");
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, ExportSheetName(grid.Kind()).c_str());
    std::string error;
    if (!worksheet)
        error = "the worksheet cannot be added";
    // Without titles the grid's row 0 is skipped and row 1 goes to sheet row 0, hence sheetRow =
    // row - firstRow.
    const int firstRow = withTitles ? 0 : 1;
    // The loops end at the first failed write, leaving error with the cell name and
    // libxlsxwriter's reason.
    for (int row = firstRow; worksheet && error.empty() && row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            if (grid.Cell(col, row).empty())
                continue;
            // A text that looks like an escape ("_x0041_") is written escaped, so that it reads back
            // as written and not as the character it names.
            const std::string text = EscapeOoxmlText(grid.Cell(col, row));
            const lxw_row_t sheetRow = static_cast<lxw_row_t>(row - firstRow);
            const lxw_error result = worksheet_write_string(worksheet, sheetRow, static_cast<lxw_col_t>(col),
                                                            text.c_str(), nullptr);
            if (result != LXW_NO_ERROR) {
                error = "cell " + CellName(static_cast<int>(sheetRow), col) + ": " + lxw_strerror(result);
                break;
            }
        }
    }
    // workbook_close runs even after an error, since it both finishes and frees the workbook. A
    // write error is reported in preference to a close error.
    const lxw_error closed = workbook_close(workbook);
    if (!error.empty())
        return Failure(file, error);
    if (closed != LXW_NO_ERROR)
        return Failure(file, lxw_strerror(closed));

    std::ifstream in(temp.Path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets eof along with failbit, so only a stop before the end counts as a
    // failure.
    if (!in.good() && !in.eof())
        return Failure(file, "the temporary workbook cannot be read back");
    // Its result, "" or the message, is passed back as this function's result.
    return data::WriteFileAtomic(file, bytes);
}

std::string WriteSheetsExcelFile(const data::TableGrid& sheets, const std::filesystem::path& file,
                                 bool withTitles)
{
    // Both functions forward unchanged; the sheet name comes from grid.Kind(), not from which
    // function is called.
    return WriteTableExcelFile(sheets, file, withTitles);
}

std::string WritePartsExcelFile(const data::TableGrid& parts, const std::filesystem::path& file,
                                bool withTitles)
{
    return WriteTableExcelFile(parts, file, withTitles);
}

} // namespace barvell::exchange
