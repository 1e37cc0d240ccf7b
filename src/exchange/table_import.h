#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/tables.h"
#include "data/text_source.h"
#include "exchange/preview_grid.h"

namespace barvell::exchange {

// Copies the preview into the table: for each preview column i and each table column whose title
// (header row) equals fieldMap[i] exactly, preview rows 0 .. N-1 go to table rows 1 .. N
// unchanged (N: the preview's row count; a decimal comma of a semicolon-separated preview becomes
// the decimal separator in the number columns); then the table's row count becomes N + 1. Other
// cells are left as they are; nothing is trimmed or validated.
void CopyPreviewToTable(const PreviewGrid& preview, const std::vector<std::string>& fieldMap,
                        data::TableGrid& table);

// "Copy to database": Delete All Records (which refreshes the totals of the now blank table),
// then CopyPreviewToTable. The totals are not recomputed afterwards.
void ImportCopy(const PreviewGrid& preview, const std::vector<std::string>& fieldMap, data::TableGrid& table,
                data::TableTotals& totals, const data::TextSource& texts);

// What the file-name box shows after a copy: the imported file's name + ".stk" (stocks) or
// ".dst" (pieces), so that Save writes a list file beside the imported file.
std::string ImportedListFileName(const std::string& importFileName, data::TableKind kind);

// "Append to database": the table's rows are saved to a private temporary list file (never a
// file of the start folder), the table is blanked and filled from the preview as by a copy, and
// the saved rows are merged back as the list-file append does (a saved row with the same label,
// type and length as an imported row adds its quantities to it; any other goes into the first
// empty row); then the totals are recomputed and their outcome returned.
// When the temporary file cannot be written or a merge fails (a quantity that is not an
// integer), the table and totals stay exactly as they were and the outcome carries the message.
// bestDimension is written into the temporary stock file as the list-file writer does.
data::Outcome ImportAppend(const PreviewGrid& preview, const std::vector<std::string>& fieldMap,
                           data::TableGrid& table, data::TableTotals& totals, const data::TextSource& texts,
                           bool bestDimension);

} // namespace barvell::exchange
