#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/job.h"
#include "app/startup.h"
#include "app/workspace.h"
#include "data/outcome.h"
#endif

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTimer;
class QToolBar;

namespace barvell::gui {

class JobRunner;
class ReportPage;
class SettingsPage;
class SoundPlayer;
class TablePage;

// The main window (TSDIAppForm): menus File / Edit / Help, the toolbar with "Start Optimize",
// the clipboard buttons, help and the progress bar, and the tabs Stocks, Pieces, Report and
// Settings. It shows the Workspace and turns its handlers into core calls; a job's engine part
// runs on a worker (JobRunner) and its completion here, on the user-interface thread.
class TSDIAppForm : public QMainWindow
{
    Q_OBJECT

  public:
    explicit TSDIAppForm(app::Workspace& ws, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    app::Workspace& Workspace() { return m_ws; }

    // Shows everything the Workspace holds (after start-up, a load, an import): tables, totals,
    // settings, report, captions, and the window position, state and column widths of the
    // option values (a position off every screen is brought back onto the primary screen).
    void ShowWorkspace();
    // The end of start-up: with "-auto:yes" the job starts, the Stocks tab is shown (the Report
    // tab once an automatic job has succeeded), the window appears and then the start-up
    // messages are shown one after the other.
    void StartUp(const std::vector<data::Outcome>& messages);
    // RefreshCaption: the core's refresh, then every caption and hint onto its widget.
    void RefreshCaption();

    // "Start Optimize" (StartOptimizeClick); while a job runs the same button (and F9, Esc) is
    // Stop: the job ends early and its report shows the best plan found by then.
    void StartOptimizeClick();
    void StopOptimizeClick();
    bool JobRunning() const;
    // The Report tab as the Workspace holds it: the report box and its buttons' states.
    void ShowReport();
    // The Report tab's commands: "Update All", the report export, "Stocks List", and
    // File › Export Cutting Plan (a PDF of the last result's plan).
    void UpdateAllClick();
    void ExportReportClick();
    void StocksListClick(bool checked);
    void ExportCuttingPlanClick();
    // Shows an outcome: the tab and the cell or field it names, then its message in the warning box.
    void ShowOutcome(const data::Outcome& outcome);

    QTabWidget* Tabs() const { return m_tabs; }
    TablePage* StocksPage() const { return m_stocks; }
    TablePage* PiecesPage() const { return m_pieces; }
    ReportPage* ReportTab() const { return m_report; }
    SettingsPage* SettingsTab() const { return m_settings; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QAction* StartOptimizeAction() const { return m_startOptimize; }
    // File › Print Setup: hidden until the print setup dialog is wired.
    QAction* PrintSetupAction() const { return m_printSetup; }
    QAction* ExportCuttingPlanAction() const { return m_exportPlan; }
    QAction* PrintCuttingPlanAction() const { return m_printPlan; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QAction* UndoAction() const { return m_undo; }
    QAction* RedoAction() const { return m_redo; }
    JobRunner* Runner() const { return m_runner; }

    // The shut-down save dialog, shown when a table has unsaved changes; tests may answer it
    // without a window (no value: Cancel, the window stays open).
    using SaveDialogAnswer = std::function<std::optional<app::SaveChoices>(const app::SaveChoices& initial)>;
    void SetSaveDialogAnswer(SaveDialogAnswer answer) { m_saveAnswer = std::move(answer); }

  signals:
    // A job's completion has run (before its warning box, if any, is shown).
    void JobFinished(bool succeeded);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateActions();
    void JobDone(app::JobResult result);
    void TablesChanged();
    void KeepWindowLayout();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditUndo();
    void EditRedo();
    void ShowUndoState();
    void ShowJobState(bool running);
    void ShowProgress(int position);
    void HelpContents();
    void HelpAbout();
    TablePage* CurrentTablePage() const;
    // A file to write a report or plan into, in the report folder, which then becomes the chosen
    // file's folder; the filter names the file type (typeName, or the dialog's title when none is
    // given) and its suffix. Empty when the user cancels.
    QString ChooseReportFile(const QString& typeName, const QString& suffix);

    app::Workspace& m_ws;
    QTabWidget* m_tabs = nullptr;
    TablePage* m_stocks = nullptr;
    TablePage* m_pieces = nullptr;
    ReportPage* m_report = nullptr;
    SettingsPage* m_settings = nullptr;
    QToolBar* m_toolbar = nullptr;
    QProgressBar* m_progress = nullptr;
    QAction* m_progressAction = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_printSetup = nullptr;
    QAction* m_exportPlan = nullptr;
    QAction* m_printPlan = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_contents = nullptr;
    QAction* m_about = nullptr;
    QAction* m_startOptimize = nullptr;
    QAction* m_stopEscape = nullptr;
    QTimer* m_elapsedTimer = nullptr;
    QElapsedTimer m_elapsed;
    QAction* m_cutTool = nullptr;
    QAction* m_copyTool = nullptr;
    QAction* m_pasteTool = nullptr;
    QAction* m_helpTool = nullptr;
    JobRunner* m_runner = nullptr;
    SoundPlayer* m_sound = nullptr;
    SaveDialogAnswer m_saveAnswer;
    bool m_closed = false;
};

} // namespace barvell::gui
