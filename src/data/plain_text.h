#pragma once

#include <filesystem>
#include <string>

#include "data/table_grid.h"
#include "data/text_source.h"

namespace barvell::data {

// Plain comma-separated table files: one table row per line, fields in the table's column order,
// no quoting (a comma always separates fields).

struct PlainTextReadResult
{
    // Empty on success; else "[" + reason + "]" + "MSG_CANT_READ_IMPORT_TXT_FILE".
    std::string message;
    // Success: the table's Save button is to be disabled (so Save does not overwrite the text
    // file with a list file) and the file-name box is to show the file's name.
    bool disableSave = false;
    int lines = 0;
    bool Ok() const { return message.empty(); }
};

// ReadSheetsTXTFile / ReadPartsTXTFile: blanks the table, then puts line n into row n, field c
// into column c (untrimmed; fields beyond the last column dropped, missing ones left blank), and
// sets the row count to lines + 1 (at least 2: an empty file leaves one empty data row). Lines end
// at CR LF or LF; the file is decoded like every text file (UTF-8 with or without byte-order
// mark, UTF-16 with mark, else Windows-1252). A file that cannot be read leaves the blanked table
// and its row count. The totals are not recomputed.
PlainTextReadResult ReadSheetsTXTFile(TableGrid& sheets, const std::filesystem::path& file,
                                      const TextSource& texts);
PlainTextReadResult ReadPartsTXTFile(TableGrid& parts, const std::filesystem::path& file,
                                     const TextSource& texts);
PlainTextReadResult ReadTableTxtFile(TableGrid& grid, const std::filesystem::path& file,
                                     const TextSource& texts);

// WriteSheetsTxtFile / WritePartsTxtFile: one line per row (from row 0 when withTitles, else
// from row 1) to the last row, each trimmed cell followed by a comma; UTF-8 with byte-order mark,
// CR LF. Atomic: returns "" or "Unable to write to <file>".
[[nodiscard]] std::string WriteSheetsTxtFile(const TableGrid& sheets, const std::filesystem::path& file,
                                             bool withTitles);
[[nodiscard]] std::string WritePartsTxtFile(const TableGrid& parts, const std::filesystem::path& file,
                                            bool withTitles);
[[nodiscard]] std::string WriteTableTxtFile(const TableGrid& grid, const std::filesystem::path& file,
                                            bool withTitles);

} // namespace barvell::data
