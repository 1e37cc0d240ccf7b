#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/workspace.h"
#include "captions/caption_refresh.h"
#include "printing/cutting_diagram.h"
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
// It only shows what it is given; its buttons ask the window, which runs the commands.
class ReportPage : public QWidget
{
    Q_OBJECT

  public:
    explicit ReportPage(QWidget* parent = nullptr);

    ReportView* View() const { return m_view; }
    DiagramView* Diagrams() const { return m_diagrams; }
    QTabWidget* Views() const { return m_views; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* UpdateButton() const { return m_update; }
    QPushButton* ExportButton() const { return m_export; }
    QCheckBox* StocksListBox() const { return m_stocksList; }

    // Shows the report box and the buttons' states; nothing reads the result while a job runs.
    void ShowReport(const app::ReportState& report, bool jobRunning);
    // The diagrams of a job's result (an empty plan after a failure), every tick cleared.
    void ShowPlan(const printing::CuttingPlan& plan);
    // Captions of the buttons and the two views, the diagrams' words, and the refreshed texts of
    // this page's controls.
    void ShowCaptions(const captions::CaptionTable& captions, const captions::CaptionRefresh& refreshed,
                      const std::string& measureText);

  signals:
    void UpdateAllRequested();
    void ExportRequested();
    void StocksListToggled(bool checked);

  private:
    ReportView* m_view = nullptr;
    DiagramView* m_diagrams = nullptr;
    QTabWidget* m_views = nullptr;
    QCheckBox* m_stocksList = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace barvell::gui
