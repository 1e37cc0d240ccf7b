#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/outcome.h"
#include "data/table_grid.h"
#include "data/text_source.h"

namespace barvell::data {

// Comma-separated table files: one table row per record, fields in the table's column order. A
// field holding a comma, a double quote or a line end is enclosed in double quotes with its inner
// quotes doubled; every other field stands as it is.

// Splits text into records of fields. Records end at LF, CR LF or a lone CR (as older
// spreadsheet programs end lines); a line end at the very end of the text starts no further
// record, an empty text has none. A field that begins with a double quote runs to the next quote
// that is not doubled and may hold separators and line ends; text after its closing quote up to
// the next separator is kept as it stands. A quote that is never closed is an ordinary character.
// Other fields are kept untrimmed.
std::vector<std::vector<std::string>> ParseCommaSeparated(std::string_view text, char separator = ',');

// The separator of a table file: a comma, unless the first line holds no comma outside quotes
// but semicolons or tabs (what a spreadsheet in a comma-decimal locale, or its "Unicode text",
// writes): then the more frequent of the two (a semicolon on a tie). Commas that all stand
// between digits (decimal commas, "6000,5") on a first line with semicolons or tabs do not make it
// a comma file. Only a semicolon file's decimal commas are read as decimal separators (a tab
// file's "1,000" may be a thousands separator: it stays, for the totals check to name).
char DetectSeparator(std::string_view text);

// Whether col of a table of that kind holds numbers (stocks: Length, Qty, Cost; pieces: Length,
// Qty, MaxQty).
bool IsNumberColumn(TableKind kind, int col);

// A number written with a decimal comma ("12,5", " -3,25 ") with the comma replaced by the
// locale's decimal separator; any other text unchanged.
std::string DecimalCommaNumber(const std::string& field);

// What a table file that is in fact a workbook is ("a workbook (.xls)", ...), by its first bytes;
// "" for anything else.
std::string_view WorkbookKind(std::string_view bytes);

// The field as it is written: enclosed in quotes (inner quotes doubled) when it holds a comma, a
// double quote, CR or LF, otherwise unchanged.
std::string CommaSeparatedField(std::string_view field);

// Blanks the table and puts record n into row n, field c into column c (fields beyond the last
// column dropped, missing ones left blank); the row count becomes records + 1 (at least 2).
// The separator is DetectSeparator's; with a semicolon, a decimal comma in the number columns
// reads as a decimal point. NUL characters are dropped, and warnings (if given) says so. Returns
// the number of records.
int FillTableFromText(TableGrid& grid, std::string_view text, std::vector<std::string>* warnings = nullptr);

// The message is "[" + reason + "]" + "MSG_CANT_READ_IMPORT_TXT_FILE" when the file is not read;
// the warnings name what was changed on the way ("<file>: NUL characters were dropped ...").
struct PlainTextReadResult : FileReadResult
{
    // Success: the table's Save button is to be disabled (so Save does not overwrite the text
    // file with a list file) and the file-name box is to show the file's name.
    bool disableSave = false;
    int lines = 0;
};

// ReadSheetsTXTFile / ReadPartsTXTFile: FillTableFromText with the file's text, decoded like
// every text file (UTF-8 with or without byte-order mark, UTF-16 with mark, else line by line
// UTF-8 or Windows-1252); lines is the number of records. A file that cannot be read, or that is
// a workbook (by its first bytes), leaves the table as it was. The totals are not recomputed.
PlainTextReadResult ReadSheetsTXTFile(TableGrid& sheets, const std::filesystem::path& file,
                                      const TextSource& texts);
PlainTextReadResult ReadPartsTXTFile(TableGrid& parts, const std::filesystem::path& file,
                                     const TextSource& texts);
PlainTextReadResult ReadTableTxtFile(TableGrid& grid, const std::filesystem::path& file,
                                     const TextSource& texts);

// WriteSheetsTxtFile / WritePartsTxtFile: one line per row (from row 0 when withTitles, else
// from row 1) to the last row, each trimmed cell (CommaSeparatedField) followed by a comma; UTF-8
// with byte-order mark, CR LF. Atomic: returns "" or "Unable to write to <file>".
[[nodiscard]] std::string WriteSheetsTxtFile(const TableGrid& sheets, const std::filesystem::path& file,
                                             bool withTitles);
[[nodiscard]] std::string WritePartsTxtFile(const TableGrid& parts, const std::filesystem::path& file,
                                            bool withTitles);
[[nodiscard]] std::string WriteTableTxtFile(const TableGrid& grid, const std::filesystem::path& file,
                                            bool withTitles);

} // namespace barvell::data
