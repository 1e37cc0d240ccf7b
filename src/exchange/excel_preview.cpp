#include "exchange/excel_preview.h"

#include <algorithm>
#include <stdexcept>

#include "data/text_util.h"

namespace barvell::exchange {

namespace {

bool RowBlank(const PreviewGrid::Row& row)
{
    return !RowHasText(row);
}

// "1 row is" or "n rows are".
std::string RowsAre(long long n)
{
    return std::to_string(n) + (n == 1 ? " row is" : " rows are");
}

} // namespace

void FillPreviewFromSheet(PreviewGrid& preview, const SheetCells& cells, std::vector<std::string>* warnings)
{
    preview.SetRowCount(SheetPreviewRowCount);
    preview.Clear();
    preview.SetDecimalComma(false);
    const int present = static_cast<int>(std::min<size_t>(cells.rows.size(), MaxSheetRows));
    int lastNonBlank = 0;
    int blankRun = 0;
    int endedAt = 0; // the sheet row whose blank run ended the reading
    long long nulCells = 0;
    std::string firstNul;
    for (int r = 1; r <= MaxSheetRows; ++r) {
        if (r > present) {
            // Only blank rows follow: their run ends the reading unless the row limit comes first.
            if (lastNonBlank + MaxBlankRunRows < MaxSheetRows)
                endedAt = lastNonBlank + MaxBlankRunRows + 1;
            break;
        }
        PreviewGrid::Row row = cells.rows[static_cast<size_t>(r - 1)];
        if (RowBlank(row)) {
            if (++blankRun > MaxBlankRunRows) {
                endedAt = r;
                break;
            }
            continue;
        }
        // A cell cannot hold a NUL character: the tables and every writer would cut the text there.
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c].find('\0') == std::string::npos)
                continue;
            std::erase(row[c], '\0');
            if (nulCells++ == 0)
                firstNul = "row " + std::to_string(r) + ", column " + static_cast<char>('A' + c);
        }
        blankRun = 0;
        lastNonBlank = r;
        if (r - 1 >= preview.RowCount())
            preview.SetRowCount(r);
        preview.SetRowCells(r - 1, std::move(row));
    }
    // Every non-blank row is kept at its sheet row, the blank rows between them too, so that a row
    // of the table is the row of the sheet; one blank row ends the preview.
    preview.SetRowCount(lastNonBlank + 1);
    if (!warnings)
        return;
    if (nulCells > 0)
        warnings->push_back("NUL characters were dropped from " + std::to_string(nulCells) +
                            (nulCells == 1 ? " cell" : " cells") + ", the first at " + firstNul);
    long long beyondLimit = cells.rowsBeyondLimit;
    for (size_t r = MaxSheetRows; r < cells.rows.size(); ++r)
        beyondLimit += RowBlank(cells.rows[r]) ? 0 : 1;
    if (endedAt > 0) {
        long long below = beyondLimit;
        for (int r = endedAt; r < present; ++r)
            below += RowBlank(cells.rows[static_cast<size_t>(r)]) ? 0 : 1;
        if (below > 0)
            warnings->push_back(RowsAre(below) + (below == 1 ? " not read: it lies" : " not read: they lie") +
                                " below more than " + std::to_string(MaxBlankRunRows) +
                                " blank rows (from sheet row " + std::to_string(endedAt - MaxBlankRunRows) +
                                "), which end the data");
    } else if (beyondLimit > 0) {
        warnings->push_back(RowsAre(beyondLimit) +
                            (beyondLimit == 1 ? " not read: it lies" : " not read: they lie") +
                            " below sheet row " + std::to_string(MaxSheetRows) + " (at most " +
                            std::to_string(MaxSheetRows) + " rows are read)");
    }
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
        std::vector<std::string> warnings;
        FillPreviewFromSheet(preview, cells, &warnings);
        for (const std::string& warning : warnings)
            result.warnings.push_back(file.string() + ", sheet \"" +
                                      result.sheetNames[static_cast<size_t>(sheetIndex)] + "\": " + warning);
    } catch (const WorkbookError& error) {
        // Both tables may come from workbooks: the message names the file.
        result.message =
            "[" + file.string() + ": " + std::string(error.what()) + "]" + texts.Text("MSG_NEED_EXCEL");
        result.sheetNames.clear();
    } catch (const std::bad_alloc&) {
        result.message =
            "[" + file.string() + ": not enough memory to read the workbook]" + texts.Text("MSG_NEED_EXCEL");
        result.sheetNames.clear();
    }
    return result;
}

} // namespace barvell::exchange
