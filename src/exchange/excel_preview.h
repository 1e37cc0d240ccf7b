#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/outcome.h"
#include "data/text_source.h"
#include "exchange/preview_grid.h"
#include "exchange/workbook.h"

namespace barvell::exchange {

// After the blank rows that end a sheet's data: the reading stops once more than this many
// blank rows followed one another.
inline constexpr int MaxBlankRunRows = 20;
// The preview's row count before a sheet is read into it.
inline constexpr int SheetPreviewRowCount = 1000;

// The message is "[" + reason + "]" + the "MSG_NEED_EXCEL" text when the workbook is not read; on
// success the warnings name rows left out and cells changed, each with the file and sheet: rows
// below sheet row 10000 or below the blank rows that end the data, NUL characters dropped.
struct WorkbookReadResult : data::FileReadResult
{
    // The workbook's worksheets in order (ComboBoxSheetName), and the one that was read.
    std::vector<std::string> sheetNames;
    int sheetIndex = 0;
};

// ReadExcelFile: reads worksheet sheetIndex (0-based) of a workbook into the preview. On success
// the preview is blanked, set to 1000 rows and filled from sheet row 1 down (sheet row r into
// preview row r - 1, columns 1 to 11 as texts, untrimmed) until sheet row 10000 or until more
// than 20 blank rows (all eleven texts blank after trimming) followed one another; then its row
// count becomes the last non-blank row + 1: every non-blank row is read, at its sheet row, with
// the blank rows between. NUL characters are dropped from the cells. What is not read or was
// changed is named in warnings. A file that cannot be read as a workbook, or a sheet index
// outside it, changes nothing: the preview keeps its cells and the result carries the message,
// which names the file.
WorkbookReadResult ReadExcelFile(PreviewGrid& preview, const std::filesystem::path& file, int sheetIndex,
                                 const data::TextSource& texts);

// The row rules of ReadExcelFile applied to cells already read.
void FillPreviewFromSheet(PreviewGrid& preview, const SheetCells& cells,
                          std::vector<std::string>* warnings = nullptr);

} // namespace barvell::exchange
