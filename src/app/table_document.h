#pragma once

#include "app/cell_block.h"
#include "data/table_grid.h"
#include "data/tables.h"

#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace barvell::app {

using data::TableKind;

// The folders a table's file dialogs open in, remembered in the option file.
struct TableFolders
{
    std::string List;           // DIR_SHEETS / DIR_PARTS: load, save, save as, append
    std::string ImportText;     // DIR_IMPORT_SHEETS_TXT / DIR_IMPORT_PARTS_TXT
    std::string ImportWorkbook; // DIR_IMPORT_SHEETS_EXCEL / DIR_IMPORT_PARTS_EXCEL
    std::string ExportText;     // DIR_EXPORT_SHEETS_TXT / DIR_EXPORT_PARTS_TXT
    std::string ExportWorkbook; // DIR_EXPORT_SHEETS_EXCEL / DIR_EXPORT_PARTS_EXCEL
};

// The undo history of one table: each step takes back one command whole, however many cells it
// changed. A replacement (Delete All, Delete Empty, an import, an append, Update All) keeps the
// whole table as it stood before; a block edit (paste, clear) keeps only the cells it wrote, so
// that undoing it leaves typing elsewhere alone. Undo moves a step to the redo list and Redo moves
// it back; recording a new step empties the redo list. At most StepLimit steps are kept (the
// oldest goes first). Cell typing and "Delete This Record" are not recorded here: the row undo of
// the grid (TableGrid::m_UndoStack) takes deleted rows back.
class TableHistory
{
  public:
    static constexpr size_t StepLimit = 100;

    // Before a replacement: the table as it stands now.
    void RecordTable(std::string name, const data::TableGrid& before);
    // After a block edit: what it replaced (as PasteCellBlock / ClearCellBlock return it) and the
    // table after it, of which the width x height cells at the edit's corner are kept for Redo.
    void RecordBlock(std::string name, BlockEdit before, const data::TableGrid& after, int width, int height);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The name the command gave its step ("" when there is none).
    std::string UndoName() const { return m_undo.empty() ? std::string() : m_undo.back().name; }
    std::string RedoName() const { return m_redo.empty() ? std::string() : m_redo.back().name; }
    size_t UndoCount() const { return m_undo.size(); }

    // Takes the most recent step back on grid; false (grid untouched) when there is none.
    bool Undo(data::TableGrid& grid);
    // Does the most recently undone step again; false (grid untouched) when there is none.
    bool Redo(data::TableGrid& grid);
    void Clear();

  private:
    struct BlockStep
    {
        BlockEdit undo; // writes the cells back as they were before the edit
        BlockEdit redo; // writes the cells back as the edit left them
    };
    struct Step
    {
        std::string name;
        std::variant<data::TableGrid, BlockStep> change;
    };
    // Applies step to grid and returns the step that takes it back again.
    static Step Apply(Step step, data::TableGrid& grid);
    void Push(Step step);

    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
};

// One table as the user works on it: the text grid, its totals, the file it came from and goes
// to, whether Save may write that file, the folders of its dialogs, its column widths and its
// undo history. The Stocks and the Pieces tab each show one.
struct TableDocument
{
    explicit TableDocument(TableKind kind);

    TableKind Kind() const { return Grid.Kind(); }
    // Whether the rows changed since the table was loaded or saved.
    bool Modified() const { return Grid.Modified(); }

    // The table (StringGridSheets / StringGridParts), with its row undo and sort state.
    data::TableGrid Grid;
    // The total boxes under the table.
    data::TableTotals Totals;
    // The file-name box above the table (target of Save).
    std::string FileName;
    // Whether Save may write FileName: a table read from a comma-separated file or a workbook by
    // the command line is never saved over it as a list file.
    bool SaveEnabled = true;
    TableFolders Folders;
    // Column widths in pixels as the option file keeps them (SHEETS_GRID_COL_n / PARTS_GRID_COL_n).
    std::vector<int> ColumnWidths;
    TableHistory History;
};

// The two tables, each a TableDocument: Tables[TableKind::Stocks], Tables[TableKind::Pieces].
struct TablesState
{
    TablesState();

    TableDocument& operator[](TableKind kind) { return m_documents[Index(kind)]; }
    const TableDocument& operator[](TableKind kind) const { return m_documents[Index(kind)]; }
    TableDocument& Stocks() { return (*this)[TableKind::Stocks]; }
    const TableDocument& Stocks() const { return (*this)[TableKind::Stocks]; }
    TableDocument& Pieces() { return (*this)[TableKind::Pieces]; }
    const TableDocument& Pieces() const { return (*this)[TableKind::Pieces]; }

    // The "Best Dimension" check box of the stocks tab; set by the stock list loader too.
    bool BestDimension = false;

    // Empty tables of the initial size, no file names, Save enabled, zero totals, normal mode.
    // Folders and column widths are kept: they belong to the option file.
    void Reset();

  private:
    static size_t Index(TableKind kind) { return kind == TableKind::Stocks ? 0 : 1; }
    std::array<TableDocument, 2> m_documents;
};

} // namespace barvell::app
