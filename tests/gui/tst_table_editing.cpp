// Typing into the two tables as a user does, offscreen: every key goes to the widget that has the
// focus, as the keyboard's keys do.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#endif
#include "gui/file_dialogs.h"
#include "gui/grid_view.h"
#include "gui/import_dialog.h"
#include "gui/main_window.h"
#include "gui/report_page.h"
#include "gui/table_model.h"
#include "gui/table_page.h"

#include "gui_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

using namespace barvell;
using guitest::ClickCell;
using guitest::WhenShown;

namespace {

// Presses the keys of text, one by one, on whatever widget has the focus at each key.
void TypeKeys(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// Presses one key on the widget that has the focus and lets every queued reaction run.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* fallback = nullptr)
{
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Answers every message box that shows with button (the box's text is kept).
class BoxAnswers : public QObject
{
  public:
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    explicit BoxAnswers(QMessageBox::StandardButton button = QMessageBox::Yes) : answer(button)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            if (QMessageBox* box = guitest::VisibleMessageBox()) {
                texts << box->text();
                if (QAbstractButton* b = box->button(answer))
                    b->click();
                else
                    box->reject();
            }
        });
        timer->start(10);
    }
};

// Every row of a table, the titles included.
std::vector<std::vector<std::string>> AllRows(const data::TableGrid& grid)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
        rows.push_back(grid.Row(r));
    return rows;
}

QString Text(gui::TablePage* page, const char* box)
{
    return page->findChild<QLineEdit*>(box)->text();
}

} // namespace

