#pragma once

#include "app/cell_block.h"
#include "app/table_document.h"
#include "app/update_after_cutting.h"
#include "app/workspace.h"
#include "captions/caption_refresh.h"
#include "captions/caption_table.h"
#include "data/outcome.h"
#include "exchange/preview_grid.h"
#include "exchange/table_formats.h"

#include <filesystem>
#include <string>
#include <vector>

// Every change a user makes to a table is one of these commands: each takes the table's document
// and what the user chose (a file, a cell, a block) and returns what the user must hear (empty on
// success) with the place to go. None shows anything; the tabs call them and show the outcome.
// A command that replaces much of a table (append, import, Delete All, Delete Empty, paste,
// clear, Update All) records one step in the document's History, so that one undo takes it back.
namespace barvell::app {

// The name a file-name box shows for file: its full name (the name as given when that fails).
std::string FullName(const std::filesystem::path& file);

// What the table commands and the table tabs read and keep around the documents. The references
// point into the Workspace, which outlives every tab.
struct TableContext
{
    // The caption table and what its last refresh gave (column titles, control texts).
    const captions::CaptionTable& Texts;
    const captions::CaptionRefresh& Refreshed;
    // The unit ("Measure"): the stock column titles of best-dimension mode.
    const std::string& Measure;
    // The stocks tab's best-dimension mode; a stock list file sets it when it is loaded.
    bool& BestDimension;
    // The material type names the Type column's editor offers (kept sorted) and the names
    // selected for optimising; a new name typed into the editor joins both.
    std::vector<std::string>& TypeEditorItems;
    std::vector<std::string>& CheckedTypeNames;
    // The start folder: the import's column mapping file lives there.
    const std::filesystem::path& StartFolder;
};

// The context of the workspace's tables.
TableContext ContextOf(Workspace& ws);

// Reads a stock or piece list file into the document (ReadSheetsFile / ReadPartsFile): the
// file-name box shows the file and Save is enabled, a stock file sets the best-dimension mode and
// the column titles, the totals are recomputed and the history starts anew. A missing file loads
// as empty. Returns the totals check's message. A file that exists but cannot be read changes
// nothing (table, file name, Save, mode) and returns the reason. The list file reader's warnings
// (gaps in the numbering, repeated sections and keys) go to warnings when given.
data::Outcome LoadTable(TableDocument& document, const std::filesystem::path& file,
                        const TableContext& context, std::vector<std::string>* warnings = nullptr);
// Load as the user asks it from the file dialog: the file's folder is remembered, then LoadTable.
data::Outcome OpenTable(TableDocument& document, const std::filesystem::path& file,
                        const TableContext& context, std::vector<std::string>* warnings = nullptr);
// Append Data File: merges the list file's records into the table (AppendSheetsFile /
// AppendPartsFile) as one undo step, then recomputes the totals. Remembers the file's folder.
// A file that fails part way leaves what it merged (undo takes it back) and returns the reason.
data::Outcome AppendTable(TableDocument& document, const std::filesystem::path& file,
                          const TableContext& context, std::vector<std::string>* warnings = nullptr);
// Save to the document's file (which must be named): the list file is written atomically; on
// success the table counts as unmodified. The failure's text otherwise.
data::Outcome SaveTable(TableDocument& document, const TableContext& context);
// Save As: writes the list file to file; on success it becomes the document's file, Save is
// enabled and the folder remembered. A failed write changes nothing but the folder.
data::Outcome SaveTableAs(TableDocument& document, const std::filesystem::path& file,
                          const TableContext& context);

// What the import dialog's user confirmed: the file read into the preview, the preview, the
// table column each preview column goes to (the lists' texts), and Copy or Append.
struct ImportChoice
{
    enum class Mode { Copy, Append };
    Mode mode = Mode::Copy;
    std::string fileName;
    const exchange::PreviewGrid& preview;
    std::vector<std::string> fieldMap;
};
// "Copy to database" replaces the table with the preview's mapped columns (the file name becomes
// the imported file's name + ".stk"/".dst"); "Append to database" merges them with the table's
// rows. One undo step either way. Returns the totals' or the append's message.
data::Outcome ImportTable(TableDocument& document, const ImportChoice& choice, const TableContext& context);

// The two ways a table is exported.
// The folder the export dialog opens in for a format: one for comma-separated files, one for
// workbooks.
std::string& ExportFolder(TableFolders& folders, exchange::TableFormatId format);
// Writes the table to file in one of the formats the program writes (with or without the column
// titles) and remembers the folder for that format. The table is unchanged.
data::Outcome ExportTable(TableDocument& document, const std::filesystem::path& file,
                          exchange::TableFormatId format, bool includeTitles);

// Delete This Record on the current row, and its Undo (the grid's row undo).
data::Outcome DeleteRow(TableDocument& document, const TableContext& context);
data::Outcome UndoDeleteRow(TableDocument& document, const TableContext& context);
// Delete All Records and Delete Empty, each one undo step.
data::Outcome DeleteAllRows(TableDocument& document, const TableContext& context);
data::Outcome DeleteEmptyRows(TableDocument& document, const TableContext& context);
// A header click: sorts by column col (the same column again reverses the direction).
data::Outcome SortTable(TableDocument& document, int col, const TableContext& context);
// Writes a block of cells with its top-left corner at (col, row), growing the table as needed;
// one undo step; the totals are recomputed. An empty block changes nothing.
data::Outcome PasteCells(TableDocument& document, int col, int row, const CellBlock& block,
                         const TableContext& context);
// Blanks the cells of columns col0..col1, rows row0..row1; one undo step; the totals are
// recomputed.
data::Outcome ClearCells(TableDocument& document, int col0, int row0, int col1, int row1,
                         const TableContext& context);
// Takes back / does again the most recent step of the document's history and recomputes the
// totals; nothing happens when there is no step.
data::Outcome UndoTable(TableDocument& document, const TableContext& context);
data::Outcome RedoTable(TableDocument& document, const TableContext& context);
// Recomputes the totals after cell typing, reading the cells as they stand (no cell is filled in).
// A table with a cell that does not read keeps its last totals, and the outcome says which cell.
data::Outcome RefreshTotals(TableDocument& document, const TableContext& context);
// The "Best Dimension" check box of the stocks tab: switches the mode and the stock column
// titles.
void SetBestDimension(TableDocument& stocks, bool on, const TableContext& context);

// Update All: takes the last result's bars and pieces off both tables and puts its offcuts in the
// stock table (UpdateAll); when the tables change, each records one undo step.
UpdateOutcome UpdateAllTables(Workspace& ws);
// The same with the given offcut settings (the unattended run).
UpdateOutcome UpdateAllTables(Workspace& ws, const OffcutSettings& offcuts);

} // namespace barvell::app
