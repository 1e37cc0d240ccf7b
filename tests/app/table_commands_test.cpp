#include "app/startup.h"
#include "app/table_commands.h"
#include "app/workspace.h"
#include "engine/pubfunc.h"
#include "exchange/preview_grid.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace barvell::app {
namespace {

using data::PieceColumn;
using data::StockColumn;
using data::TableGrid;
using testing::TempFolder;

class TableCommandsTest : public ::testing::Test
{
  protected:
    TempFolder folder;
    Workspace ws{folder.Path()};

    TableDocument& Stocks() { return ws.Tables[TableKind::Stocks]; }
    TableDocument& Pieces() { return ws.Tables[TableKind::Pieces]; }
    TableContext Context() { return ContextOf(ws); }

    void SetUp() override
    {
        RefreshCaption(ws);
        Stocks().Grid.SetRowCount(11);
        Pieces().Grid.SetRowCount(11);
    }
};

// Rows 1.. of a grid until the first blank one, each as its cells.
std::vector<std::vector<std::string>> DataRows(const TableGrid& grid)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < grid.RowCount() && !grid.RowBlank(r); ++r)
        rows.push_back(grid.Row(r));
    return rows;
}

// A stock list file sets the best-dimension mode, the file name and the totals, and enables Save
// again on a table that a comma-separated file had disabled.
TEST_F(TableCommandsTest, LoadTakesTheFileAndItsMode)
{
    folder.WriteLines("bars.stk", {"[OPTIONS]", "ISBESTDIMENSION=0", "[SHEET1]", "LABEL=S1", "TYPE=Steel",
                                   "LENGTH=6000", "QTY=4", "COST=2", "PRIORITY=0", "COMMENT="});
    Stocks().SaveEnabled = false;
    ws.Tables.BestDimension = true;
    Stocks().History.RecordTable("Delete All", Stocks().Grid);

    const data::Outcome outcome = OpenTable(Stocks(), folder / "bars.stk", Context());
    EXPECT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(Stocks().FileName, (folder / "bars.stk").string());
    EXPECT_TRUE(Stocks().SaveEnabled);
    EXPECT_FALSE(ws.Tables.BestDimension);
    EXPECT_EQ(Stocks().Grid.Cell(StockColumn::Label, 1), "S1");
    EXPECT_EQ(Stocks().Totals.quantity, "4");
    EXPECT_EQ(Stocks().Folders.List, folder.Path().string());
    EXPECT_FALSE(Stocks().History.CanUndo()) << "a loaded file starts a new history";
    EXPECT_FALSE(Stocks().Modified());
}

// A file that cannot be read leaves the table, its file name and its Save as they were.
TEST_F(TableCommandsTest, LoadOfAnUnreadableFileChangesNothing)
{
    Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "2", "", ""});
    Pieces().FileName = "cuts.csv";
    Pieces().SaveEnabled = false;
    std::filesystem::create_directory(folder / "not a file.dst");

    const data::Outcome outcome = LoadTable(Pieces(), folder / "not a file.dst", Context());
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.tab, data::Tab::Pieces);
    EXPECT_EQ(Pieces().FileName, "cuts.csv");
    EXPECT_FALSE(Pieces().SaveEnabled);
    EXPECT_EQ(Pieces().Grid.Cell(PieceColumn::Label, 1), "A");
}

// Save As names the document's file; the table then counts as saved; Load reads it back.
TEST_F(TableCommandsTest, SaveAsThenSaveThenLoad)
{
    Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "2", "3", "note"});
    ASSERT_TRUE(Pieces().Modified());
    const data::Outcome saved = SaveTableAs(Pieces(), folder / "cuts.dst", Context());
    ASSERT_TRUE(saved.Ok()) << saved.message;
    EXPECT_EQ(Pieces().FileName, (folder / "cuts.dst").string());
    EXPECT_FALSE(Pieces().Modified());

    Pieces().Grid.SetCell(PieceColumn::Qty, 1, "5");
    ASSERT_TRUE(SaveTable(Pieces(), Context()).Ok());
    EXPECT_FALSE(Pieces().Modified());

    Pieces().Grid.BlankDataRows();
    ASSERT_TRUE(LoadTable(Pieces(), folder / "cuts.dst", Context()).Ok());
    EXPECT_EQ(DataRows(Pieces().Grid),
              (std::vector<std::vector<std::string>>{{"A", "Steel", "1000", "5", "3", "note"}}));
}

