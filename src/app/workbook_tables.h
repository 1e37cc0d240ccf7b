#pragma once

#include <filesystem>
#include <string>

#include "app/workspace.h"
#include "data/outcome.h"
#include "data/table_grid.h"

namespace barvell::app {

// Replaces a table with the first worksheet of a workbook, as "Copy to database" of the import
// does: the preview's columns go to the table columns of the mapping remembered in the start
// folder's file "default" (section "SHEET_FIELDS" or "PART_FIELDS"), or, when that section is
// missing, to the table's columns in order. The table's totals are those of the blanked table
// (Delete All Records). Returns the "[reason]need EXCEL" message when the file is no readable
// workbook, and refuses (naming them) column titles the copy cannot tell apart and a mapping
// section that names no column or one column twice; the table is then unchanged. Rows left out
// and cells changed on the way are added to warnings.
data::Outcome ReadTableWorkbook(Workspace& ws, data::TableGrid& grid, data::TableTotals& totals,
                                const std::filesystem::path& file,
                                std::vector<std::string>* warnings = nullptr);

// Writes an updated table for "-ex_stock:" / "-ex_piece:", without titles, in the written format
// the name's extension names (a workbook with sheet "panels" or "parts" for ".xlsx"), else as a
// comma-separated file.
[[nodiscard]] std::string WriteTableForCommandLine(const data::TableGrid& grid,
                                                   const std::filesystem::path& file);

} // namespace barvell::app
