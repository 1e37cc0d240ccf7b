/*
 * Carries out the commands of the stock and piece tables: loading, appending, saving, importing
 * and exporting files, deleting rows, pasting, clearing, undo and redo, and Update All. Each
 * command works on one TableDocument with a TableContext that ContextOf builds from the workspace
 * settings. Commands that change many cells record the grid in the table's history first, then
 * change it, then recompute the totals. A failure comes back as an outcome tagged with the table's
 * tab. The folder of each opened, saved or exported file is remembered per table and per kind of
 * file.
 */
#include "app/table_commands.h"

#include "app/best_dimension_view.h"
#include "data/list_files.h"
#include "data/plain_text.h"
#include "data/tables.h"
#include "exchange/table_formats.h"
#include "exchange/table_import.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace barvell::app {

// The name shown in a file-name box: the file's full name.
std::string FullName(const std::filesystem::path& file)
{
    // With the error_code overload a failing absolute() does not throw; the name is then shown as
    // given.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(file, error);
    // lexically_normal removes "." and ".." parts; "/w/./a/../b.stk" becomes "/w/b.stk".
    return (error ? file : full.lexically_normal()).string();
}

namespace {

std::string FolderOf(const std::filesystem::path& file)
{
    // The folder is taken from the full name, so a bare "a.stk" gives the current folder instead
    // of an empty text.
    return std::filesystem::path(FullName(file)).parent_path().string();
}

data::Tab TabOf(const TableDocument& document)
{
    // Anything that is not the stock table maps to the pieces tab.
    return document.Kind() == TableKind::Stocks ? data::Tab::Stocks : data::Tab::Pieces;
}

data::Outcome Failure(std::string message, const TableDocument& document)
{
    data::Outcome outcome;
    outcome.message = std::move(message);
    // The tab tells the caller which table the message belongs to.
    outcome.tab = TabOf(document);
    return outcome;
}

std::string SaveListFile(const TableDocument& document, const std::filesystem::path& file,
                         const TableContext& context)
{
    // The stock writer also takes the best-dimension mode; the piece writer needs nothing beyond
    // the grid.
    return document.Kind() == TableKind::Stocks
               ? data::SaveSheetsFile(document.Grid, file, context.BestDimension)
               : data::SavePartsFile(document.Grid, file);
}

// The totals after a list file was read into the table. A negative stock quantity (an earlier
// build's Update All wrote them) reads as 0 with a warning naming the rows, shown when the totals
// have nothing to say.
data::Outcome TotalsAfterReading(TableDocument& document, const TableContext& context)
{
    data::Outcome negative;
    if (document.Kind() == TableKind::Stocks)
        negative = data::ClearNegativeStockQuantities(document.Grid);
    data::Outcome totals = data::TotalOfTable(document.Grid, document.Totals, context.Texts);
    // A failing totals check takes precedence; the negative-quantity warning comes back only when
    // the totals have nothing to say.
    return totals.Ok() ? negative : totals;
}

} // namespace

TableContext ContextOf(Workspace& ws)
{
    return TableContext{ws.Settings.Captions,    ws.Settings.Refreshed,       ws.Settings.Options.Measure,
                        ws.Tables.BestDimension, ws.Settings.TypeEditorItems, ws.Settings.CheckedTypeNames,
                        ws.StartFolder};
}

data::Outcome LoadTable(TableDocument& document, const std::filesystem::path& file,
                        const TableContext& context, std::vector<std::string>* warnings)
{
    // The reader's warnings are passed on even when the read fails.
    data::ListFileReadResult read = data::ReadListFile(document.Grid, file, context.BestDimension);
    if (warnings)
        warnings->insert(warnings->end(), read.warnings.begin(), read.warnings.end());
    // On failure the file name, the Save state and the history stay unchanged.
    if (!read.Ok())
        return Failure(std::move(read.message), document);
    if (document.Kind() == TableKind::Stocks)
        ApplyBestDimension(document.Grid,
                           SwitchBestDimension(context.BestDimension, context.Texts, context.Measure));
    document.FileName = FullName(file);
    // A list file enables Save again, lifting the block that a comma-separated or workbook read
    // sets.
    document.SaveEnabled = true;
    // A load is not undoable: the history is cleared rather than recorded, unlike AppendTable.
    document.History.Clear();
    return TotalsAfterReading(document, context);
}

