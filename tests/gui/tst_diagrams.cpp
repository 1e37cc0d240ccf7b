// The Diagrams view of the Report tab on the example workshop: a row per pattern, the tick-off
// boxes, zoom and tooltips, and that only the rows in sight are painted. With
// BARVELL_SCREENSHOT_DIR set, the view is saved there as a picture.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "app/startup.h"
#include "app/workspace.h"
#endif
#include "gui/diagram_view.h"
#include "gui/file_dialogs.h"
#include "gui/main_window.h"
#include "gui/report_page.h"

#include "gui_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace barvell;

namespace {

using Kind = printing::BarSegment::Kind;

// A plan of count patterns, all alike: a 6000 bar with a piece "Leg" of 2000 and an offcut.
printing::CuttingPlan LargePlan(int count)
{
    printing::CuttingPlan plan;
    plan.LongestBar = 6000000;
    plan.PieceLabels = {"Leg"};
    for (int i = 0; i < count; ++i) {
        printing::PatternDiagram d;
        d.Number = i + 1;
        d.StockLabel = "S";
        d.MaterialType = "Steel";
        d.LengthText = "6000";
        d.Repeats = 1;
        d.BarLength = 6000000;
        d.Segments = {{Kind::Piece, 0, 2000000, "Leg", "2000", 0},
                      {Kind::Kerf, 2000000, 3000, "", "", 0},
                      {Kind::Offcut, 2003000, 3997000, "R-3997_1", "3997", 0}};
        d.Pieces = {{"Leg", "2000", 1, 0}};
        plan.Patterns.push_back(d);
    }
    return plan;
}

} // namespace

