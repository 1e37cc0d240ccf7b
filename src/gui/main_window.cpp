/*
 * Builds the main window over a Workspace. It holds two table pages (stocks and pieces), a report
 * page and a settings page in a tab widget, plus menus and a toolbar whose texts stay empty until
 * RefreshCaption fills them from the caption table. Edit commands go to the table page shown or to
 * a focused line edit. An optimisation is prepared by app::StartOptimize on this thread and then
 * run by JobRunner on a worker; JobRunner's Finished reaches JobDone, which hands the result to
 * app::ThreadDone and refreshes every page. Closing stores the window layout and asks which
 * modified tables to save before app::OnExit.
 */
#include "gui/main_window.h"

#include "app/cutting_plan.h"
#include "app/report.h"
#include "app/report_export.h"
#include "app/start_folder.h"
#include "app/startup.h"
#include "app/unattended.h"
#include "captions/caption_refresh.h"
#include "gui/about_box.h"
#include "gui/caption_apply.h"
#include "gui/desktop_open.h"
#include "gui/file_dialogs.h"
#include "gui/grid_view.h"
#include "gui/job_runner.h"
#include "gui/message_box.h"
#include "gui/print_commands.h"
#include "gui/report_page.h"
#include "gui/save_select_grids.h"
#include "gui/settings_page.h"
#include "gui/sound_player.h"
#include "gui/table_model.h"
#include "gui/table_page.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace barvell::gui {

