#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/table_grid.h"

namespace barvell::exchange {

// WriteSheetsExcelFile / WritePartsExcelFile: writes the table as an .xlsx workbook with one
// worksheet, "panels" for the stocks and "parts" for the pieces. Table column c goes to sheet
// column c + 1. With titles, table row r (header row 0 included) goes to sheet row r + 1;
// without, the header is left out and row r (r >= 1) goes to sheet row r. Every row is written,
// empty ones included (an empty cell stays empty); every cell is a string, so a text beginning
// with "=" is never taken for a formula.
// The file is written atomically: returns "" on success, else "Unable to write to <file>"
// followed by the reason, and the old file is untouched.
[[nodiscard]] std::string WriteSheetsExcelFile(const data::TableGrid& sheets,
                                               const std::filesystem::path& file, bool withTitles);
[[nodiscard]] std::string WritePartsExcelFile(const data::TableGrid& parts, const std::filesystem::path& file,
                                              bool withTitles);
// Either of the two by the grid's kind.
[[nodiscard]] std::string WriteTableExcelFile(const data::TableGrid& grid, const std::filesystem::path& file,
                                              bool withTitles);

// "panels" or "parts".
std::string ExportSheetName(data::TableKind kind);

// A cell text as Office Open XML stores it: every "_xHHHH_" that stands in the text is written
// "_x005F_xHHHH_", since a reader takes the bare form for the character HHHH.
std::string EscapeOoxmlText(std::string_view text);

} // namespace barvell::exchange