class TestDiagrams : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<app::Workspace> m_ws;
    std::unique_ptr<gui::TSDIAppForm> m_form;

    gui::DiagramView* Diagrams() const { return m_form->ReportTab()->Diagrams(); }

    // Brings the Diagrams view into sight: the Report tab, then its Diagrams page.
    gui::DiagramView* ShowDiagrams()
    {
        m_form->Tabs()->setCurrentWidget(m_form->ReportTab());
        m_form->ReportTab()->Views()->setCurrentWidget(Diagrams());
        return Diagrams();
    }

    void RunJob()
    {
        QSignalSpy finished(m_form.get(), &gui::TSDIAppForm::JobFinished);
        m_form->StartOptimizeAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
        QCOMPARE(finished.front().front().toBool(), true);
    }

  private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(guitest::CopyExamples(m_dir->path()));
        m_ws = std::make_unique<app::Workspace>(m_dir->path().toStdString());
        app::OnCreate(*m_ws);
        m_form = std::make_unique<gui::TSDIAppForm>(*m_ws);
        m_form->ShowWorkspace();
        m_form->resize(1100, 760);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        m_form->SetSaveDialogAnswer([](const app::SaveChoices&) { return app::SaveChoices{false, false}; });
        m_form.reset();
        m_ws.reset();
        m_dir.reset();
    }

    void aJobGivesARowPerPatternOfTheReport()
    {
        QCOMPARE(Diagrams()->RowCount(), 0);
        RunJob();
        QTabWidget* views = m_form->ReportTab()->Views();
        QCOMPARE(views->tabText(1), QString("Diagrams"));
        views->setCurrentWidget(Diagrams());

        // The report numbers its patterns "[n]"; the view has one row for each, in that order.
        QStringList numbers;
        for (const std::string& line : m_ws->Report.Lists.ReportLines)
            if (line.starts_with("[") && line.ends_with("]"))
                numbers << QString::fromStdString(line);
        QVERIFY(numbers.size() > 3);
        QCOMPARE(Diagrams()->RowCount(), numbers.size());
        for (int row = 0; row < Diagrams()->RowCount(); ++row)
            QCOMPARE(QStringLiteral("[%1]").arg(Diagrams()->Plan().Patterns[static_cast<size_t>(row)].Number),
                     numbers[row]);

        const QString shots = qEnvironmentVariable("BARVELL_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            m_form->Tabs()->setCurrentWidget(m_form->ReportTab());
            QVERIFY(m_form->grab().save(QDir(shots).filePath("diagrams-view.png")));
        }
    }

    void ticksStayUntilTheNextJob()
    {
        RunJob();
        gui::DiagramView* view = ShowDiagrams();
        QVERIFY(view->RowCount() > 2);
        QSignalSpy ticks(view, &gui::DiagramView::TickChanged);

        // A click on the box of the first row, Space on the second after Down.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CheckBoxRect(0).center());
        QVERIFY(view->IsTicked(0));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->CurrentRow(), 1);
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(view->IsTicked(1));
        QVERIFY(!view->IsTicked(2));
        QCOMPARE(ticks.count(), 2);
        // A click on the box again takes the tick away.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CheckBoxRect(0).center());
        QVERIFY(!view->IsTicked(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CheckBoxRect(0).center());

        // The Stocks List switch leaves the ticks; the next job clears them.
        m_form->StocksListClick(false);
        QVERIFY(view->IsTicked(0));
        QVERIFY(view->IsTicked(1));
        RunJob();
        for (int row = 0; row < view->RowCount(); ++row)
            QVERIFY(!view->IsTicked(row));
        // Update All changes the tables, not the plan on screen: its ticks stay.
        view->SetTicked(2, true);
        m_form->UpdateAllClick();
        QVERIFY(view->IsTicked(2));
    }

    void fileMenuExportsTheCuttingPlan()
    {
        RunJob();
        QAction* action = m_form->ExportCuttingPlanAction();
        QCOMPARE(action->text(), QString("Export Cutting &Plan..."));
        const QString target = m_dir->filePath("plan.pdf");
        QString askedFilter;
        gui::SetFileDialogOverride(
            [&](gui::FileDialogMode mode, const QString&, const QString&, const QString& filter) {
                askedFilter = filter;
                return mode == gui::FileDialogMode::Save ? target : QString();
            });
        action->trigger();
        gui::SetFileDialogOverride({});
        QVERIFY2(askedFilter.contains("*.pdf"), qPrintable(askedFilter));
        const std::string pdf = guitest::ReadFile(target);
        QVERIFY(pdf.starts_with("%PDF-"));
        // The next export starts in the folder of this one.
        QCOMPARE(QString::fromStdString(m_ws->Settings.Options.DirReport), QFileInfo(target).absolutePath());
    }

    void zoomAndTooltipsFollowTheMouse()
    {
        gui::DiagramView* view = ShowDiagrams();
        view->SetPlan(LargePlan(3));
        QCOMPARE(view->Zoom(), 1.0);

        const QPoint at(view->viewport()->width() / 2, view->RowHeight() / 2);
        const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
        QWheelEvent zoomIn(at, global, {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                           Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &zoomIn);
        QCOMPARE(view->Zoom(), 1.25);
        // Without Ctrl the wheel scrolls and the zoom stays.
        QWheelEvent scroll(at, global, {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                           false);
        QApplication::sendEvent(view->viewport(), &scroll);
        QCOMPARE(view->Zoom(), 1.25);
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view->Zoom(), 1.0);

        // The bar starts right of the check box column: a third of it is the piece, then the offcut.
        const int left = view->CheckBoxRect(0).right() + 1;
        int pieceX = -1;
        int offcutX = -1;
        for (int x = left; x < view->viewport()->width(); ++x) {
            const QString text = view->TextAt(0, x);
            if (pieceX < 0 && text.startsWith("Leg"))
                pieceX = x;
            if (offcutX < 0 && text.startsWith("offcut"))
                offcutX = x;
        }
        QVERIFY(pieceX > 0);
        QVERIFY(offcutX > pieceX);
        QVERIFY2(view->TextAt(0, pieceX).startsWith("Leg \u2014 2000"), qPrintable(view->TextAt(0, pieceX)));
        QVERIFY2(view->TextAt(0, offcutX).contains("R-3997_1"), qPrintable(view->TextAt(0, offcutX)));
        QCOMPARE(view->TextAt(0, 2), QString("tick off"));
        QCOMPARE(view->TextAt(7, pieceX), QString());
    }

    void largePlansPaintOnlyTheRowsInSight()
    {
        gui::DiagramView* view = ShowDiagrams();
        view->SetPlan(LargePlan(2000));
        QCOMPARE(view->RowCount(), 2000);
        const int inSight = view->viewport()->height() / view->RowHeight() + 2;

        view->viewport()->repaint();
        QVERIFY(view->LastPaintedRows() > 0);
        QVERIFY(view->LastPaintedRows() <= inSight);

        // End goes to the last row and brings it into sight.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->CurrentRow(), 1999);
        view->viewport()->repaint();
        QVERIFY(view->LastPaintedRows() > 0);
        QVERIFY(view->LastPaintedRows() <= inSight);
        QCOMPARE(view->RowAt(view->viewport()->height() - 2), 1999);
    }
};

QTEST_MAIN(TestDiagrams)
#include "tst_diagrams.moc"