class TestTableEditing : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<app::Workspace> m_ws;
    std::unique_ptr<gui::TSDIAppForm> m_form;

    gui::TablePage* Stocks() { return m_form->StocksPage(); }
    gui::TablePage* Pieces() { return m_form->PiecesPage(); }

    void Start(const std::vector<std::string>& args = {})
    {
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        app::OnCreate(*m_ws);
        app::ApplyCommandLine(*m_ws, args);
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void Stop()
    {
        if (m_form)
            m_form->SetSaveDialogAnswer([](const app::SaveChoices&) {
                return app::SaveChoices{false, false};
            });
        m_form.reset();
        m_ws.reset();
    }

    // The first data row whose cells are all empty.
    static int FirstEmptyRow(const data::TableGrid& grid)
    {
        for (int r = 1; r < grid.RowCount(); ++r) {
            bool empty = true;
            for (int c = 0; c < grid.ColCount(); ++c)
                empty = empty && grid.Cell(c, r).empty();
            if (empty)
                return r;
        }
        return -1;
    }

  private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        Start();
    }

    void cleanup()
    {
        Stop();
        m_dir.reset();
    }

    // Enter that ends the typing in a cell moves one cell on, as Enter without typing does.
    void enterAfterTypingMovesOneCell_data()
    {
        QTest::addColumn<bool>("stocks");
        QTest::addRow("stocks") << true;
        QTest::addRow("pieces") << false;
    }
    void enterAfterTypingMovesOneCell()
    {
        QFETCH(bool, stocks);
        gui::TablePage* page = stocks ? Stocks() : Pieces();
        m_form->Tabs()->setCurrentWidget(page);
        data::TableGrid& grid = page->Grid();
        const int row = FirstEmptyRow(grid);
        QVERIFY(row > 1);
        ClickCell(page, data::StockColumn::Label, row);
        TypeKeys("PN-5400");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.CurrentCol(), 1);
        // Enter on the type cell without typing.
        PressKey(Qt::Key_Escape);
        page->GoToCell(data::StockColumn::Length, row);
        TypeKeys("5400");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.CurrentCol(), 3);
        TypeKeys("30");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.CurrentCol(), 4);
        TypeKeys("6");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.CurrentCol(), 5);
        QCOMPARE(grid.CurrentRow(), row);
        QCOMPARE(grid.Cell(0, row), std::string("PN-5400"));
        QCOMPARE(grid.Cell(2, row), std::string("5400"));
        QCOMPARE(grid.Cell(3, row), std::string("30"));
        QCOMPARE(grid.Cell(4, row), std::string("6"));
        QCOMPARE(page->View()->currentIndex().column(), 5);
    }

    // Typing a type opens the list of matching types; Enter there ends the edit as Enter in the box
    // does: the type (the highlighted one, else the typed text) is taken and Enter moves one cell on,
    // so the length typed next lands in Length and not behind the type.
    void enterInTheTypeCompletionListMovesOneCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("highlight");
        QTest::addRow("typed whole") << "Steel 40x40x2" << false;
        QTest::addRow("highlighted in the list") << "stee" << true;
    }
    void enterInTheTypeCompletionListMovesOneCell()
    {
        QFETCH(QString, typed);
        QFETCH(bool, highlight);
        gui::TablePage* page = Stocks();
        m_form->Tabs()->setCurrentWidget(page);
        data::TableGrid& grid = page->Grid();
        const int row = FirstEmptyRow(grid);
        QVERIFY(row > 1);
        ClickCell(page, data::StockColumn::Type, row);
        QComboBox* combo = nullptr;
        QTRY_VERIFY((combo = page->findChild<QComboBox*>("ComboBoxTypeSelect")) != nullptr);
        QTest::keyClicks(combo->lineEdit(), typed);
        QAbstractItemView* list = combo->completer()->popup();
        QTRY_VERIFY(list->isVisible());
        if (highlight)
            list->setCurrentIndex(list->model()->index(0, 0));
        // The list has the keyboard while it is open.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(data::StockColumn::Type, row), std::string("Steel 40x40x2"));
        QTRY_COMPARE(grid.CurrentCol(), int{data::StockColumn::Length});
        QCOMPARE(grid.CurrentRow(), row);
        QVERIFY(!list->isVisible());
        // A window manager gives the window the keyboard back when the list closes; offscreen the
        // test does. The table has the focus then, not a leftover editor.
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->View()));
        TypeKeys("5400");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(data::StockColumn::Length, row), std::string("5400"));
        QCOMPARE(grid.Cell(data::StockColumn::Type, row), std::string("Steel 40x40x2"));
    }

    // A typed value that does not read as its column's value is tinted with a tooltip naming the
    // column and the text; typing goes on to the next cell, and a good value takes the tint away.
    void cellsThatDoNotReadAreTintedWhileTyping_data()
    {
        QTest::addColumn<bool>("stocks");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("good");
        QTest::newRow("stock length with a unit") << true << int{data::StockColumn::Length} << "6m"
                                                  << "Length"
                                                  << "is not a valid"
                                                  << "6000";
        QTest::newRow("negative stock quantity") << true << int{data::StockColumn::Qty} << "-3"
                                                 << "Quantity"
                                                 << "is below 0"
                                                 << "3";
        QTest::newRow("price with a thousands comma") << true << int{data::StockColumn::Cost} << "5,500"
                                                      << "Price"
                                                      << "is not a valid"
                                                      << "5.5";
        QTest::newRow("piece length of 0") << false << int{data::PieceColumn::Length} << "0"
                                           << "Length"
                                           << "is not above 0"
                                           << "750";
        QTest::newRow("piece quantity in words") << false << int{data::PieceColumn::Qty} << "two"
                                                 << "Quantity"
                                                 << "is not a valid"
                                                 << "2";
    }
    void cellsThatDoNotReadAreTintedWhileTyping()
    {
        QFETCH(bool, stocks);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, why);
        QFETCH(QString, good);
        gui::TablePage* page = stocks ? Stocks() : Pieces();
        m_form->Tabs()->setCurrentWidget(page);
        data::TableGrid& grid = page->Grid();
        const QModelIndex index = page->Model()->index(1, col);
        QVERIFY(!page->Model()->data(index, Qt::BackgroundRole).isValid());
        QVERIFY(page->Model()->data(index, Qt::ToolTipRole).toString().isEmpty());

        ClickCell(page, col, 2);
        TypeKeys(typed);
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.CurrentCol(), col + 1);
        QCOMPARE(grid.Cell(col, 2), typed.toStdString());
        QVERIFY(page->Model()->data(index, Qt::BackgroundRole).isValid());
        const QString tip = page->Model()->data(index, Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains("\"" + title + "\"", Qt::CaseInsensitive) && tip.contains("'" + typed) &&
                     tip.contains(why),
                 qPrintable(tip));
        // The user goes on typing in the next cell: nothing stopped the keys.
        TypeKeys("7");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(col + 1, 2), std::string("7"));

        ClickCell(page, col, 2);
        TypeKeys(good);
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(col, 2), good.toStdString());
        QVERIFY(!page->Model()->data(index, Qt::BackgroundRole).isValid());
        QVERIFY(page->Model()->data(index, Qt::ToolTipRole).toString().isEmpty());
    }

    // The total boxes always show the totals of the table shown.
    void totalsFollowTyping()
    {
        data::TableGrid& grid = Stocks()->Grid();
        const int row = FirstEmptyRow(grid);
        const int qty = Text(Stocks(), "EditTotalSheetsNumber").toInt();
        const double length = Text(Stocks(), "EditTotalSheetsArea").toDouble();
        ClickCell(Stocks(), data::StockColumn::Length, row);
        TypeKeys("5000");
        PressKey(Qt::Key_Return);
        TypeKeys("5");
        PressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.Cell(data::StockColumn::Qty, row), std::string("5"));
        QCOMPARE(Text(Stocks(), "EditTotalSheetsNumber").toInt(), qty + 5);
        QCOMPARE(Text(Stocks(), "EditTotalSheetsArea").toDouble(), length + 25000);
        QCOMPARE(m_ws->Tables.Stocks().Totals.quantity, std::to_string(qty + 5));
    }

    void totalsAfterARestartAndAfterAStartWithATableFile()
    {
        const QString shownQty = Text(Pieces(), "EditTotalPartsNumber");
        QVERIFY(shownQty != "0");
        const QString shownStocks = Text(Stocks(), "EditTotalSheetsArea");
        QVERIFY(shownStocks != "0");
        // Started again on the same files: the same totals.
        Stop();
        Start();
        QCOMPARE(Text(Pieces(), "EditTotalPartsNumber"), shownQty);
        QCOMPARE(Text(Stocks(), "EditTotalSheetsArea"), shownStocks);
        // Started with a comma-separated stock file: its totals, not those of default.stk.
        Stop();
        const QString csv = m_dir->filePath("few.csv");
        std::ofstream(csv.toStdString()) << "A,Pine 20x45,1000,2,1.5,0,\r\nB,Pine 20x45,2000,3,2,0,\r\n";
        Start({"-stock:" + csv.toStdString()});
        QCOMPARE(m_ws->Tables.Stocks().Grid.Cell(0, 1), std::string("A"));
        QCOMPARE(Text(Stocks(), "EditTotalSheetsNumber"), QString("5"));
        QCOMPARE(Text(Stocks(), "EditTotalSheetsArea"), QString("8000"));
        QCOMPARE(Text(Stocks(), "EditTotalSheetsCost"), QString("9"));
    }

    void totalsAfterCopyToDatabase()
    {
        const QString csv = m_dir->filePath("import.csv");
        std::ofstream(csv.toStdString()) << "N1,Pine 20x45,1500,4\r\nN2,Pine 20x45,500,6\r\n";
        m_form->Tabs()->setCurrentWidget(Pieces());
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode, const QString&, const QString&, const QString&) { return csv; });
        WhenShown<gui::TFormImportData>([](gui::TFormImportData* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonImportTXT"), Qt::LeftButton);
            for (int list = 0; list < 11; ++list)
                dialog->MappingList(list)->setCurrentIndex(list < 4 ? list + 1 : 0);
            QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOK"), Qt::LeftButton);
        });
        Pieces()->ImportButton()->click();
        gui::SetFileDialogOverride({});
        QCOMPARE(Pieces()->Grid().Cell(0, 1), std::string("N1"));
        QCOMPARE(Text(Pieces(), "EditTotalPartsNumber"), QString("10"));
        QCOMPARE(Text(Pieces(), "EditTotalPartsArea"), QString("9000"));
    }

    void totalsAfterUpdateAll()
    {
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        BoxAnswers answers;
        m_form->StartOptimizeAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QVERIFY(finished.front().front().toBool());
        const QString piecesBefore = Text(Pieces(), "EditTotalPartsNumber");
        const QString stocksBefore = Text(Stocks(), "EditTotalSheetsNumber");
        QTest::mouseClick(m_form->ReportTab()->UpdateButton(), Qt::LeftButton);
        QVERIFY(Text(Pieces(), "EditTotalPartsNumber") != piecesBefore);
        QVERIFY(Text(Stocks(), "EditTotalSheetsNumber") != stocksBefore);
        // Whatever the update left: the boxes show the totals of the tables as they are now.
        data::TableGrid pieces = Pieces()->Grid();
        data::TableTotals expected;
        QVERIFY(data::TotalOfTable(pieces, expected, m_ws->Settings.Captions).Ok());
        QCOMPARE(Text(Pieces(), "EditTotalPartsNumber").toStdString(), expected.quantity);
        QCOMPARE(Text(Pieces(), "EditTotalPartsArea").toStdString(), expected.length);

        // Edit › Undo takes the update back on the table shown, with its totals.
        m_form->Tabs()->setCurrentWidget(Pieces());
        Pieces()->View()->setFocus();
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text(Pieces(), "EditTotalPartsNumber"), piecesBefore);
    }

    // One undo history per table, wired to Edit › Undo / Redo and Ctrl+Z / Ctrl+Y: every large
    // change is one step, undone whole, and Redo does it again.
    void largeChangesAreUndoneAndRedoneInOneStep_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("Delete All") << "delete all";
        QTest::addRow("Delete Empty") << "delete empty";
        QTest::addRow("Copy to database") << "import";
        QTest::addRow("paste") << "paste";
        QTest::addRow("clearing") << "clear";
    }
    void largeChangesAreUndoneAndRedoneInOneStep()
    {
        QFETCH(QString, change);
        gui::TablePage* page = Pieces();
        m_form->Tabs()->setCurrentWidget(page);
        data::TableGrid& grid = page->Grid();
        // A deleted row first: an older step of the row undo that must stay where it is.
        page->GoToCell(0, 1);
        QTest::mouseClick(page->findChild<QPushButton*>("PartsDelete"), Qt::LeftButton);
        grid.SetCell(data::PieceColumn::Qty, 2, "0");
        page->RefreshFromWorkspace();
        const auto before = AllRows(grid);
        const QString totalBefore = Text(page, "EditTotalPartsNumber");

        if (change == "delete all") {
            QTest::mouseClick(page->findChild<QPushButton*>("PartsDeleteAll"), Qt::LeftButton);
        } else if (change == "delete empty") {
            QTest::mouseClick(page->findChild<QPushButton*>("ButtonPartsDeleteEmpty"), Qt::LeftButton);
        } else if (change == "import") {
            const QString csv = m_dir->filePath("import.csv");
            std::ofstream(csv.toStdString()) << "N1,Pine 20x45,1500,4\r\n";
            gui::SetFileDialogOverride(
                [&](gui::FileDialogMode, const QString&, const QString&, const QString&) { return csv; });
            WhenShown<gui::TFormImportData>([](gui::TFormImportData* dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonImportTXT"), Qt::LeftButton);
                for (int list = 0; list < 11; ++list)
                    dialog->MappingList(list)->setCurrentIndex(list < 4 ? list + 1 : 0);
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOK"), Qt::LeftButton);
            });
            page->ImportButton()->click();
            gui::SetFileDialogOverride({});
        } else if (change == "paste") {
            QApplication::clipboard()->setText("Q1\tPine 20x45\t500\t2\r\nQ2\tPine 20x45\t600\t1\r\n");
            page->GoToCell(0, 1);
            PressKey(Qt::Key_V, Qt::ControlModifier);
        } else {
            page->View()->selectionModel()->select(
                QItemSelection(page->Model()->index(0, 0), page->Model()->index(2, 3)),
                QItemSelectionModel::ClearAndSelect);
            page->View()->setFocus();
            PressKey(Qt::Key_Delete);
        }
        QVERIFY(AllRows(grid) != before);
        const auto after = AllRows(grid);

        m_form->activateWindow();
        page->View()->setFocus();
        QVERIFY(m_form->UndoAction()->isEnabled());
        // (offscreen, the window need not be active again after the import dialog)
        PressKey(Qt::Key_Z, Qt::ControlModifier, page->View());
        QVERIFY(AllRows(grid) == before);
        QCOMPARE(page->Model()->data(page->Model()->index(0, 0)).toString(),
                 QString::fromStdString(before[1][0]));
        QCOMPARE(Text(page, "EditTotalPartsNumber"), totalBefore);
        // Redo through the menu does it again.
        m_form->RedoAction()->trigger();
        QVERIFY(AllRows(grid) == after);
        m_form->UndoAction()->trigger();
        QVERIFY(AllRows(grid) == before);
        // The row deleted before is still the row undo's to take back.
        QVERIFY(page->findChild<QPushButton*>("ButtonUndoPieceRecord")->isEnabled());
    }
};

QTEST_MAIN(TestTableEditing)
#include "tst_table_editing.moc"