// A failed Save As keeps the old file name.
TEST_F(TableCommandsTest, FailedSaveAsKeepsTheFileName)
{
    Pieces().FileName = "old.dst";
    const data::Outcome outcome = SaveTableAs(Pieces(), folder / "no such folder" / "cuts.dst", Context());
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(Pieces().FileName, "old.dst");
}

// Totals after typing read the cells as they stand: an empty price stays empty, and a cell that
// does not read keeps the last totals and names the cell.
TEST_F(TableCommandsTest, RefreshTotalsReadsTheCellsAsTheyStand)
{
    Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "4", "", "0", ""});
    Stocks().Grid.SetModified(false);
    ASSERT_TRUE(RefreshTotals(Stocks(), Context()).Ok());
    EXPECT_EQ(Stocks().Totals.quantity, "4");
    EXPECT_EQ(Stocks().Grid.Cell(data::StockColumn::Cost, 1), "") << "typing is no edit of the price";
    EXPECT_FALSE(Stocks().Grid.Modified());

    Stocks().Grid.SetRow(2, {"S2", "Steel", "6m", "1", "", "0", ""});
    const data::Outcome bad = RefreshTotals(Stocks(), Context());
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.row, 2);
    EXPECT_EQ(bad.col, data::StockColumn::Length);
    EXPECT_EQ(Stocks().Totals.quantity, "4") << "the last totals stay";
}

// Delete All is one step: Undo brings every row back, Redo takes them away again.
TEST_F(TableCommandsTest, DeleteAllAndUndo)
{
    Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "4", "2", "0", ""});
    Stocks().Grid.SetRow(2, {"S2", "Steel", "3000", "1", "1", "0", "x"});
    const auto before = DataRows(Stocks().Grid);
    ASSERT_TRUE(RefreshTotals(Stocks(), Context()).Ok());
    ASSERT_EQ(Stocks().Totals.quantity, "5");

    ASSERT_TRUE(DeleteAllRows(Stocks(), Context()).Ok());
    EXPECT_TRUE(DataRows(Stocks().Grid).empty());
    EXPECT_EQ(Stocks().Totals.quantity, "0");
    EXPECT_EQ(Stocks().History.UndoName(), "Delete All");

    ASSERT_TRUE(UndoTable(Stocks(), Context()).Ok());
    EXPECT_EQ(DataRows(Stocks().Grid), before);
    EXPECT_EQ(Stocks().Totals.quantity, "5");
    EXPECT_FALSE(Stocks().History.CanUndo());
    EXPECT_TRUE(Stocks().History.CanRedo());

    ASSERT_TRUE(RedoTable(Stocks(), Context()).Ok());
    EXPECT_TRUE(DataRows(Stocks().Grid).empty());
    EXPECT_EQ(Stocks().Totals.quantity, "0");
    EXPECT_TRUE(Stocks().History.CanUndo());
}

// Delete Empty is one step however many rows it removes.
TEST_F(TableCommandsTest, DeleteEmptyIsOneStep)
{
    Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "0", "", ""});
    Pieces().Grid.SetRow(2, {"B", "Steel", "1000", "2", "", ""});
    Pieces().Grid.SetRow(3, {"C", "Steel", "1000", "", "", ""});
    const auto before = DataRows(Pieces().Grid);
    ASSERT_TRUE(DeleteEmptyRows(Pieces(), Context()).Ok());
    EXPECT_EQ(DataRows(Pieces().Grid).size(), 1u);
    EXPECT_EQ(Pieces().History.UndoCount(), 1u);
    UndoTable(Pieces(), Context());
    EXPECT_EQ(DataRows(Pieces().Grid), before);
}

