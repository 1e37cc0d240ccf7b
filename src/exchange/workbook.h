#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/preview_grid.h"

namespace barvell::exchange {

// The most sheet rows the import looks at.
inline constexpr int MaxSheetRows = 10000;
// The highest row number a worksheet can have.
inline constexpr long long MaxSheetRowNumber = 1048576;

// A workbook that cannot be read: what() is the reason, in words for the user ("the file is not
// a workbook", "the workbook is encrypted", "damaged workbook: ...").
class WorkbookError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// The first eleven columns of the first MaxSheetRows rows of one worksheet, as cell texts.
// rows[i] is sheet row i + 1; rows past the last non-empty one may be missing.
struct SheetCells
{
    std::vector<PreviewGrid::Row> rows;
    // Rows below sheet row MaxSheetRows that hold a text in the first eleven columns: not read.
    long long rowsBeyondLimit = 0;
};

// Whether any of the row's texts is not blank after trimming.
bool RowHasText(const PreviewGrid::Row& row);

// A workbook opened for reading: its worksheets in workbook order and their cells. Numbers read
// as a spreadsheet shows them without formatting (NumberCellText), booleans as "TRUE"/"FALSE",
// texts as they stand.
class Workbook
{
  public:
    virtual ~Workbook() = default;
    virtual const std::vector<std::string>& SheetNames() const = 0;
    // Reads worksheet index (0-based). Throws WorkbookError when it cannot be read and
    // std::out_of_range for an index outside SheetNames().
    virtual SheetCells ReadSheet(int index) const = 0;
};

// Opens a workbook by its content, not its name: a zip package with "xl/workbook.xml" (or named
// by its package relationships) is read as .xlsx/.xlsm, one with "content.xml" as .ods, a compound
// file as .xls. Throws WorkbookError with the reason otherwise (missing file, not a workbook,
// encrypted, damaged, no worksheet).
std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& file);
// The same for the bytes of a zip package (.xlsx, .xlsm, .ods).
std::unique_ptr<Workbook> OpenWorkbookBytes(std::string bytes);

// A cell's number as a spreadsheet shows it in its general format: at most 15 significant
// digits, no trailing zeros, a point as decimal separator, an exponent ("1.5E+20") only for very
// large or small values: 6000 gives "6000", 12.5 gives "12.5", 0.1 + 0.2 gives "0.3".
std::string NumberCellText(double value);
// The same for a number given as text in a file; a text that is not a number stays as it is.
std::string NumberCellText(std::string_view text);

// The column (0-based) and row (1-based) of an A1-style cell reference such as "B12"; false
// when the reference is malformed or out of range.
bool ParseCellReference(std::string_view ref, int& col, int& row);

} // namespace barvell::exchange