data::Outcome OpenTable(TableDocument& document, const std::filesystem::path& file,
                        const TableContext& context, std::vector<std::string>* warnings)
{
    // The folder is remembered before reading, so it is kept even when the read fails.
    document.Folders.List = FolderOf(file);
    return LoadTable(document, file, context, warnings);
}

data::Outcome AppendTable(TableDocument& document, const std::filesystem::path& file,
                          const TableContext& context, std::vector<std::string>* warnings)
{
    document.Folders.List = FolderOf(file);
    // The whole grid is recorded before appending, so one undo removes all appended rows; the step
    // is recorded even when the append then fails.
    document.History.RecordTable("Append", document.Grid);
    data::FileReadResult read = data::AppendListFile(document.Grid, file);
    if (warnings)
        warnings->insert(warnings->end(), read.warnings.begin(), read.warnings.end());
    if (!read.Ok())
        return Failure(std::move(read.message), document);
    return TotalsAfterReading(document, context);
}

data::Outcome SaveTable(TableDocument& document, const TableContext& context)
{
    std::string error = SaveListFile(document, document.FileName, context);
    if (!error.empty())
        return Failure(std::move(error), document);
    // Only a successful write clears the modified mark; the file name and Save state stay as they
    // are.
    document.Grid.SetModified(false);
    return {};
}

data::Outcome SaveTableAs(TableDocument& document, const std::filesystem::path& file,
                          const TableContext& context)
{
    document.Folders.List = FolderOf(file);
    std::string error = SaveListFile(document, file, context);
    if (!error.empty())
        return Failure(std::move(error), document);
    // Unlike LoadTable, the name is stored as given, not made absolute.
    document.FileName = file.string();
    document.SaveEnabled = true;
    document.Grid.SetModified(false);
    return {};
}

data::Outcome ImportTable(TableDocument& document, const ImportChoice& choice, const TableContext& context)
{
    document.History.RecordTable("Import", document.Grid);
    // Copy replaces the table and takes a file name derived from the imported file. Append keeps
    // the file name and returns the import's own outcome.
    if (choice.mode == ImportChoice::Mode::Copy) {
        exchange::ImportCopy(choice.preview, choice.fieldMap, document.Grid, document.Totals, context.Texts);
        document.FileName = exchange::ImportedListFileName(choice.fileName, document.Kind());
        return {};
    }
    return exchange::ImportAppend(choice.preview, choice.fieldMap, document.Grid, document.Totals,
                                  context.Texts, context.BestDimension);
}

std::string& ExportFolder(TableFolders& folders, exchange::TableFormatId format)
{
    // Workbook formats and text formats each keep their own last folder; the reference lets
    // callers both read and set it.
    return exchange::FormatOf(format).workbook ? folders.ExportWorkbook : folders.ExportText;
}

data::Outcome ExportTable(TableDocument& document, const std::filesystem::path& file,
                          exchange::TableFormatId format, bool includeTitles)
{
    // The export folder is remembered before writing, even when the write fails. An export changes
    // neither the file name nor the modified mark.
    ExportFolder(document.Folders, format) = FolderOf(file);
    std::string error = exchange::WriteTable(format, document.Grid, file, includeTitles);
    if (!error.empty())
        return Failure(std::move(error), document);
    return {};
}

data::Outcome DeleteRow(TableDocument& document, const TableContext& context)
{
    // Row deletion and its undo go through the grid's own record undo, not through History.
    return data::DeleteRecord(document.Grid, document.Totals, context.Texts);
}

data::Outcome UndoDeleteRow(TableDocument& document, const TableContext& context)
{
    return data::UndoRecord(document.Grid, document.Totals, context.Texts);
}

data::Outcome DeleteAllRows(TableDocument& document, const TableContext& context)
{
    document.History.RecordTable("Delete All", document.Grid);
    return data::DeleteAllRecords(document.Grid, document.Totals, context.Texts);
}

data::Outcome DeleteEmptyRows(TableDocument& document, const TableContext& context)
{
    document.History.RecordTable("Delete Empty", document.Grid);
    return data::DeleteEmptyRecords(document.Grid, document.Totals, context.Texts);
}

