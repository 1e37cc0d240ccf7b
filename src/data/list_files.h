#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/outcome.h"
#include "data/profile_file.h"
#include "data/table_grid.h"

namespace barvell::data {

// Stock list files (".stk") and piece list files (".dst"): profile files with one section per
// record, "SHEET1", "SHEET2", ... or "PART1", "PART2", ..., numbered without gaps in table order.

// One record of a stock list file, as cell texts.
struct StockRecord
{
    std::string label, type, length, qty, cost, priority, comment;
};

// One record of a piece list file, as cell texts.
struct PieceRecord
{
    std::string label, type, length, qty, maxQty, comment;
};

// What a list file read gives: the reason it was not read ("" when it was), the warnings, and
// the number of records read.
struct ListFileReadResult : FileReadResult
{
    int records = 0;
};

// Load (ReadSheetsFile / ReadPartsFile, by the table's kind): blanks the data rows (row count and
// undo stack unchanged), reads "ISBESTDIMENSION" of section "OPTIONS" of a stock list into
// bestDimension (false when missing; a piece list leaves it), writes the records SHEET1, SHEET2,
// ... or PART1, PART2, ... into rows 1, 2, ... and sets the row count to records + 2. A missing
// file reads as empty. Clears the table's modified flag. A file that exists but cannot be read (a
// folder, no permission, not a regular file, too large, an I/O error) gives its reason, and the
// table and bestDimension are left as they were. The caller then shows the file's name, applies
// the best-dimension switch and recomputes the totals.
//
// Every record section is read, in number order: a file numbered with gaps, or holding a section
// twice (two files put together), loses no record, and a warning names the file and the sections;
// a key given twice in a section keeps its first value and is named too. A file numbered 1, 2, 3,
// ... reads as it always did.
ListFileReadResult ReadListFile(TableGrid& grid, const std::filesystem::path& file, bool& bestDimension);
// The same from a list file already in memory (it cannot fail); the modified flag is left to the
// caller.
ListFileReadResult ReadListProfile(TableGrid& grid, const ProfileFile& file, bool& bestDimension);

// Stock list files written by earlier builds may hold a negative Qty (their Update All took more
// bars off a row than it held). After a load, every such Qty becomes 0 (the table is then
// modified) and the outcome warns, naming each row, its label and the value read, with the place of
// the first; nothing to show when there is none. Best-dimension tables (Qty is a length) are left.
Outcome ClearNegativeStockQuantities(TableGrid& sheets);

// Save (SaveSheetsFile / SavePartsFile): the file's sections are replaced by "OPTIONS" (stocks
// only) and one record per row that is not skipped: a stock row whose Label, Length and Qty are
// all empty, a piece row whose Label, Length and MaxQty are all empty (untrimmed). Lines before
// the file's first section are kept. Written atomically: returns "" on success, else
// "Unable to write to <file>" and the old file is untouched. Nothing is validated. A caller that
// saved the table to its own file (the name in its file-name box) clears the table's modified
// flag on success; a copy written elsewhere (a snapshot) leaves it.
[[nodiscard]] std::string SaveSheetsFile(const TableGrid& sheets, const std::filesystem::path& file,
                                         bool bestDimension);
[[nodiscard]] std::string SavePartsFile(const TableGrid& parts, const std::filesystem::path& file);

// Merges one record into the table: a row with the same trimmed label, type and length
// (case-sensitive text comparison) gets its quantities added (pieces: MaxQty and Qty); otherwise
// the record fills the first row whose trimmed Label and Length are empty, or the first of 10
// new rows. A record without label or length is never matched. Returns "" on success, else the
// conversion error of a quantity that is not an integer ("''<text>'' is not a valid integer
// value"); the table is then unchanged.
[[nodiscard]] std::string AppendToSheetsGrid(TableGrid& sheets, const StockRecord& record);
[[nodiscard]] std::string AppendToParttsGrid(TableGrid& parts, const PieceRecord& record);

// Append (AppendSheetsFile / AppendPartsFile, by the table's kind): merges every record of the
// file in number order (as the load reads them, with the same warnings). Stops at the first
// record that fails and gives its error; the records merged before stay. A missing file adds
// nothing; a file that exists but cannot be read gives the reason and adds nothing. On success the
// caller recomputes the totals. The rows are indexed once, so a long file merges in about one pass
// over the table.
[[nodiscard]] FileReadResult AppendListFile(TableGrid& grid, const std::filesystem::path& file);
// The same from a list file already in memory.
[[nodiscard]] FileReadResult AppendListProfile(TableGrid& grid, const ProfileFile& file);

// The filter of the list file dialogs: title + "(*.stk)|*.stk" or title + "(*.dst)|*.dst".
std::string ListFileFilter(std::string_view title, TableKind kind);
// "stk" or "dst".
std::string ListFileExtension(TableKind kind);

} // namespace barvell::data
