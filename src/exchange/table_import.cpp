/*
 * Moves the import preview into a stock or piece table, either replacing its rows (ImportCopy) or
 * merging them with the rows it already had (ImportAppend). Both go through CopyPreviewToTable,
 * which maps preview columns to table columns by header title. ImportAppend saves the old rows to
 * a temporary list file, fills a copy of the table, and merges the file back, so the table is
 * replaced only when every step has succeeded.
 */
#include "exchange/table_import.h"

#include <algorithm>

#include "data/list_files.h"
#include "data/plain_text.h"
#include "data/text_file.h"

namespace barvell::exchange {

namespace {

// Removes a file when it goes out of scope.
struct RemoveOnExit
{
    std::filesystem::path path;
    ~RemoveOnExit()
    {
        // The error_code overload keeps a failed remove from throwing out of a destructor.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove(path, ec);
    }
};

} // namespace

void CopyPreviewToTable(const PreviewGrid& preview, const std::vector<std::string>& fieldMap,
                        data::TableGrid& table)
{
    const int n = preview.RowCount();
    // Rows are grown, never shrunk, before copying so that rows 1 to n exist; a 1000-row preview
    // copied into a 50-row table makes 1001 rows.
    table.SetRowCount(std::max(table.RowCount(), n + 1));
    const int lists = std::min<int>(static_cast<int>(fieldMap.size()), PreviewGrid::ColCount);
    for (int i = 0; i < lists; ++i) {
        for (int c = 0; c < table.ColCount(); ++c) {
            // Every table column with that title receives the preview column.
            // ImportMapping::AmbiguousTitles reports titles that would match twice or match the
            // ignore text.
            if (table.Cell(c, 0) != fieldMap[static_cast<size_t>(i)])
                continue;
            const bool decimalComma = preview.DecimalComma() && data::IsNumberColumn(table.Kind(), c);
            for (int r = 0; r < n; ++r)
                table.SetCell(c, r + 1,
                              decimalComma ? data::DecimalCommaNumber(preview.Cell(i, r))
                                           : preview.Cell(i, r));
        }
    }
    // The final count is n + 1 whatever the table held, dropping any rows below the copied ones.
    table.SetRowCount(n + 1);
}

void ImportCopy(const PreviewGrid& preview, const std::vector<std::string>& fieldMap, data::TableGrid& table,
                data::TableTotals& totals, const data::TextSource& texts)
{
    // A blank table always passes the totals check, so its outcome carries nothing to show.
    (void)data::DeleteAllRecords(table, totals, texts);
    CopyPreviewToTable(preview, fieldMap, table);
}

std::string ImportedListFileName(const std::string& importFileName, data::TableKind kind)
{
    return importFileName + "." + data::ListFileExtension(kind);
}

data::Outcome ImportAppend(const PreviewGrid& preview, const std::vector<std::string>& fieldMap,
                           data::TableGrid& table, data::TableTotals& totals, const data::TextSource& texts,
                           bool bestDimension)
{
    const bool stocks = table.Kind() == data::TableKind::Stocks;
    const data::Tab tab = stocks ? data::Tab::Stocks : data::Tab::Pieces;
    const auto failure = [tab](std::string message) {
        data::Outcome outcome;
        outcome.message = std::move(message);
        outcome.tab = tab;
        return outcome;
    };
    // The temporary file carries the list extension for the table's kind, and RemoveOnExit deletes
    // it on every return below.
    RemoveOnExit saved{data::CreatePrivateTempFile("." + data::ListFileExtension(table.Kind()))};
    if (saved.path.empty())
        return failure("No temporary file can be created for the append");
    std::string error = stocks ? data::SaveSheetsFile(table, saved.path, bestDimension)
                               : data::SavePartsFile(table, saved.path);
    if (!error.empty())
        return failure(error);

    // The work happens on a copy, so any failure leaves the table and totals untouched.
    data::TableGrid merged = table;
    merged.BlankDataRows();
    CopyPreviewToTable(preview, fieldMap, merged);
    // AppendListFile merges the saved rows into the freshly filled copy.
    error = data::AppendListFile(merged, saved.path).message;
    if (!error.empty())
        return failure(error);
    table = std::move(merged);
    return data::TotalOfTable(table, totals, texts);
}

} // namespace barvell::exchange