data::Outcome SortTable(TableDocument& document, int col, const TableContext& context)
{
    // Sorting records no History step.
    return data::SortByColumn(document.Grid, col, context.Texts);
}

data::Outcome PasteCells(TableDocument& document, int col, int row, const CellBlock& block,
                         const TableContext& context)
{
    // An empty block changes nothing and records no step.
    if (block.empty())
        return {};
    // The recorded width is that of the widest row: rows of 2 and 3 cells give width 3.
    int width = 0;
    for (const auto& cells : block)
        width = std::max(width, static_cast<int>(cells.size()));
    // PasteCellBlock returns the cells it overwrote, and these go to the history with the block's
    // size so that undo can restore them.
    BlockEdit before = PasteCellBlock(document.Grid, col, row, block);
    document.History.RecordBlock("Paste", std::move(before), document.Grid, width,
                                 static_cast<int>(block.size()));
    return data::TotalOfTable(document.Grid, document.Totals, context.Texts);
}

data::Outcome ClearCells(TableDocument& document, int col0, int row0, int col1, int row1,
                         const TableContext& context)
{
    BlockEdit before = ClearCellBlock(document.Grid, col0, row0, col1, row1);
    const int height = static_cast<int>(before.oldCells.size());
    // A clear that returned no cells records no step, but the totals are still recomputed.
    const int width = height == 0 ? 0 : static_cast<int>(before.oldCells.front().size());
    if (height > 0 && width > 0)
        document.History.RecordBlock("Clear", std::move(before), document.Grid, width, height);
    return data::TotalOfTable(document.Grid, document.Totals, context.Texts);
}

data::Outcome UndoTable(TableDocument& document, const TableContext& context)
{
    // With nothing to undo, the grid is unchanged and no totals are computed.
    if (!document.History.Undo(document.Grid))
        return {};
    return data::TotalOfTable(document.Grid, document.Totals, context.Texts);
}

data::Outcome RedoTable(TableDocument& document, const TableContext& context)
{
    if (!document.History.Redo(document.Grid))
        return {};
    return data::TotalOfTable(document.Grid, document.Totals, context.Texts);
}

data::Outcome RefreshTotals(TableDocument& document, const TableContext& context)
{
    // The check fills an empty price with "0"; on a copy, since typing is no edit of that cell.
    data::TableGrid grid = document.Grid;
    // Fresh totals are filled and taken over only when the check passes, so a failing check leaves
    // the shown totals as they were.
    data::TableTotals totals;
    const data::Outcome outcome = data::TotalOfTable(grid, totals, context.Texts);
    if (outcome.Ok())
        document.Totals = std::move(totals);
    return outcome;
}

void SetBestDimension(TableDocument& stocks, bool on, const TableContext& context)
{
    // The flag is set first and the columns are then switched for the same value.
    context.BestDimension = on;
    ApplyBestDimension(stocks.Grid, SwitchBestDimension(on, context.Texts, context.Measure));
}

UpdateOutcome UpdateAllTables(Workspace& ws, const OffcutSettings& offcuts)
{
    // Both grids are copied before UpdateAll so that the history can record the content from
    // before the update.
    const data::TableGrid stocksBefore = ws.Tables.Stocks().Grid;
    const data::TableGrid piecesBefore = ws.Tables.Pieces().Grid;
    UpdateOutcome updated = UpdateAll(ws, offcuts, ws.Tables.Stocks().Totals, ws.Settings.Captions);
    // A step is recorded only when tables changed, one in each table's history, both named "Update
    // All".
    if (updated.TablesUpdated()) {
        ws.Tables.Stocks().History.RecordTable("Update All", stocksBefore);
        ws.Tables.Pieces().History.RecordTable("Update All", piecesBefore);
    }
    return updated;
}

UpdateOutcome UpdateAllTables(Workspace& ws)
{
    OffcutSettings offcuts;
    // The offcut settings come from the first minimum offcut length and the offcut prefix of the
    // options.
    offcuts.MinOffcutLengthText = ws.Settings.Options.MinOffcutLength1;
    offcuts.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    return UpdateAllTables(ws, offcuts);
}

} // namespace barvell::app
