#include "exchange/excel_preview.h"

#include <stdexcept>

#include "data/text_util.h"

namespace barvell::exchange {

namespace {

bool RowBlank(const PreviewGrid::Row& row)
{
    for (const auto& cell : row)
        if (!data::Trim(cell).empty())
            return false;
    return true;
}

} // namespace

void FillPreviewFromSheet(PreviewGrid& preview, const SheetCells& cells)
{
    preview.SetRowCount(SheetPreviewRowCount);
    preview.Clear();
    static const PreviewGrid::Row blankRow{};
    int nonBlank = 0;
    int blankRun = 0;
    for (int r = 1; r <= MaxSheetRows; ++r) {
        const auto& row =
            static_cast<size_t>(r) <= cells.rows.size() ? cells.rows[static_cast<size_t>(r - 1)] : blankRow;
        if (r - 1 >= preview.RowCount())
            preview.SetRowCount(r);
        preview.SetRowCells(r - 1, row);
        if (RowBlank(row)) {
            if (++blankRun > MaxBlankRunRows)
                break;
        } else {
            ++nonBlank;
            blankRun = 0;
        }
    }
    preview.SetRowCount(nonBlank + 1);
}

WorkbookReadResult ReadExcelFile(PreviewGrid& preview, const std::filesystem::path& file, int sheetIndex,
                                 const data::TextSource& texts)
{
    WorkbookReadResult result;
    try {
        const auto workbook = OpenWorkbook(file);
        result.sheetNames = workbook->SheetNames();
        if (sheetIndex < 0 || sheetIndex >= static_cast<int>(result.sheetNames.size()))
            throw WorkbookError("the workbook has no worksheet number " + std::to_string(sheetIndex + 1));
        const SheetCells cells = workbook->ReadSheet(sheetIndex);
        result.sheetIndex = sheetIndex;
        FillPreviewFromSheet(preview, cells);
    } catch (const WorkbookError& error) {
        result.message = "[" + std::string(error.what()) + "]" + texts.Text("MSG_NEED_EXCEL");
        result.sheetNames.clear();
    } catch (const std::bad_alloc&) {
        result.message = "[not enough memory to read the workbook]" + texts.Text("MSG_NEED_EXCEL");
        result.sheetNames.clear();
    }
    return result;
}

} // namespace barvell::exchange
