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

namespace barvell::gui {

class ReportView;

// The Report tab: the text report, "Stocks List", "Update All", the export button and the Print
// button (hidden until printing is wired). Other views of the result go beside the text report
// through AddView.
class ReportPage : public QWidget
{
    Q_OBJECT

  public:
    ReportPage(app::Workspace& ws, QWidget* parent = nullptr);

    ReportView* View() const { return m_view; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* UpdateButton() const { return m_update; }
    QPushButton* ExportButton() const { return m_export; }
    QCheckBox* StocksListBox() const { return m_stocksList; }

    // Shows the report box and the buttons' states as the Workspace holds them.
    void RefreshFromWorkspace();
    void RefreshCaption();

    void UpdateAllClick();
    void ExportClick();
    void StocksListClick(bool checked);

  signals:
    void OutcomeRaised(const barvell::data::Outcome& outcome);
    // Update All changed the tables.
    void TablesUpdated();

  private:
    app::Workspace& m_ws;
    ReportView* m_view = nullptr;
    QCheckBox* m_stocksList = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace barvell::gui