namespace {

// Restores the cursor when a handler returns, also by an exception.
struct WaitCursor
{
    // Each instance sets one override cursor and its destructor restores one, so an early return
    // or an exception cannot leave the wait cursor set. Copying is deleted to keep that pairing.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void SetHint(QAction* action, std::string_view hint)
{
    // The short part of a hint becomes the tool tip, and the long part goes to the status bar
    // while the pointer rests on the action.
    action->setToolTip(Qs(captions::ShortHint(hint)));
    action->setStatusTip(Qs(captions::LongHint(hint)));
}

// The text an outcome shows: a conversion error keeps the core's own wording.
QString MessageOf(const data::Outcome& outcome)
{
    return Qs(outcome.message);
}

// Text editing in a line edit that has the focus (the Settings fields, a cell editor).
QLineEdit* FocusedLineEdit()
{
    // This returns null when the focused widget is not a QLineEdit.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

TSDIAppForm::TSDIAppForm(app::Workspace& ws, QWidget* parent) : QMainWindow(parent), m_ws(ws)
{
    setObjectName("TSDIAppForm");
    setWindowTitle(Qs(app::MainWindowTitle()));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControl1");
    // One table context, built from the workspace, serves both table pages.
    const app::TableContext tables = app::ContextOf(ws);
    m_stocks = new TablePage(ws.Tables[data::TableKind::Stocks], tables, m_tabs);
    m_pieces = new TablePage(ws.Tables[data::TableKind::Pieces], tables, m_tabs);
    m_report = new ReportPage(m_tabs);
    m_settings = new SettingsPage(ws.Settings, ws.Tables, ws.StartFolder, m_tabs);
    // The tab order must match the four caption keys in RefreshCaption, which sets tab texts by
    // index 0 to 3.
    m_tabs->addTab(m_stocks, QString());
    m_tabs->addTab(m_pieces, QString());
    m_tabs->addTab(m_report, QString());
    m_tabs->addTab(m_settings, QString());
    setCentralWidget(m_tabs);

    m_runner = new JobRunner(this);
    m_sound = new SoundPlayer(QString::fromStdString(ws.StartFolder.string()), this);
    CreateActions();
    // QMainWindow creates its status bar on the first call, so the bar exists before the first
    // message.
    statusBar();

    // Both table pages report outcomes to ShowOutcome. A change of type names on either page makes
    // the settings page reload.
    for (TablePage* page : {m_stocks, m_pieces}) {
        connect(page, &TablePage::OutcomeRaised, this, &TSDIAppForm::ShowOutcome);
        connect(page, &TablePage::TypeNamesChanged, m_settings, &SettingsPage::RefreshFromWorkspace);
    }
    // A new best dimension on the stocks page redoes every caption.
    connect(m_stocks, &TablePage::BestDimensionChanged, this, &TSDIAppForm::RefreshCaption);
    connect(m_settings, &SettingsPage::OutcomeRaised, this, &TSDIAppForm::ShowOutcome);
    connect(m_settings, &SettingsPage::CaptionsChanged, this, &TSDIAppForm::RefreshCaption);
    connect(m_report, &ReportPage::UpdateAllRequested, this, &TSDIAppForm::UpdateAllClick);
    connect(m_report, &ReportPage::ExportRequested, this, &TSDIAppForm::ExportReportClick);
    connect(m_report, &ReportPage::StocksListToggled, this, &TSDIAppForm::StocksListClick);
    connect(m_runner, &JobRunner::ProgressChanged, this, &TSDIAppForm::ShowProgress);
    connect(m_runner, &JobRunner::Finished, this, &TSDIAppForm::JobDone);
    new PrintCommands(*this);

    resize(1040, 720);
}

TSDIAppForm::~TSDIAppForm()
{
    // Stop drops a running job's result and waits only a bounded time for its worker. Finished is
    // therefore never delivered after the window is gone.
    m_runner->Stop();
}

// Every action is created without text. RefreshCaption names them, so it must run (ShowWorkspace
// calls it) before the window shows any labels.
void TSDIAppForm::CreateActions()
{
    QStyle* style = this->style();
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName("File1");
    m_printSetup = m_fileMenu->addAction(QString());
    m_printSetup->setObjectName("FilePrintSetup");
    // Print setup is created hidden.
    m_printSetup->setVisible(false);
    m_exportPlan = m_fileMenu->addAction(QString(), this, &TSDIAppForm::ExportCuttingPlanClick);
    m_exportPlan->setObjectName("FileExportCuttingPlan");
    // Wired by the printing commands, which show it.
    m_printPlan = m_fileMenu->addAction(QString());
    m_printPlan->setObjectName("FilePrintCuttingPlan");
    m_printPlan->setVisible(false);
    m_fileMenu->addSeparator();
    // Exit goes through close(), so it meets the same closeEvent checks as the window's close
    // button.
    m_exit = m_fileMenu->addAction(QString(), this, &QWidget::close);
    m_exit->setObjectName("FileExit1");
    m_exit->setShortcut(QKeySequence::Quit);

    m_editMenu = menuBar()->addMenu(QString());
    m_editMenu->setObjectName("Edit1");
    m_undo = m_editMenu->addAction(QString(), this, &TSDIAppForm::EditUndo);
    m_undo->setObjectName("EditUndo1");
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = m_editMenu->addAction(QString(), this, &TSDIAppForm::EditRedo);
    m_redo->setObjectName("EditRedo1");
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_editMenu->addSeparator();
    // The undo and redo texts name the next step, so they are rebuilt each time the menu opens.
    connect(m_editMenu, &QMenu::aboutToShow, this, &TSDIAppForm::ShowUndoState);
    m_cut = m_editMenu->addAction(QString(), this, &TSDIAppForm::EditCut);
    m_copy = m_editMenu->addAction(QString(), this, &TSDIAppForm::EditCopy);
    m_paste = m_editMenu->addAction(QString(), this, &TSDIAppForm::EditPaste);
    m_cut->setShortcut(QKeySequence::Cut);
    m_copy->setShortcut(QKeySequence::Copy);
    m_paste->setShortcut(QKeySequence::Paste);
    m_cut->setObjectName("EditCut1");
    m_copy->setObjectName("EditCopy1");
    m_paste->setObjectName("EditPaste1");

    m_helpMenu = menuBar()->addMenu(QString());
    m_helpMenu->setObjectName("Help1");
    m_contents = m_helpMenu->addAction(QString(), this, &TSDIAppForm::HelpContents);
    m_contents->setObjectName("Contents1");
    m_contents->setShortcut(QKeySequence::HelpContents);
    m_about = m_helpMenu->addAction(QString(), this, &TSDIAppForm::HelpAbout);
    m_about->setObjectName("HelpAbout1");

    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName("ToolBar1");
    m_toolbar->setMovable(false);
    // Text beside the icons: the short part of each hint names the command.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // F9 and this button start a job. While a job runs, StartOptimizeClick turns them into Stop.
    m_startOptimize = m_toolbar->addAction(style->standardIcon(QStyle::SP_MediaPlay), QString(), this,
                                           &TSDIAppForm::StartOptimizeClick);
    m_startOptimize->setObjectName("StartOptimize");
    m_startOptimize->setShortcut(QKeySequence(Qt::Key_F9));
    m_toolbar->addSeparator();
    m_cutTool = m_toolbar->addAction(QIcon::fromTheme("edit-cut"), QString(), this, &TSDIAppForm::EditCut);
    m_copyTool = m_toolbar->addAction(QIcon::fromTheme("edit-copy"), QString(), this, &TSDIAppForm::EditCopy);
    m_pasteTool =
        m_toolbar->addAction(QIcon::fromTheme("edit-paste"), QString(), this, &TSDIAppForm::EditPaste);
    m_toolbar->addSeparator();
    // A theme without a help icon falls back to the built-in resource image.
    m_helpTool =
        m_toolbar->addAction(QIcon::fromTheme("help-contents", QIcon(QStringLiteral(":/icons/help.png"))),
                             QString(), this, &TSDIAppForm::HelpContents);
    m_cutTool->setObjectName("ToolButtonCut");
    m_copyTool->setObjectName("ToolButtonCopy");
    m_pasteTool->setObjectName("ToolButtonPaste");
    m_helpTool->setObjectName("ToolButton2");
    m_toolbar->addSeparator();
    m_progress = new QProgressBar(m_toolbar);
    m_progress->setObjectName("ProgressBar1");
    // The bar uses the runner's own range, so a position from ProgressChanged is shown without
    // scaling.
    m_progress->setRange(0, JobRunner::ProgressMaximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    m_progress->setFixedWidth(240);
    m_progressAction = m_toolbar->addWidget(m_progress);
    // The bar stays hidden until a job starts.
    m_progressAction->setVisible(false);
    // The time the job has run, shown in the progress bar once a second.
    m_elapsedTimer = new QTimer(this);
    m_elapsedTimer->setInterval(1000);
    // The bar repaints with the same position once a second, only to move the elapsed time on.
    connect(m_elapsedTimer, &QTimer::timeout, this, [this] { ShowProgress(m_progress->value()); });
    // Esc stops a running job (the toolbar button and F9 do too).
    m_stopEscape = new QAction(this);
    m_stopEscape->setObjectName("StopOptimizeEscape");
    m_stopEscape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Only ShowJobState enables this action, and it does so while a job runs.
    m_stopEscape->setEnabled(false);
    connect(m_stopEscape, &QAction::triggered, this, &TSDIAppForm::StopOptimizeClick);
    // The action is added to the window so its shortcut works even though it sits in no menu or
    // toolbar.
    addAction(m_stopEscape);
}

void TSDIAppForm::RefreshCaption()
{
    // The workspace's captions are brought up to date first, because every text set below reads
    // them.
    app::RefreshCaption(m_ws);
    const captions::CaptionTable& table = m_ws.Settings.Captions;
    auto caption = [&table](const char* key) { return Qs(table.Caption(key)); };

    m_fileMenu->setTitle(caption("Menu File"));
    m_printSetup->setText(caption("Menu Print Setup"));
    m_exportPlan->setText(caption("Menu Export Cutting Plan"));
    m_printPlan->setText(caption("Menu Print Cutting Plan"));
    m_exit->setText(caption("Menu Exit"));
    m_editMenu->setTitle(caption("Menu Edit"));
    // The undo and redo texts carry the names of the next steps, so ShowUndoState sets them
    // instead of a plain caption.
    ShowUndoState();
    m_cut->setText(caption("Menu Cut"));
    m_copy->setText(caption("Menu Copy"));
    m_paste->setText(caption("Menu Paste"));
    m_helpMenu->setTitle(caption("Menu Help"));
    m_contents->setText(caption("Menu Contents"));
    m_about->setText(caption("Menu About"));

    const std::string_view startHint = table.Hint("Start Optimize Button");
    // The start button's text is the short part of its hint.
    m_startOptimize->setText(Qs(captions::ShortHint(startHint)));
    SetHint(m_startOptimize, startHint);
    m_cutTool->setText(Qs(captions::ShortHint(table.Hint("Cut Tool Button"))));
    SetHint(m_cutTool, table.Hint("Cut Tool Button"));
    m_copyTool->setText(Qs(captions::ShortHint(table.Hint("Copy Tool Button"))));
    SetHint(m_copyTool, table.Hint("Copy Tool Button"));
    m_pasteTool->setText(Qs(captions::ShortHint(table.Hint("Paste Tool Button"))));
    SetHint(m_pasteTool, table.Hint("Paste Tool Button"));
    m_helpTool->setText(Qs(captions::ShortHint(table.Hint("Help Tool Button"))));
    SetHint(m_helpTool, table.Hint("Help Tool Button"));

    // Indexes 0 to 3 follow the order in which the constructor adds the tabs.
    const char* tabKeys[] = {"Tab Stocks", "Tab Pieces", "Tab Report", "Tab Configure"};
    for (int i = 0; i < 4; ++i) {
        m_tabs->setTabText(i, caption(tabKeys[i]));
        m_tabs->setTabToolTip(i, Qs(captions::ShortHint(table.Hint(tabKeys[i]))));
    }
    m_stocks->RefreshCaption();
    m_pieces->RefreshCaption();
    // The report page also gets the refreshed words and the measure text from the job settings.
    m_report->ShowCaptions(m_ws.Settings.Captions, m_ws.Settings.Refreshed, m_ws.Job.Settings.MeasureText);
    m_settings->RefreshCaption();
}

void TSDIAppForm::ShowWorkspace()
{
    // Captions are refreshed first, then the pages' contents. Column widths are applied only after
    // the tables have been refilled.
    RefreshCaption();
    m_stocks->RefreshFromWorkspace();
    m_pieces->RefreshFromWorkspace();
    ShowReport();
    m_settings->RefreshFromWorkspace();
    const data::OptionSettings& options = m_ws.Settings.Options;
    m_stocks->ShowColumnWidths();
    m_pieces->ShowColumnWidths();

    // The remembered position, unless no screen shows it any more.
    const QPoint topLeft(options.AppLeft, options.AppTop);
    // The test point lies 40 by 20 pixels inside the stored corner. A window whose corner sits
    // just off screen, for example at (-8, -8), still counts as shown, because (32, 12) is on
    // screen.
    QScreen* screen = QGuiApplication::screenAt(topLeft + QPoint(40, 20));
    if (screen) {
        move(topLeft);
    } else if (QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect area = primary->availableGeometry();
        // This centres the window in the primary screen's free area. For example, an area of 1920
        // by 1040 with a 1040 by 720 window gives an offset of (440, 160); a window larger than
        // the area gets offset 0 and starts at the area's corner.
        move(area.topLeft() +
             QPoint(std::max(0, (area.width() - width()) / 2), std::max(0, (area.height() - height()) / 2)));
    }
    // The window is maximised after the move, so its normal geometry keeps the stored position.
    if (options.AppMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TSDIAppForm::StartUp(const std::vector<data::Outcome>& messages)
{
    m_tabs->setCurrentWidget(m_stocks);
    // An automatic run starts before the window is shown.
    if (m_ws.Command.AutoRun)
        StartOptimizeClick();
    show();
    if (!messages.empty())
        QTimer::singleShot(0, this, [this, messages] {
            for (const data::Outcome& message : messages)
                ShowOutcome(message);
        });
}

bool TSDIAppForm::JobRunning() const
{
    // Either a running worker or the workspace's own flag counts as a running job.
    return m_runner->Running() || m_ws.Job.JobRunning;
}

void TSDIAppForm::ShowProgress(int position)
{
    m_progress->setValue(position);
    // The time is in whole seconds since ShowJobState started the clock; 125 seconds show as
    // "2:05" after the percentage, which QProgressBar fills in for %p.
    const qint64 seconds = m_elapsed.isValid() ? m_elapsed.elapsed() / 1000 : 0;
    m_progress->setFormat(
        QStringLiteral("%p%  %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

void TSDIAppForm::ShowJobState(bool running)
{
    // One button: Start while no job runs, Stop while one does.
    const captions::CaptionTable& table = m_ws.Settings.Captions;
    const std::string_view hint = table.Hint(running ? "Stop Optimize Button" : "Start Optimize Button");
    m_startOptimize->setText(Qs(captions::ShortHint(hint)));
    SetHint(m_startOptimize, hint);
    m_startOptimize->setIcon(style()->standardIcon(running ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    // The button stays enabled in both states, because it also stops a job.
    m_startOptimize->setEnabled(true);
    // Esc stops a job, and it is enabled only while one runs.
    m_stopEscape->setEnabled(running);
    if (running) {
        // Starting restarts the clock and the once-a-second repaint. Stopping halts the repaint,
        // so the bar keeps the last time it showed.
        m_elapsed.start();
        m_elapsedTimer->start();
        statusBar()->showMessage(QStringLiteral(
            "Optimising: changes made to the tables now are not part of this plan (Esc stops)"));
    } else {
        m_elapsedTimer->stop();
    }
}

void TSDIAppForm::StopOptimizeClick()
{
    // Without a job, or once a stop has been requested, a further press does nothing.
    if (!m_runner->Running() || m_runner->StopRequested())
        return;
    // Unlike Stop, RequestStop lets the worker end with the best plan found so far, which Finished
    // then brings to JobDone.
    m_runner->RequestStop();
    statusBar()->showMessage(QStringLiteral("Stopping: the best plan found so far is kept"));
}

void TSDIAppForm::StartOptimizeClick()
{
    // The same command stops a running job.
    if (JobRunning()) {
        StopOptimizeClick();
        return;
    }
    // An open cell editor commits first, so that the job reads what is on screen.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // The wait cursor lasts until this handler returns. It covers the preparation on this thread
    // but not the worker's run.
    WaitCursor wait;
    app::PreparedJob job = app::StartOptimize(m_ws);
    // A snapshot error is shown for 10 seconds but does not stop the job.
    if (!job.SnapshotError.empty())
        statusBar()->showMessage(Qs(job.SnapshotError), 10000);
    // The running state is shown before the job is checked, so a failed preparation leaves through
    // JobDone, which resets the state just as for a finished run.
    ShowJobState(true);
    ShowProgress(0);
    m_progressAction->setVisible(true);
    // The readers may have written cells (an empty price becomes "0").
    for (TablePage* page : {m_stocks, m_pieces})
        page->Model()->CellsChanged(1, page->Grid().RowCount() - 1);
    ShowReport();
    if (!job.Ok()) {
        // A failed preparation takes the same path as a failed run: the error sound, the report,
        // the state reset and the place of the failure.
        JobDone(app::FailedJob(job.Failure));
        return;
    }
    m_runner->Start(std::move(job.Input));
}

void TSDIAppForm::JobDone(app::JobResult result)
{
    // ThreadDone folds the result into the workspace, and the rest of this method reads it from
    // there.
    const data::Outcome outcome = app::ThreadDone(m_ws, std::move(result));
    ShowJobState(false);
    if (m_ws.Job.Result.Stopped)
        statusBar()->showMessage(QStringLiteral("Stopped: the report shows the best plan found by then"));
    else
        statusBar()->clearMessage();
    const bool succeeded = outcome.Ok();
    // Success plays ok.wav, turns to the report and fills the bar; failure only plays error.wav.
    if (succeeded) {
        m_sound->Play(QStringLiteral("ok.wav"));
        m_tabs->setCurrentWidget(m_report);
        m_progress->setValue(JobRunner::ProgressMaximum);
    } else {
        m_sound->Play(QStringLiteral("error.wav"));
    }
    ShowReport();
    m_report->ShowPlan(app::CuttingPlanOf(m_ws));
    m_report->ShowCaptions(m_ws.Settings.Captions, m_ws.Settings.Refreshed, m_ws.Job.Settings.MeasureText);
    m_settings->RefreshFromWorkspace();
    m_progressAction->setVisible(false);
    // The signal is emitted before any warning box below opens.
    emit JobFinished(succeeded);
    if (!succeeded) {
        // PlaceOfUncuttablePiece builds the outcome from the workspace and the failure, and
        // ShowOutcome turns to the place it names.
        ShowOutcome(app::PlaceOfUncuttablePiece(m_ws, outcome));
        return;
    }
    // After a plan: the types left out because they are not ticked, the bars to buy and the
    // pieces that cannot be cut, in one box.
    QStringList lines;
    for (const std::string& line : m_ws.Job.Unticked)
        lines << Qs(line);
    for (const std::string& line : app::ShortageWarnings(m_ws.Job.Result, m_ws.Settings.Refreshed.words))
        lines << Qs(line);
    if (!lines.isEmpty())
        ShowWarning(this, lines.join('\n'));
}

void TSDIAppForm::ShowOutcome(const data::Outcome& outcome)
{
    // The outcome's tab is shown first, then its message. A table outcome with a row below 0 only
    // changes the tab, and a negative column is taken as column 0.
    switch (outcome.tab) {
    case data::Tab::Stocks:
    case data::Tab::Pieces: {
        TablePage* page = outcome.tab == data::Tab::Stocks ? m_stocks : m_pieces;
        m_tabs->setCurrentWidget(page);
        if (outcome.row >= 0)
            page->GoToCell(std::max(outcome.col, 0), outcome.row);
        break;
    }
    case data::Tab::Report:
        m_tabs->setCurrentWidget(m_report);
        break;
    case data::Tab::Settings:
        m_tabs->setCurrentWidget(m_settings);
        m_settings->FocusField(outcome.field);
        break;
    case data::Tab::None:
        break;
    }
    // An outcome without a message only moves the view.
    if (outcome.message.empty())
        return;
    // A refused cell is named by table, row, column and text, as the run without a window names it.
    QString message = MessageOf(outcome);
    if (outcome.tab == data::Tab::Stocks || outcome.tab == data::Tab::Pieces)
        message += Qs(app::Where(m_ws, outcome));
    ShowWarning(this, message);
}

void TSDIAppForm::ShowReport()
{
    m_report->ShowReport(m_ws.Report, m_ws.Job.JobRunning);
}

QString TSDIAppForm::ChooseReportFile(const QString& typeName, const QString& suffix)
{
    // The filter is the type name (or the title when no type name is given) followed by the suffix
    // pattern; "PDF " and "pdf" give "PDF (*.pdf)".
    const QString title = Qs(m_ws.Settings.Captions.Caption("MSG_SAVE_AS_FILE_TITLE"));
    QString folder = Qs(m_ws.Settings.Options.DirReport);
    // An empty DirReport means the dialog starts in the start folder.
    if (folder.isEmpty())
        folder = QString::fromStdString(m_ws.StartFolder.string());
    const QString filter = (typeName.isEmpty() ? title : typeName) + QStringLiteral("(*.") + suffix + ')';
    const QString file = ChooseFile(this, FileDialogMode::Save, title, folder, filter, suffix);
    // A chosen file's folder becomes the next starting folder; cancelling leaves DirReport as it
    // was.
    if (!file.isEmpty())
        m_ws.Settings.Options.DirReport = QFileInfo(file).absolutePath().toStdString();
    return file;
}

void TSDIAppForm::UpdateAllClick()
{
    // The tables are not updated while a job runs.
    if (m_ws.Job.JobRunning)
        return;
    const app::UpdateOutcome result = app::UpdateAllTables(m_ws);
    // The table pages reload only when a table actually changed.
    if (result.TablesUpdated())
        TablesChanged();
    ShowReport();
    if (!result.outcome.Ok())
        ShowOutcome(result.outcome);
}

void TSDIAppForm::ExportReportClick()
{
    const QString file = ChooseReportFile(QString(), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    const data::Outcome outcome = app::WriteExportTXTFile(m_ws, std::filesystem::path(file.toStdString()));
    if (!outcome.Ok())
        ShowOutcome(outcome);
}

void TSDIAppForm::StocksListClick(bool checked)
{
    // The click passes the current time to the workspace.
    app::ChkReportAllPanelsClick(m_ws, checked, std::time(nullptr));
    ShowReport();
}

void TSDIAppForm::ExportCuttingPlanClick()
{
    if (m_ws.Job.JobRunning)
        return;
    // An empty result shows the caption's empty-layout message instead of opening a file dialog.
    if (m_ws.Job.Result.Empty()) {
        data::Outcome empty;
        empty.message = m_ws.Settings.Captions.Text("MSG_LAYOUT_IS_EMPTY");
        ShowOutcome(empty);
        return;
    }
    const QString file = ChooseReportFile(QStringLiteral("PDF "), QStringLiteral("pdf"));
    if (file.isEmpty())
        return;
    const std::string error = app::WriteCuttingPlan(m_ws, std::filesystem::path(file.toStdString()));
    // An empty error string means the file was written.
    if (!error.empty()) {
        data::Outcome failed;
        failed.message = error;
        ShowOutcome(failed);
    }
}

void TSDIAppForm::TablesChanged()
{
    m_stocks->RefreshFromWorkspace();
    m_pieces->RefreshFromWorkspace();
}

TablePage* TSDIAppForm::CurrentTablePage() const
{
    // This returns null on the report and settings tabs, where the edit commands act on a focused
    // line edit instead.
    if (m_tabs->currentWidget() == m_stocks)
        return m_stocks;
    if (m_tabs->currentWidget() == m_pieces)
        return m_pieces;
    return nullptr;
}

void TSDIAppForm::EditCut()
{
    // Cut, copy and paste go to the table page shown, even while one of its cell editors has the
    // focus. Only on the other tabs do they reach a focused line edit.
    if (TablePage* page = CurrentTablePage())
        page->CutSelection();
    else if (QLineEdit* edit = FocusedLineEdit())
        edit->cut();
}

void TSDIAppForm::EditCopy()
{
    if (TablePage* page = CurrentTablePage())
        page->CopySelection();
    else if (QLineEdit* edit = FocusedLineEdit())
        edit->copy();
}

void TSDIAppForm::EditPaste()
{
    if (TablePage* page = CurrentTablePage())
        page->PasteAtCurrent();
    else if (QLineEdit* edit = FocusedLineEdit())
        edit->paste();
}

void TSDIAppForm::EditUndo()
{
    // Undo and redo check for a focused line edit first, so the text being typed is taken back
    // before any step of the table's history.
    if (QLineEdit* edit = FocusedLineEdit()) {
        edit->undo(); // the text being typed (a cell editor, a Settings field)
        return;
    }
    if (TablePage* page = CurrentTablePage())
        page->UndoStep();
}

void TSDIAppForm::EditRedo()
{
    if (QLineEdit* edit = FocusedLineEdit()) {
        edit->redo();
        return;
    }
    if (TablePage* page = CurrentTablePage())
        page->RedoStep();
}

void TSDIAppForm::ShowUndoState()
{
    // The menu names the step it would take back or do again on the table shown.
    const captions::CaptionTable& table = m_ws.Settings.Captions;
    QString undo = Qs(table.Caption("Menu Undo"));
    QString redo = Qs(table.Caption("Menu Redo"));
    // The step names are left out while a line edit has the focus, because EditUndo would then
    // undo the edit's text instead.
    if (TablePage* page = CurrentTablePage(); page && !FocusedLineEdit()) {
        const app::TableHistory& history = page->Document().History;
        if (history.CanUndo())
            undo += QStringLiteral(" ") + Qs(history.UndoName());
        if (history.CanRedo())
            redo += QStringLiteral(" ") + Qs(history.RedoName());
    }
    m_undo->setText(undo);
    m_redo->setText(redo);
}

void TSDIAppForm::HelpContents()
{
    // The first readable candidate is opened. When none is readable, the warning names the first
    // candidate and lists every place searched.
    const std::vector<std::filesystem::path> places = app::HelpFileCandidates(m_ws.StartFolder);
    const auto found = std::find_if(places.begin(), places.end(), [](const std::filesystem::path& place) {
        return QFileInfo(QString::fromStdString(place.string())).isReadable();
    });
    const QString cantRead = Qs(m_ws.Settings.Captions.Caption("MSG_CANT_READ_IMPORT_TXT_FILE"));
    if (found == places.end()) {
        QStringList looked;
        for (const std::filesystem::path& place : places)
            looked << QString::fromStdString(place.string());
        ShowWarning(this, cantRead + QStringLiteral(" ") + looked.front() +
                              QStringLiteral("\n\nLooked for in:\n") + looked.join(QStringLiteral("\n")));
        return;
    }
    const QString file = QString::fromStdString(found->string());
    // The callback reports that no program opened the file, adding the reason when one is given.
    OpenWithDesktop(this, file, [this, file](const QString& reason) {
        ShowWarning(this, QStringLiteral("No program to show PDF files opened the manual ") + file +
                              (reason.isEmpty() ? QStringLiteral(".") : QStringLiteral("\n\n") + reason));
    });
}

void TSDIAppForm::HelpAbout()
{
    AboutBox box(m_ws.Settings.Captions, this);
    box.exec();
}

void TSDIAppForm::KeepWindowLayout()
{
    data::OptionSettings& options = m_ws.Settings.Options;
    options.AppMaximized = isMaximized();
    // While the window is maximised, its normal geometry is stored, so a restart places the
    // unmaximised window where it was and then maximises it again.
    const QRect normal = isMaximized() ? normalGeometry() : frameGeometry();
    options.AppLeft = normal.left();
    options.AppTop = normal.top();
    m_stocks->StoreColumnWidths();
    m_pieces->StoreColumnWidths();
    // The tables' state is copied into the options as well, before OnExit runs.
    m_ws.TablesToOptions(options);
}

void TSDIAppForm::closeEvent(QCloseEvent* event)
{
    // A second close after a finished one is accepted at once, without questions.
    if (m_closed) {
        event->accept();
        return;
    }
    if (JobRunning()) {
        // Closing during a job asks first. Stop then drops the job's result, so JobDone never
        // runs, and the workspace flag is cleared here instead.
        if (!AskYesNo(this, QStringLiteral("An optimisation is running. Stop it and close the window?"))) {
            event->ignore();
            return;
        }
        m_runner->Stop();
        m_ws.Job.JobRunning = false;
        ShowJobState(false);
    }
    // Clearing the focus commits an open cell editor before the layout is kept and the tables are
    // saved.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    KeepWindowLayout();

    const app::SaveChoices initial = app::DefaultSaveChoices(m_ws);
    app::SaveChoices choices = initial;
    // Only a table with unsaved changes is worth a question; otherwise the remembered choices hold.
    const bool modified = m_ws.Tables.Stocks().Modified() || m_ws.Tables.Pieces().Modified();
    // When the m_saveAnswer hook is set, it replaces the dialog; an empty answer cancels the
    // close, just as rejecting the dialog does.
    if (modified && m_saveAnswer) {
        const std::optional<app::SaveChoices> answer = m_saveAnswer(initial);
        if (!answer) {
            event->ignore();
            return;
        }
        choices = *answer;
    } else if (modified) {
        SaveSelectGrids dialog(m_ws.Settings.Captions, initial, this);
        if (dialog.exec() != QDialog::Accepted) {
            event->ignore();
            return;
        }
        choices = dialog.Choices();
    }
    // Each save failure is shown, but the window closes anyway.
    const std::vector<std::string> failures = app::OnExit(m_ws, choices);
    for (const std::string& failure : failures)
        ShowWarning(this, Qs(failure));
    // This marks the close as done, so a later close event passes straight through.
    m_closed = true;
    event->accept();
}

} // namespace barvell::gui