// Undoing a paste writes back only the pasted cells: typing elsewhere afterwards stays, and a
// table grown by the paste shrinks back.
TEST_F(TableCommandsTest, PasteUndoKeepsTypingElsewhere)
{
    Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "2", "", ""});
    const int rows = Pieces().Grid.RowCount();
    CellBlock block(12, std::vector<std::string>{"P", "Alu"});
    ASSERT_TRUE(PasteCells(Pieces(), PieceColumn::Label, 1, block, Context()).Ok());
    EXPECT_GT(Pieces().Grid.RowCount(), rows);
    Pieces().Grid.SetCell(PieceColumn::Comment, 1, "typed later");

    UndoTable(Pieces(), Context());
    EXPECT_EQ(Pieces().Grid.Row(1), (std::vector<std::string>{"A", "Steel", "1000", "2", "", "typed later"}));
    EXPECT_EQ(Pieces().Grid.RowCount(), rows);

    RedoTable(Pieces(), Context());
    EXPECT_EQ(Pieces().Grid.Cell(PieceColumn::Type, 12), "Alu");
    EXPECT_EQ(Pieces().Grid.Cell(PieceColumn::Comment, 1), "typed later");
}

// Clear is one step and comes back whole.
TEST_F(TableCommandsTest, ClearAndUndo)
{
    Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "4", "2", "0", ""});
    Stocks().Grid.SetRow(2, {"S2", "Steel", "3000", "1", "1", "0", ""});
    const auto before = DataRows(Stocks().Grid);
    ClearCells(Stocks(), StockColumn::Length, 1, StockColumn::Qty, 2, Context());
    EXPECT_EQ(Stocks().Grid.Cell(StockColumn::Qty, 2), "");
    UndoTable(Stocks(), Context());
    EXPECT_EQ(DataRows(Stocks().Grid), before);
}

// A new step after an undo drops what could have been redone; the oldest steps go beyond the
// limit.
TEST_F(TableCommandsTest, HistoryDropsRedoAndKeepsItsLimit)
{
    Pieces().Grid.SetRow(1, {"A", "Steel", "1000", "2", "", ""});
    DeleteAllRows(Pieces(), Context());
    UndoTable(Pieces(), Context());
    ASSERT_TRUE(Pieces().History.CanRedo());
    DeleteEmptyRows(Pieces(), Context());
    EXPECT_FALSE(Pieces().History.CanRedo());

    for (size_t i = 0; i < TableHistory::StepLimit + 5; ++i)
        DeleteAllRows(Pieces(), Context());
    EXPECT_EQ(Pieces().History.UndoCount(), TableHistory::StepLimit);
}

// Import by copy replaces the table and names a list file beside the imported file; by append
// it merges the rows with the table's. Each is one undo step.
TEST_F(TableCommandsTest, ImportCopyAndAppend)
{
    exchange::PreviewGrid preview(2);
    preview.SetRowCells(0, {"P", "Steel", "1000", "3"});
    preview.SetRowCells(1, {"Q", "Steel", "500", "1"});
    const std::vector<std::string> titles = Pieces().Grid.Row(0);
    std::vector<std::string> fieldMap(exchange::PreviewGrid::ColCount, "======");
    for (int c = 0; c < 4; ++c)
        fieldMap[static_cast<size_t>(c)] = titles[static_cast<size_t>(c)];

    Pieces().Grid.SetRow(1, {"A", "Steel", "2000", "2", "", "mine"});
    const auto before = DataRows(Pieces().Grid);
    const std::string csv = (folder / "cuts.csv").string();
    const ImportChoice copy{ImportChoice::Mode::Copy, csv, preview, fieldMap};
    ASSERT_TRUE(ImportTable(Pieces(), copy, Context()).Ok());
    EXPECT_EQ(DataRows(Pieces().Grid),
              (std::vector<std::vector<std::string>>{{"P", "Steel", "1000", "3", "", ""},
                                                     {"Q", "Steel", "500", "1", "", ""}}));
    EXPECT_EQ(Pieces().FileName, csv + ".dst");
    UndoTable(Pieces(), Context());
    EXPECT_EQ(DataRows(Pieces().Grid), before);

    Pieces().FileName = "mine.dst";
    const ImportChoice append{ImportChoice::Mode::Append, csv, preview, fieldMap};
    const data::Outcome appended = ImportTable(Pieces(), append, Context());
    ASSERT_TRUE(appended.Ok()) << appended.message;
    const auto rows = DataRows(Pieces().Grid);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][PieceColumn::Label], "P");
    EXPECT_EQ(rows[2], before[0]);
    EXPECT_EQ(Pieces().FileName, "mine.dst");
    EXPECT_EQ(Pieces().Totals.quantity, "6");
    UndoTable(Pieces(), Context());
    EXPECT_EQ(DataRows(Pieces().Grid), before);
}

