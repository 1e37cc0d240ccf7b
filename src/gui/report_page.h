#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/workspace.h"
#include "data/outcome.h"
#endif

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace barvell::gui {

class DiagramView;
class ReportView;

// The Report tab: the text report and, on a second page beside it, the cutting diagrams; "Stocks
// List", "Update All", the export button and the Print button (hidden until printing is wired).
class ReportPage : public QWidget
{
    Q_OBJECT

  public:
    ReportPage(app::Workspace& ws, QWidget* parent = nullptr);

    ReportView* View() const { return m_view; }
    DiagramView* Diagrams() const { return m_diagrams; }
    QTabWidget* Views() const { return m_views; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* UpdateButton() const { return m_update; }
    QPushButton* ExportButton() const { return m_export; }
    QCheckBox* StocksListBox() const { return m_stocksList; }

    // Shows the report box and the buttons' states as the Workspace holds them.
    void RefreshFromWorkspace();
    // A job ended: the diagrams show its result (none after a failure), every tick cleared.
    void ShowResult();
    void RefreshCaption();

    void UpdateAllClick();
    void ExportClick();
    void StocksListClick(bool checked);
    // File › Export Cutting Plan: asks for a PDF file and writes the plan of the last result.
    void ExportCuttingPlanClick();

  signals:
    void OutcomeRaised(const barvell::data::Outcome& outcome);
    // Update All changed the tables.
    void TablesUpdated();

  private:
    app::Workspace& m_ws;
    ReportView* m_view = nullptr;
    DiagramView* m_diagrams = nullptr;
    QTabWidget* m_views = nullptr;
    QCheckBox* m_stocksList = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace barvell::gui
