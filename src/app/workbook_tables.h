#pragma once

#include <filesystem>
#include <string>

#include "app/workspace.h"
#include "data/outcome.h"
#include "data/table_grid.h"

namespace barvell::app {

// True when the name ends in ".xlsx", ".xlsm", ".ods" or ".xls" (any case): the command line's
// "-stock:" and "-piece:" then read a workbook instead of a comma-separated file.
bool IsWorkbookName(const std::filesystem::path& file);
// True when the name ends in ".xlsx" (any case): "-ex_stock:" and "-ex_piece:" then write a
// workbook.
bool IsXlsxName(const std::filesystem::path& file);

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

// Writes an updated table for "-ex_stock:" / "-ex_piece:": a workbook (sheet "panels" or
// "parts", no titles) when the name ends in ".xlsx", else the comma-separated file without titles.
[[nodiscard]] std::string WriteTableForCommandLine(const data::TableGrid& grid,
                                                   const std::filesystem::path& file);

} // namespace barvell::app