// Export writes the table in the chosen format and remembers that format's folder.
TEST_F(TableCommandsTest, ExportRemembersItsFolder)
{
    Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "4", "2", "0", ""});
    Stocks().Folders.ExportWorkbook = "/books";
    ASSERT_TRUE(
        ExportTable(Stocks(), folder / "bars.csv", exchange::TableFormatId::CommaSeparated, false).Ok());
    EXPECT_EQ(folder.Read("bars.csv").substr(0, 19), "\xEF\xBB\xBFS1,Steel,6000,4,");
    EXPECT_EQ(Stocks().Folders.ExportText, folder.Path().string());
    EXPECT_EQ(Stocks().Folders.ExportWorkbook, "/books");
}

// Update All records one step in each table; undo on either gives that table back.
TEST_F(TableCommandsTest, UpdateAllIsOneStepPerTable)
{
    Stocks().Grid.SetRow(1, {"S1", "Steel", "6000", "10", "12", "1", ""});
    Pieces().Grid.SetRow(1, {"P", "Steel", "2000", "10", "12", ""});
    const auto stocksBefore = DataRows(Stocks().Grid);
    const auto piecesBefore = DataRows(Pieces().Grid);

    const int32_t blade = 3000;
    auto list = std::make_shared<engine::TPanels>();
    engine::T2DStock piece;
    piece.p_lab = "P";
    piece.disp_XSize = "2000";
    piece.p_cx = 2000000 + blade;
    piece.p_cy = 1000 + blade;
    list->AddPanel(piece);
    engine::TPacket pattern(list);
    pattern.p_lab = "S1";
    pattern.MatType = "Steel";
    pattern.disp_XSize = "6000";
    pattern.p_cx = 6000000 + blade;
    pattern.p_cy = 1000 + blade;
    pattern.owner = engine::owSheet;
    pattern.p_number = 5;
    pattern.SetNumber(0, 2);
    ws.Job.Result.Patterns.schemes.push_back(pattern);
    ws.Job.Settings.BladeWidth = blade;
    ws.Settings.Options.MinOffcutLength1 = "0";

    const UpdateOutcome updated = UpdateAllTables(ws);
    ASSERT_EQ(updated.status, UpdateStatus::Updated) << updated.outcome.message;
    EXPECT_EQ(Stocks().Grid.Cell(StockColumn::Qty, 1), "5");
    EXPECT_EQ(Pieces().Grid.Cell(PieceColumn::Qty, 1), "0");
    EXPECT_EQ(Stocks().History.UndoName(), "Update All");
    EXPECT_EQ(Pieces().History.UndoName(), "Update All");

    UndoTable(Stocks(), Context());
    UndoTable(Pieces(), Context());
    EXPECT_EQ(DataRows(Stocks().Grid), stocksBefore);
    EXPECT_EQ(DataRows(Pieces().Grid), piecesBefore);

    // A second update of the same result changes nothing and records nothing.
    EXPECT_EQ(UpdateAllTables(ws).status, UpdateStatus::AlreadyUpdated);
    EXPECT_FALSE(Stocks().History.CanUndo());
}

// The folders and column widths of the documents go to the option settings and come back.
TEST_F(TableCommandsTest, FoldersAndWidthsFollowTheOptionSettings)
{
    Stocks().Folders.ImportWorkbook = "/books";
    Pieces().Folders.List = "/lists";
    Pieces().ColumnWidths[1] = 99;
    data::OptionSettings options = ws.Settings.Options;
    ws.TablesToOptions(options);
    EXPECT_EQ(options.DirImportSheetsExcel, "/books");
    EXPECT_EQ(options.DirParts, "/lists");
    EXPECT_EQ(options.PartsColWidths[1], 99);

    ws.Settings.Options = options;
    ws.Settings.Options.DirExportSheetsTxt = "/out";
    ws.TablesFromOptions();
    EXPECT_EQ(Stocks().Folders.ExportText, "/out");
    EXPECT_EQ(Pieces().ColumnWidths[1], 99);
}

} // namespace
} // namespace barvell::app
