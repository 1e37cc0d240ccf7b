// Scenarios of the main window driven through its real widgets, offscreen.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#endif
#include "gui/file_dialogs.h"
#include "gui/grid_view.h"
#include "gui/job_runner.h"
#include "gui/main_window.h"
#include "gui/report_page.h"
#include "gui/report_view.h"
#include "gui/save_select_grids.h"
#include "gui/table_model.h"
#include "gui/table_page.h"

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>

using namespace barvell;

namespace {

using guitest::BoxCloser;
using guitest::ClickCell;
using guitest::ReadFile;

} // namespace

// Qt Test calls init before and cleanup after every private slot, so each scenario gets its own
// temporary folder with the examples copied in, a workspace read from it, and a freshly shown
// window. What one test types, deletes or saves therefore never reaches the next. The `_data`
// slots feed rows to the slot of the same name, which then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

  private:
    // The folder every file of the workspace is read from and written to; it is reset last in
    // cleanup, after the workspace and the window built on it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Built on the temporary folder's path and handed to the window's constructor; tests change
    // its tables and settings directly and then check what the window shows.
    std::unique_ptr<app::Workspace> m_ws;
    // Rebuilt in init for every test, and once more in the automatic-job test, which needs a
    // window created after its flag is set.
    std::unique_ptr<gui::TSDIAppForm> m_form;

    // Shortcuts to the two table pages, whose views and models most tests drive.
    gui::TablePage* Stocks() { return m_form->StocksPage(); }
    gui::TablePage* Pieces() { return m_form->PiecesPage(); }

    // Types text into the current cell of a page's table and presses Enter.
    void TypeIntoCurrent(gui::TablePage* page, const QString& text)
    {
        // The grid the keys go to; focus is set on it first so the key clicks reach the view
        // rather than another control.
        gui::GridView* view = page->View();
        view->setFocus();
        // Only the first character goes to the view: it starts an editor in the current cell and
        // focus moves there, which the check below confirms by requiring a focus widget other than
        // the view.
        QTest::keyClicks(view, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != view);
        // The rest of the text and the Return key go to the editor itself, because the view no
        // longer has focus once the editor is open.
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }

  private slots:
    // A QVERIFY that fails here ends the current test before its body runs. The window must be
    // exposed before any test clicks it, since offscreen widgets only get their final geometry and
    // visibility once shown.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The scenarios rely on the example tables, types and options being present in the folder
        // before the workspace reads it.
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        // Runs the program's start-up work on the workspace before the window is built from it.
        app::OnCreate(*m_ws);
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        // Pushes the workspace's settings and tables into the window's widgets; tests that change
        // window options call it again.
        m_form->ShowWorkspace();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Before the window goes, any save question it raises is answered "save neither table" through
    // the hook, so no dialog waits for input in an offscreen run.
    void cleanup()
    {
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        // The window goes before the workspace it was built on, and the workspace before the
        // folder it reads.
        m_form.reset();
        m_ws.reset();
        m_dir.reset();
    }

    void windowShowsTheFourTabsWithTheirCaptions()
    {
        // The title and tab captions come from the default caption table of the example workspace.
        QCOMPARE(m_form->windowTitle(), QString("Barvell 1D version  2014 "));
        QTabWidget* tabs = m_form->Tabs();
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QString("Stocks"));
        QCOMPARE(tabs->tabText(1), QString("Pieces"));
        QCOMPARE(tabs->tabText(2), QString("Report"));
        QCOMPARE(tabs->tabText(3), QString("Settings"));
        // The progress bar counts in 1024 steps rather than percent.
        QCOMPARE(m_form->ProgressBar()->maximum(), 1024);
        // Column 3 of the stock model is titled by the caption table; the best-dimension switch
        // below renames it.
        QCOMPARE(Stocks()->Model()->headerData(3, Qt::Horizontal).toString(), QString("Quantity"));
        QCOMPARE(Stocks()->findChild<QPushButton*>("SheetsDelete")->text(), QString("Delete This Record"));
        QCOMPARE(Pieces()->findChild<QPushButton*>("PartsDelete")->text(), QString("Delete This Record"));
        QCOMPARE(Pieces()->findChild<QPushButton*>("ButtonPartsDeleteEmpty")->text(),
                 QString("delete empty lines"));
        QVERIFY(Stocks()->ImportButton()->isVisible());
        QVERIFY(Stocks()->ExportButton()->isEnabled());
        QVERIFY(!m_form->ReportTab()->PrintButton()->isHidden());

        // The best-dimension switch changes the stock table's titles and hides its totals.
        auto* bestDimension = Stocks()->findChild<QCheckBox*>("CheckBoxBestDimension");
        QCOMPARE(bestDimension->text(), QString("find best dimension"));
        // A real mouse click, so the checkbox's toggled signal reaches the page, which stores the
        // flag in the workspace and rebuilds the column titles and enabled states.
        QTest::mouseClick(bestDimension, Qt::LeftButton);
        QVERIFY(m_ws->Tables.BestDimension);
        QCOMPARE(Stocks()->Model()->headerData(3, Qt::Horizontal).toString(), QString("maximum length"));
        QCOMPARE(Stocks()->Model()->headerData(4, Qt::Horizontal).toString(), QString("Price/mm"));
        QVERIFY(!Stocks()->findChild<QLineEdit*>("EditTotalSheetsCost")->isVisible());
        QVERIFY(!Stocks()->findChild<QPushButton*>("ButtonAppendSheetsFromFile")->isEnabled());
        QVERIFY(!Stocks()->ImportButton()->isEnabled());
        QVERIFY(!Stocks()->ExportButton()->isEnabled());
        // The switch only touches the stocks page; the pieces page keeps its import button.
        QVERIFY(Pieces()->ImportButton()->isEnabled());
        // The second click turns the switch off again: titles, totals and import come back,
        // showing it works both ways.
        QTest::mouseClick(bestDimension, Qt::LeftButton);
        QVERIFY(Stocks()->ImportButton()->isEnabled());
        QCOMPARE(Stocks()->Model()->headerData(3, Qt::Horizontal).toString(), QString("Quantity"));
        QVERIFY(Stocks()->findChild<QLineEdit*>("EditTotalSheetsCost")->isVisible());

        // A caption change reaches its widgets, the piece-tab twin included.
        m_ws->Settings.Captions.SetCaption("Delete Button", "Remove");
        m_ws->Settings.Captions.SetCaption("Tab Pieces", "Cuts");
        // Both the shared "Delete Button" caption and the tab caption must reach the widgets in
        // this one call.
        m_form->RefreshCaption();
        QCOMPARE(Pieces()->findChild<QPushButton*>("PartsDelete")->text(), QString("Remove"));
        QCOMPARE(tabs->tabText(1), QString("Cuts"));
    }

    void theWindowsPlaceComesBackOntoAScreen()
    {
        data::OptionSettings& options = m_ws->Settings.Options;
        // A position on screen is taken as stored when ShowWorkspace places the window.
        options.AppLeft = 30;
        options.AppTop = 40;
        m_form->ShowWorkspace();
        QCOMPARE(m_form->pos(), QPoint(30, 40));
        // A place no screen shows any more (a screen removed since) is brought back.
        options.AppLeft = -20000;
        options.AppTop = 9000;
        m_form->ShowWorkspace();
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(m_form->pos()));
        options.AppMaximized = true;
        m_form->ShowWorkspace();
        // QTRY because the maximized state arrives through window-system events after
        // ShowWorkspace returns.
        QTRY_VERIFY(m_form->isMaximized());
        // Answers the save question with whatever it would propose, so closing writes the options
        // file as usual.
        m_form->SetSaveDialogAnswer([](const app::SaveChoices& initial) { return initial; });
        QVERIFY(m_form->close());
        // The options file records the maximized state as APP_WIN_STYLE=1.
        QVERIFY(ReadFile(m_dir->filePath("default.opt")).find("APP_WIN_STYLE=1") != std::string::npos);
    }

    void typingAndEnterInTheLastRowGrowTheTableAndRefreshTheTotals()
    {
        // The pieces tab is made current so the view receiving the keys is shown and can take
        // focus.
        m_form->Tabs()->setCurrentWidget(Pieces());
        data::TableGrid& grid = m_ws->Tables.Pieces().Grid;
        // Grid row 0 is not a model row: model row r is grid row r + 1, so the last grid row, rows
        // - 1, is the empty row at the bottom.
        const int rows = grid.RowCount();
        const int lastRow = rows - 1;
        // Totals are kept as text, so the starting sum is parsed once to compare against after
        // typing.
        const int quantity = std::stoi(m_ws->Tables.Pieces().Totals.quantity);
        Pieces()->GoToCell(data::PieceColumn::Label, lastRow);
        TypeIntoCurrent(Pieces(), "P-new");
        // Enter commits the cell and moves right, here from Label to Type; QTRY because the move
        // may be queued after the key event.
        QTRY_COMPARE(grid.CurrentCol(), data::PieceColumn::Type);
        // Typing in the last row left rows below it.
        QCOMPARE(grid.RowCount(), rows + 10);
        // With a grid of, say, 6 rows the typing makes 16, and the model, lacking grid row 0,
        // reports 15.
        QCOMPARE(Pieces()->Model()->rowCount(), rows + 10 - 1);
        TypeIntoCurrent(Pieces(), "Steel 40x40x2");
        QTRY_COMPARE(grid.CurrentCol(), data::PieceColumn::Length);
        TypeIntoCurrent(Pieces(), "750");
        QTRY_COMPARE(grid.CurrentCol(), data::PieceColumn::Qty);
        TypeIntoCurrent(Pieces(), "4");
        QTRY_COMPARE(grid.CurrentCol(), data::PieceColumn::MaxQty);
        // The totals are those of the table shown, also before the row is done.
        QCOMPARE(m_ws->Tables.Pieces().Totals.quantity, std::to_string(quantity + 4));
        TypeIntoCurrent(Pieces(), "4");
        QTRY_COMPARE(grid.CurrentCol(), data::PieceColumn::Comment);
        TypeIntoCurrent(Pieces(), "note");
        // Enter in the last column wraps to the next row and recomputes the totals.
        QTRY_COMPARE(grid.CurrentRow(), lastRow + 1);
        QCOMPARE(grid.CurrentCol(), 0);
        QCOMPARE(grid.Row(lastRow),
                 (std::vector<std::string>{"P-new", "Steel 40x40x2", "750", "4", "4", "note"}));
        // The totals are unchanged by the wrap: the 4 was counted once, when typed.
        QCOMPARE(m_ws->Tables.Pieces().Totals.quantity, std::to_string(quantity + 4));
        QCOMPARE(Pieces()->findChild<QLineEdit*>("EditTotalPartsNumber")->text(),
                 QString::number(quantity + 4));
    }

    // A typed type that is not in the list ("Ti" while the list offers "Timber 45x95") is not taken
    // silently: a question names it; No leaves the cell as it was, Yes adds the type.
    void typeCellTakesOnlyAListedTypeOrAddsItWhenAsked_data()
    {
        // One row answers the question No, the other Yes; both type the same "Ti".
        QTest::addColumn<bool>("add");
        QTest::newRow("No keeps the cell") << false;
        QTest::newRow("Yes adds the type") << true;
    }
    void typeCellTakesOnlyAListedTypeOrAddsItWhenAsked()
    {
        QFETCH(bool, add);
        data::TableGrid& grid = m_ws->Tables.Stocks().Grid;
        // Grid row 2 of the stock table; its old type, the editor's items and the checked names
        // are kept to prove the No path changes none of them.
        const std::string before = grid.Cell(data::StockColumn::Type, 2);
        const std::vector<std::string> items = m_ws->Settings.TypeEditorItems;
        const std::vector<std::string> checked = m_ws->Settings.CheckedTypeNames;
        // "Timber 45x95" must be listed so that "Ti" is a prefix of a listed name without being
        // one itself.
        QVERIFY(std::find(items.begin(), items.end(), "Timber 45x95") != items.end());

        BoxCloser boxes;
        // The closer answers with the row's choice; it is armed before the click because the
        // question comes up during the editing that follows.
        boxes.answer = add ? QMessageBox::Yes : QMessageBox::No;
        boxes.ArmAll();
        ClickCell(Stocks(), data::StockColumn::Type, 2);
        QComboBox* combo = nullptr;
        // The type editor is created by the click, so the test waits until a combo box of that
        // name exists.
        QTRY_VERIFY((combo = Stocks()->findChild<QComboBox*>("ComboBoxTypeSelect")) != nullptr);
        QCOMPARE(combo->currentText(), QString::fromStdString(before));
        // Typed as a user does: the matching names pop up, Enter takes what was typed.
        QTest::keyClicks(QApplication::focusWidget(), "Ti");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Exactly one question, whatever the completer did with the Enter.
        QTRY_COMPARE(boxes.seen, 1);
        QVERIFY2(boxes.text.contains("\"Ti\""), qPrintable(boxes.text));
        // No: the cell keeps its old type, and neither the editor's list nor the checked names
        // gain "Ti".
        if (!add) {
            QCOMPARE(grid.Cell(data::StockColumn::Type, 2), before);
            QCOMPARE(m_ws->Settings.TypeEditorItems, items);
            QCOMPARE(m_ws->Settings.CheckedTypeNames, checked);
            // The cell is current again, for the name to be typed right.
            QTRY_COMPARE(grid.CurrentCol(), data::StockColumn::Type);
            QCOMPARE(grid.CurrentRow(), 2);
            return;
        }
        QCOMPARE(grid.Cell(data::StockColumn::Type, 2), std::string("Ti"));
        // The editor's items stay sorted, the new type at its place.
        QStringList offered;
        for (const std::string& item : m_ws->Settings.TypeEditorItems)
            offered << QString::fromStdString(item);
        QCOMPARE(offered.size(), static_cast<qsizetype>(items.size() + 1));
        // Sorted as plain text: "Ti" comes before "Timber 45x95" because it is a prefix of it, and
        // after "Steel 40x40x2".
        QCOMPARE(offered, (QStringList{"Alu 6060 30x30", "Steel 40x40x2", "Ti", "Timber 45x95"}));
        // The new type is also appended to the checked names, at their end.
        QCOMPARE(m_ws->Settings.CheckedTypeNames.back(), std::string("Ti"));
        // A listed type is taken without a question.
        ClickCell(Stocks(), data::StockColumn::Type, 3);
        QTRY_VERIFY((combo = Stocks()->findChild<QComboBox*>("ComboBoxTypeSelect")) != nullptr);
        // Now that "Ti" is listed, setting it in the row-3 editor and pressing Enter must store it
        // without a question.
        combo->setEditText("Ti");
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(data::StockColumn::Type, 3), std::string("Ti"));
        // Ten event-loop passes give a late question a chance to show before the count is checked
        // again.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(boxes.seen, 1);
    }

    void aClickIntoAnEmptyCellCopiesTheCellAbove()
    {
        data::TableGrid& grid = m_ws->Tables.Stocks().Grid;
        // The grid's last row is the empty one at the bottom, so a click there lands in an empty
        // Length cell.
        const int last = grid.RowCount() - 1;
        ClickCell(Stocks(), data::StockColumn::Length, last);
        QCOMPARE(grid.Cell(data::StockColumn::Length, last), grid.Cell(data::StockColumn::Length, last - 1));
        // Model row last - 1 is grid row last, so this checks that the view shows the copied
        // value, not only the grid.
        QCOMPARE(
            Stocks()->Model()->data(Stocks()->Model()->index(last - 1, data::StockColumn::Length)).toString(),
            QString::fromStdString(grid.Cell(data::StockColumn::Length, last - 1)));
        // Row 1 has nothing above it.
        grid.SetCell(data::StockColumn::Comment, 1, "");
        ClickCell(Stocks(), data::StockColumn::Comment, 1);
        QCOMPARE(grid.Cell(data::StockColumn::Comment, 1), std::string());
    }

    void priorityEditorOffersTheTenDigits()
    {
        // Column Priority of grid row 2; the click creates a combo box editor, which is found by
        // its object name.
        ClickCell(Stocks(), data::StockColumn::Priority, 2);
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = Stocks()->findChild<QComboBox*>("ComboBoxPriority")) != nullptr);
        // Ten entries, one per digit.
        QCOMPARE(combo->count(), 10);
        QCOMPARE(combo->currentText(), QString::fromStdString(m_ws->Tables.Stocks().Grid.Cell(5, 2)));
        // Chosen by index; with the ten digits, index 7 is expected to store the text "7".
        combo->setCurrentIndex(7);
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(m_ws->Tables.Stocks().Grid.Cell(data::StockColumn::Priority, 2), std::string("7"));
    }

    void deleteUndoAndDeleteEmpty()
    {
        data::TableGrid& grid = m_ws->Tables.Stocks().Grid;
        auto* undo = Stocks()->findChild<QPushButton*>("ButtonUndoSheetRecord");
        // Nothing has been deleted yet, so there is nothing to undo.
        QVERIFY(!undo->isEnabled());
        const int rows = grid.RowCount();
        const std::vector<std::string> first = grid.Row(1);
        const std::vector<std::string> second = grid.Row(2);
        const std::string totalQty = m_ws->Tables.Stocks().Totals.quantity;
        // Column 0 of grid row 1 is made current, because Delete This Record removes the current
        // row.
        Stocks()->GoToCell(0, 1);
        QTest::mouseClick(Stocks()->findChild<QPushButton*>("SheetsDelete"), Qt::LeftButton);
        QCOMPARE(grid.RowCount(), rows - 1);
        // The old row 2 has moved up to row 1, and model row 0 shows it.
        QCOMPARE(grid.Row(1), second);
        QCOMPARE(Stocks()->Model()->data(Stocks()->Model()->index(0, 0)).toString(),
                 QString::fromStdString(second[0]));
        // The deleted row's quantity no longer counts in the totals.
        QVERIFY(m_ws->Tables.Stocks().Totals.quantity != totalQty);
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(grid.Row(1), first);
        QCOMPARE(m_ws->Tables.Stocks().Totals.quantity, totalQty);
        // One undo restores the one deleted row, with its totals, and leaves nothing more to undo.
        QVERIFY(!undo->isEnabled());

        // Delete Empty removes the rows whose quantity is empty or 0, each undoable.
        grid.SetCell(data::StockColumn::Qty, 2, "0");
        // With row 2's quantity at 0, it and the empty last row go: a grid of 6 rows keeps 4. The
        // max with 2 keeps the expected count from falling below two rows.
        const int filled = rows - 2; // the empty last row goes as well
        QTest::mouseClick(Stocks()->findChild<QPushButton*>("ButtonSheetsDeleteEmpty"), Qt::LeftButton);
        QCOMPARE(grid.RowCount(), std::max(2, filled));
        QCOMPARE(grid.Row(1), first);
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        // Each removed row is a separate undo step, so two undos bring row 2 back with its old
        // label.
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(grid.Row(2)[0], second[0]);
    }

    void fileButtonsSaveLoadAndAppendThroughTheirDialogs()
    {
        m_form->Tabs()->setCurrentWidget(Pieces());
        data::TableGrid& grid = m_ws->Tables.Pieces().Grid;
        const std::vector<std::string> first = grid.Row(1);
        const int rows = grid.RowCount();
        QDir(m_dir->path()).mkdir("orders");
        // A subfolder so the next dialog can show whether it starts in the folder of the last file
        // chosen.
        const QString saved = m_dir->filePath("orders/week.dst");
        QStringList asked;
        // Replaces the file dialogs: each call records title, folder name and filter, and answers
        // with the same path without showing anything.
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode, const QString& title, const QString& folder, const QString& filter) {
                asked << title + "|" + QDir(folder).dirName() + "|" + filter;
                return saved;
            });
        QTest::mouseClick(Pieces()->findChild<QPushButton*>("PartsSaveas"), Qt::LeftButton);
        // The first dialog starts in the workspace's folder.
        QCOMPARE(asked.back(), QString("save as|%1|save as(*.dst)").arg(QDir(m_dir->path()).dirName()));
        QVERIFY(QFile::exists(saved));
        // The page shows the full path of the file it saved.
        QCOMPARE(Pieces()->findChild<QLineEdit*>("EditPartsFileName")->text(), saved);

        QTest::mouseClick(Pieces()->findChild<QPushButton*>("PartsDeleteAll"), Qt::LeftButton);
        // Delete all leaves grid row 1 empty and the totals at "0".
        QCOMPARE(grid.Cell(0, 1), std::string());
        QCOMPARE(m_ws->Tables.Pieces().Totals.quantity, std::string("0"));
        QTest::mouseClick(Pieces()->findChild<QPushButton*>("PartsOpen"), Qt::LeftButton);
        // The dialog starts in the folder of the last file chosen.
        QCOMPARE(asked.back(), QString("open a file|orders|open a file(*.dst)"));
        // Opening the saved file brings back the first row and the row count.
        QCOMPARE(grid.Row(1), first);
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(Pieces()->Model()->data(Pieces()->Model()->index(0, 0)).toString(),
                 QString::fromStdString(first[0]));

        // Append adds the quantities of equal rows.
        const int qty = std::stoi(first[data::PieceColumn::Qty]);
        QTest::mouseClick(Pieces()->findChild<QPushButton*>("ButtonAppendPartsFromFile"), Qt::LeftButton);
        QCOMPARE(grid.Cell(data::PieceColumn::Qty, 1), std::to_string(2 * qty));
        // The override is cleared so no later dialog in this process answers from this lambda.
        gui::SetFileDialogOverride({});
    }

    void headerClickSortsTheTable()
    {
        m_form->Tabs()->setCurrentWidget(Pieces());
        data::TableGrid& grid = m_ws->Tables.Pieces().Grid;
        QHeaderView* header = Pieces()->View()->horizontalHeader();
        // Five pixels into the Length column, at mid-height of the header, so the click lands on
        // that section and not on an edge.
        const int x = header->sectionViewportPosition(data::PieceColumn::Length) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        // Longest first, the empty row last.
        for (int r = 1; r + 2 < grid.RowCount(); ++r)
            QVERIFY2(std::stod(grid.Cell(2, r)) >= std::stod(grid.Cell(2, r + 1)), grid.Cell(2, r).c_str());
        QCOMPARE(grid.Cell(2, grid.RowCount() - 1), std::string());
        // A second click on the same section reverses the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QCOMPARE(grid.Cell(2, 1), std::string()); // ascending: empty rows first
        // Model row 0 is grid row 1, so the view shows the same empty cell at the top.
        QCOMPARE(Pieces()->Model()->data(Pieces()->Model()->index(0, 2)).toString(), QString());
    }

    void aPastedBlockGrowsTheTableAndIsUndoneInOneStep()
    {
        m_form->Tabs()->setCurrentWidget(Pieces());
        data::TableGrid& grid = m_ws->Tables.Pieces().Grid;
        const int rows = grid.RowCount();
        const std::vector<std::string> before = grid.Row(rows - 1);
        // Three rows of five tab-separated cells, each line ended by CR LF.
        QApplication::clipboard()->setText("Q1\tSteel 40x40x2\t500\t2\t2\r\nQ2\tSteel 40x40x2\t600\t1\t1\r\n"
                                           "Q3\tSteel 40x40x2\t700\t3\t3\r\n");
        // Pasting starts at column 0 of the last, empty row.
        Pieces()->GoToCell(0, rows - 1);
        QTest::keySequence(Pieces()->View(), QKeySequence::Paste);
        // The three rows fill grid rows rows - 1 to rows + 1, and the grid grows by ten, so the
        // "700" of the third line sits at column 2 of grid row rows + 1.
        QCOMPARE(grid.RowCount(), rows + 10);
        QCOMPARE(grid.Cell(0, rows - 1), std::string("Q1"));
        QCOMPARE(grid.Cell(2, rows + 1), std::string("700"));
        QCOMPARE(Pieces()->Model()->rowCount(), rows + 9);
        // Copy gives the block back as tab-separated lines.
        Pieces()->View()->selectionModel()->select(
            QItemSelection(Pieces()->Model()->index(rows - 2, 0), Pieces()->Model()->index(rows - 1, 2)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keySequence(Pieces()->View(), QKeySequence::Copy);
        // Copy separates lines with a bare LF and ends the last one with it too, unlike the CR LF
        // that was pasted.
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("Q1\tSteel 40x40x2\t500\nQ2\tSteel 40x40x2\t600\n"));
        // One undo takes back the pasted cells and the ten added rows together.
        QTest::keySequence(Pieces()->View(), QKeySequence::Undo);
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(grid.Row(rows - 1), before);
        QCOMPARE(Pieces()->Model()->rowCount(), rows - 1);
    }

    void anInvalidLengthTakesTheUserToItsCell()
    {
        // A length that is not a number, in grid row 2 of the stock table.
        m_ws->Tables.Stocks().Grid.SetCell(data::StockColumn::Length, 2, "6m");
        BoxCloser closer;
        // The error box is answered when it shows, so the job start does not wait on it.
        closer.Arm();
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        // Triggering the action goes the same way as the toolbar button.
        m_form->StartOptimizeAction()->trigger();
        QTRY_COMPARE(closer.seen, 1);
        QCOMPARE(finished.count(), 1);
        // The job reports failure through the first argument of JobFinished.
        QCOMPARE(finished.front().front().toBool(), false);
        QVERIFY2(closer.text.contains("the data of field is invalid"), qPrintable(closer.text));
        QVERIFY2(closer.text.contains("6m"), qPrintable(closer.text));
        // The message names the table, the row and the column.
        QVERIFY2(closer.text.contains("stocks table, row 2, column \"Length\""), qPrintable(closer.text));
        QCOMPARE(m_form->Tabs()->currentWidget(), Stocks());
        const QModelIndex current = Stocks()->View()->currentIndex();
        QCOMPARE(current.column(), data::StockColumn::Length);
        // Model row 1 is grid row 2, the row the message names.
        QCOMPARE(current.row() + 1, 2);
        // After a refused job the action can be started again.
        QVERIFY(m_form->StartOptimizeAction()->isEnabled());
    }

    // A piece no stock can give refuses the job; the window takes the user to the faulty cell,
    // not to the cell that happened to be current.
    void aPieceNoStockCanGiveTakesTheUserToItsCell_data()
    {
        // Three ways a piece cannot be cut from any stock; each is put into grid row 3 of the
        // piece table.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty type") << int{data::PieceColumn::Type} << "";
        QTest::newRow("type without stock") << int{data::PieceColumn::Type} << "Oak";
        // A length far above every example stock.
        QTest::newRow("longer than every stock") << int{data::PieceColumn::Length} << "99000";
    }
    void aPieceNoStockCanGiveTakesTheUserToItsCell()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        data::TableGrid& grid = m_ws->Tables.Pieces().Grid;
        grid.SetCell(col, 3, text.toStdString());
        m_form->Tabs()->setCurrentWidget(Pieces());
        // The current cell is put on Qty, so the move to the faulty column shows: neither Type nor
        // Length is Qty.
        Pieces()->GoToCell(data::PieceColumn::Qty, 3);
        BoxCloser closer;
        closer.Arm();
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        QTRY_COMPARE(closer.seen, 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().toBool(), false);
        // The same message is expected in all three cases, the type cases included.
        QVERIFY2(closer.text.contains("is longer than all raw stocks"), qPrintable(closer.text));
        QCOMPARE(m_form->Tabs()->currentWidget(), Pieces());
        const QModelIndex current = Pieces()->View()->currentIndex();
        QCOMPARE(current.column(), col);
        QCOMPARE(current.row() + 1, 3);
        QVERIFY2(closer.text.contains("pieces table, row 3"), qPrintable(closer.text));
    }

    // The report box scrolls sideways as far as its longest line, wherever that line stands (the
    // lines share one size, and the view measures only one of them).
    void theReportScrollsToItsLongestLine()
    {
        m_form->Tabs()->setCurrentWidget(m_form->ReportTab());
        gui::ReportView* view = m_form->ReportTab()->View();
        // 3000 short lines with one long line far down, at index 1700.
        std::vector<std::string> lines(3000, "short line");
        const std::string longLine = std::string(400, 'x') + " end";
        lines[1700] = longLine;
        view->SetLines(lines);
        // The width the long line needs in the view's font.
        const int longWidth = QFontMetrics(view->font()).horizontalAdvance(QString::fromStdString(longLine));
        // The scroll range is set after layout, so the test waits until it is above zero.
        QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
        // The range plus the visible width must cover the long line, so it can be scrolled to its
        // end.
        QVERIFY2(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= longWidth,
                 qPrintable(QString::number(view->horizontalScrollBar()->maximum())));
        QCOMPARE(view->Lines(), lines);
    }

    void aJobFromTheButtonShowsTheReportAndUpdateAllFollows()
    {
        // Every value the progress bar takes while the job runs.
        QList<int> positions;
        connect(m_form->ProgressBar(), &QProgressBar::valueChanged, this,
                [&positions](int v) { positions << v; });
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        // Right after the trigger the action reads Stop, unless the job has already ended.
        QVERIFY(m_form->StartOptimizeAction()->text() == "Stop" || finished.count() == 1);
        // A real optimization on the example tables may take long, so the wait is up to 120
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(finished.front().front().toBool(), true);
        QCOMPARE(m_form->StartOptimizeAction()->text(), QString("Start optimize job"));
        QCOMPARE(m_form->Tabs()->currentWidget(), m_form->ReportTab());
        const std::vector<std::string> lines = m_form->ReportTab()->View()->Lines();
        // The view shows exactly the lines the workspace holds as the report.
        QCOMPARE(lines, m_ws->Report.Lists.ReportBox);
        QVERIFY(lines.size() > 20);
        QCOMPARE(QString::fromStdString(lines[3]).trimmed(), QString("Measure                  : mm"));
        QVERIFY(!positions.isEmpty());
        QVERIFY(*std::max_element(positions.begin(), positions.end()) > 0);
        // QTRY because the progress bar becomes invisible only at the toolbar's next layout pass.
        QTRY_VERIFY(!m_form->ProgressBar()->isVisible()); // the toolbar hides it at its next layout
        QVERIFY(QFontInfo(m_form->ReportTab()->View()->font()).fixedPitch());

        // The export button writes the report as the tab shows it, one CR LF per line.
        const QString reportFile = m_dir->filePath("report.txt");
        // Only the save dialog gets a path; any other mode gets an empty string.
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode mode, const QString&, const QString&, const QString&) {
                return mode == gui::FileDialogMode::Save ? reportFile : QString();
            });
        QTest::mouseClick(m_form->ReportTab()->ExportButton(), Qt::LeftButton);
        gui::SetFileDialogOverride({});
        std::string expected;
        // Each line followed by CR LF, the last one included.
        for (const std::string& line : lines)
            expected += line + "\r\n";
        QCOMPARE(ReadFile(reportFile), expected);

        // Update All takes the bars used out of the stocks table, once.
        const std::string qtyBefore = m_ws->Tables.Stocks().Grid.Cell(data::StockColumn::Qty, 1);
        QPushButton* update = m_form->ReportTab()->UpdateButton();
        QVERIFY(update->isEnabled());
        QTest::mouseClick(update, Qt::LeftButton);
        // Disabled after one click, so the bars cannot be taken out of the stocks twice.
        QVERIFY(!update->isEnabled());
        QVERIFY(m_ws->Tables.Stocks().Grid.Cell(data::StockColumn::Qty, 1) != qtyBefore);
        // Model row 0 is grid row 1, so the view shows the new quantity.
        QCOMPARE(Stocks()->Model()->data(Stocks()->Model()->index(0, data::StockColumn::Qty)).toString(),
                 QString::fromStdString(m_ws->Tables.Stocks().Grid.Cell(data::StockColumn::Qty, 1)));
    }

    // One bar on hand of every stock row: the job buys standard bars of each material type and
    // says so in one warning box after the report is shown.
    void aJobShortOfStockShowsTheBarsToBuyInOneWarning()
    {
        data::TableGrid& stocks = m_ws->Tables.Stocks().Grid;
        // Each row with a label gets a quantity of 1; empty rows are left alone.
        for (int row = 1; row < stocks.RowCount(); ++row)
            if (!stocks.Cell(data::StockColumn::Label, row).empty())
                stocks.SetCell(data::StockColumn::Qty, row, "1");
        QString text;
        int boxes = 0;
        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
        // Every box that shows is counted and answered (the timer stops with the test).
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (QMessageBox* box = guitest::VisibleMessageBox()) {
                ++boxes;
                text = box->text();
                if (!shots.isEmpty())
                    box->grab().save(shots + "/shortage-warning.png");
                box->button(QMessageBox::Yes)->click();
            }
        });
        poll.start(20);
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(finished.front().front().toBool(), true);
        // One box must come, and after 300 ms more there must still be only one.
        QTRY_COMPARE(boxes, 1);
        QTest::qWait(300);
        QCOMPARE(boxes, 1);
        // The warning begins with the steel bars and also names the aluminium ones.
        QVERIFY2(text.startsWith("Bars to buy: \"ST-6000\" of type \"Steel 40x40x2\", length 6000: "),
                 qPrintable(text));
        QVERIFY2(text.contains("Bars to buy: \"AL-6500\""), qPrintable(text));
        QCOMPARE(m_form->Tabs()->currentWidget(), m_form->ReportTab());
        const std::vector<std::string> lines = m_form->ReportTab()->View()->Lines();
        // The report has a "Bars to buy:" line of its own.
        QVERIFY(std::find(lines.begin(), lines.end(), "Bars to buy:") != lines.end());
        if (!shots.isEmpty())
            m_form->grab().save(shots + "/shortage-report.png");
    }

    void closingDuringAJobAsksThenStopsIt()
    {
        // A stand-in job that only ends when it is stopped.
        std::atomic<bool> started{false};
        // The loop never returns on its own; each pass reports one progress step and sleeps 2 ms,
        // so the progress bar keeps moving.
        m_form->Runner()->SetJobFunction([&started](const app::JobInput&, const app::JobProgress& progress) {
            started = true;
            for (;;) {
                progress(engine::ProgressStep::One);
                QThread::msleep(2);
            }
            return app::JobResult{};
        });
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        // Waits until the worker has entered the job function, so the checks below see a running
        // job.
        QTRY_VERIFY(started.load());
        // Nothing reaches the result while the job runs, and the window keeps working; the start
        // button is the stop button now.
        QCOMPARE(m_form->StartOptimizeAction()->text(), QString("Stop"));
        QVERIFY(!m_form->ReportTab()->UpdateButton()->isEnabled());
        // The result widgets stay disabled while the job runs.
        QVERIFY(!m_form->ReportTab()->StocksListBox()->isEnabled());
        QTRY_VERIFY(m_form->ProgressBar()->value() > 0);
        QTRY_VERIFY(m_form->ProgressBar()->isVisible());

        BoxCloser no;
        no.answer = QMessageBox::No;
        no.Arm();
        // No to the closing question refuses the close and leaves the job running.
        QVERIFY(!m_form->close());
        QCOMPARE(no.seen, 1);
        QVERIFY(m_form->JobRunning());

        BoxCloser yes;
        yes.Arm();
        // The save question is answered without a dialog, so the close can go through.
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        QVERIFY(m_form->close());
        QCOMPARE(yes.seen, 1);
        QVERIFY(!m_form->JobRunning());
        QVERIFY(!m_ws->Job.JobRunning);
        // The stopped job emits no JobFinished.
        QCOMPARE(finished.count(), 0);
        // Closing still writes the options file.
        QVERIFY(QFile::exists(m_dir->filePath("default.opt")));
    }

    // Yes to the closing question stops the job at once, also when the job is in a step that does
    // not look at the stop request: the window closes, nothing of the job reaches it later.
    void closingDuringAJobThatIgnoresTheStopClosesAtOnce()
    {
        // Shared pointers captured by value keep the three flags alive as long as the job function
        // copy does, even if the worker thread outlives this test's locals.
        auto started = std::make_shared<std::atomic<bool>>(false);
        auto release = std::make_shared<std::atomic<bool>>(false);
        auto ended = std::make_shared<std::atomic<bool>>(false);
        m_form->Runner()->SetJobFunction([=](const app::JobInput&, const app::JobProgress&) {
            started->store(true);
            // Waits on its release only and never calls the progress callback.
            while (!release->load())
                QThread::msleep(5);
            ended->store(true);
            return app::JobResult{};
        });
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        QTRY_VERIFY(started->load());
        BoxCloser yes;
        yes.Arm();
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        QVERIFY(m_form->close());
        QCOMPARE(yes.seen, 1);
        // close returned while the job is still blocked in its loop.
        QVERIFY(!ended->load()); // closed without waiting for the job
        QVERIFY(!m_form->JobRunning());
        // The runner counts the one worker it left running.
        QCOMPARE(gui::JobRunner::AbandonedWorkers(), 1);
        QVERIFY(QFile::exists(m_dir->filePath("default.opt")));
        // Lets the worker end; the count of abandoned workers then falls back to 0.
        release->store(true);
        QTRY_VERIFY(ended->load());
        QTRY_COMPARE(gui::JobRunner::AbandonedWorkers(), 0);
        // Nothing of the ended job reaches the closed window: no JobFinished, and the Stocks tab
        // stays current instead of the report.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_form->Tabs()->currentWidget(), Stocks());
    }

    // Stop (Esc, F9 or the same toolbar button) ends the job early with the best plan found by
    // then, marked as stopped in the report and the status bar; the progress shows the time.
    void stopKeepsTheBestPlanFoundSoFar()
    {
        data::TableGrid& pieces = m_ws->Tables.Pieces().Grid;
        // Row 0, 400 piece rows, and one empty row at index 401.
        pieces.SetRowCount(402);
        unsigned seed = 3;
        for (int r = 1; r <= 400; ++r) {
            // A fixed linear congruential step, so every run makes the same 400 pieces.
            seed = seed * 1103515245u + 12345u;
            pieces.SetRow(r,
                          {"P" + std::to_string(r), "Timber 45x95", std::to_string(150 + (seed >> 8) % 2150),
                           std::to_string(1 + (seed >> 4) % 9), "", ""});
        }
        // The grid was changed directly, so the page is refreshed to show it before the job reads
        // it.
        m_form->PiecesPage()->RefreshFromWorkspace();
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        BoxCloser closer;
        closer.Arm();
        m_form->StartOptimizeAction()->trigger();
        QCOMPARE(m_form->StartOptimizeAction()->text(), QString("Stop"));
        // The progress bar's text shows a time, hence the colon.
        QVERIFY(m_form->ProgressBar()->text().contains(":"));
        // Up to 60 s for the job to make progress or end; Esc is sent only if it is still running.
        QTRY_VERIFY_WITH_TIMEOUT(m_form->ProgressBar()->value() > 0 || finished.count() == 1, 60000);
        if (finished.count() == 0) {
            // Esc goes to the active window, so the form is activated first.
            m_form->activateWindow();
            QTest::keyClick(m_form.get(), Qt::Key_Escape);
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        // The plan kept is marked as stopped, and the job still counts as finished with a result.
        QVERIFY2(m_ws->Job.Result.Stopped, "the job ended before the stop reached it");
        QVERIFY(finished.front().front().toBool());
        QCOMPARE(m_form->StartOptimizeAction()->text(), QString("Start optimize job"));
        QVERIFY(m_form->statusBar()->currentMessage().startsWith("Stopped"));
        bool marked = false;
        for (const std::string& line : m_form->ReportTab()->View()->Lines())
            marked = marked || line.find("stopped by the user") != std::string::npos;
        QVERIFY(marked);
        // 400 piece types need far more than the example stock: the stopped plan still says what to buy.
        QTRY_COMPARE(closer.seen, 1);
        QVERIFY2(closer.text.startsWith("Bars to buy: \"TB-4800\""), qPrintable(closer.text));
    }

    void anAutomaticJobOpensTheWindowWithTheJobRunning()
    {
        // The old window goes first; the new one must be built after AutoRun is set.
        m_form.reset();
        m_ws->Command.AutoRun = true;
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        data::Outcome message;
        // A start-up message the window must pass on to the user.
        message.message = "Unable to write to somewhere";
        BoxCloser closer;
        closer.Arm();
        // StartUp gets the messages; with AutoRun the job starts, the window is shown, and the
        // report becomes current when it ends.
        m_form->StartUp({message});
        QVERIFY(m_form->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(m_form->Tabs()->currentWidget(), m_form->ReportTab());
        QVERIFY(!m_form->ReportTab()->View()->Lines().empty());
        QTRY_COMPARE(closer.seen, 1);
        // The message comes up as a box with exactly its own text.
        QCOMPARE(closer.text, QString("Unable to write to somewhere"));
    }

    void shutDownWritesTheDefaultFilesWithTheSaveDialogsChoices()
    {
        // Both tables are changed, so closing asks which of them to save.
        m_ws->Tables.Pieces().Grid.SetCell(data::PieceColumn::Comment, 1, "changed before closing");
        m_ws->Tables.Stocks().Grid.SetCell(data::StockColumn::Comment, 1, "not saved");
        app::SaveChoices offered;
        // Records what the question proposes and answers: stocks no, pieces yes.
        m_form->SetSaveDialogAnswer([&offered](const app::SaveChoices& initial) {
            offered = initial;
            return app::SaveChoices{false, true};
        });
        QVERIFY(m_form->close());
        // With both tables changed, both are proposed for saving.
        QVERIFY(offered.saveSheets && offered.saveParts);
        const std::string option = ReadFile(m_dir->filePath("default.opt"));
        // The choices are written to the options file, along with the grid's column widths.
        QVERIFY(option.find("AUTO_SAVE_PANEL=0") != std::string::npos);
        QVERIFY(option.find("AUTO_SAVE_PART=1") != std::string::npos);
        QVERIFY(option.find("SHEETS_GRID_COL_0=") != std::string::npos);
        QVERIFY(ReadFile(m_dir->filePath("default.dst")).find("changed before closing") != std::string::npos);
        // The stock table's change was not saved.
        QVERIFY(ReadFile(m_dir->filePath("default.stk")).find("not saved") == std::string::npos);
        QVERIFY(QFile::exists(m_dir->filePath("default.typ")));

        // The next start offers the remembered choices.
        app::Workspace again(m_dir->path().toStdString());
        // A second workspace read from the same folder.
        app::OnCreate(again);
        const app::SaveChoices remembered = app::DefaultSaveChoices(again);
        QVERIFY(!remembered.saveSheets);
        QVERIFY(remembered.saveParts);
    }

    // The save question of closing has a way back: Cancel and Esc keep the window open and
    // write nothing; confirm closes as before.
    void theClosingDialogCanBeCancelled_data()
    {
        // One row closes the dialog with Esc, the other with its Cancel button.
        QTest::addColumn<bool>("escape");
        QTest::addRow("Esc") << true;
        QTest::addRow("Cancel") << false;
    }
    void theClosingDialogCanBeCancelled()
    {
        QFETCH(bool, escape);
        m_ws->Tables.Pieces().Grid.SetCell(data::PieceColumn::Comment, 1, "changed before closing");
        // The options file is removed, so the test can tell whether closing wrote anything.
        QFile::remove(m_dir->filePath("default.opt"));
        // An empty answer hook lets the real dialog show.
        m_form->SetSaveDialogAnswer({});
        bool seen = false;
        QTimer poll;
        // close does not return before the dialog is answered, so the answer comes from a timer
        // whose ticks are handled while the dialog waits; the 10 ms poll finds the dialog as a
        // child of the window.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = m_form->findChild<gui::SaveSelectGrids*>();
            if (!dialog || !dialog->isVisible())
                return;
            seen = true;
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->CancelButton()->click();
        });
        poll.start(10);
        // Both ways back refuse the close and write nothing.
        QVERIFY(!m_form->close());
        QVERIFY(seen);
        QVERIFY(m_form->isVisible());
        QVERIFY(!QFile::exists(m_dir->filePath("default.opt")));
        QVERIFY(ReadFile(m_dir->filePath("default.dst")).find("changed before closing") == std::string::npos);
        // Stopped before the confirm path, which answers through the hook instead.
        poll.stop();

        // Confirm closes and saves as chosen.
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, true}; });
        // Confirm closes and saves the piece table as chosen.
        QVERIFY(m_form->close());
        QVERIFY(ReadFile(m_dir->filePath("default.dst")).find("changed before closing") != std::string::npos);
    }

    void shutDownAsksNothingWhenNoTableChanged()
    {
        bool asked = false;
        // Flags any call of the save question.
        m_form->SetSaveDialogAnswer([&asked](const app::SaveChoices& initial) {
            asked = true;
            return initial;
        });
        // Removed so the test can see that closing writes it again.
        QFile::remove(m_dir->filePath("default.opt"));
        QVERIFY(m_form->close());
        QVERIFY(!asked);
        QVERIFY(QFile::exists(m_dir->filePath("default.opt")));
        // With nothing changed, the options file keeps AUTO_SAVE_PANEL=1.
        QVERIFY(ReadFile(m_dir->filePath("default.opt")).find("AUTO_SAVE_PANEL=1") != std::string::npos);
    }
};

// QTEST_MAIN makes the application and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
