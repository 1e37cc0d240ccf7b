#include "gui/report_page.h"

#include "app/table_commands.h"

#include "app/cutting_plan.h"
#include "app/report.h"
#include "app/report_export.h"
#include "app/update_after_cutting.h"
#include "gui/caption_apply.h"
#include "gui/diagram_view.h"
#include "gui/file_dialogs.h"
#include "gui/report_view.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <ctime>
#include <filesystem>

namespace barvell::gui {

ReportPage::ReportPage(app::Workspace& ws, QWidget* parent) : QWidget(parent), m_ws(ws)
{
    setObjectName("TabSheetReport");
    m_views = new QTabWidget(this);
    m_views->setObjectName("ReportViews");
    m_views->setDocumentMode(true);
    m_view = new ReportView(m_views);
    m_diagrams = new DiagramView(m_views);
    m_views->addTab(m_view, QString());
    m_views->addTab(m_diagrams, QString());
    m_stocksList = new QCheckBox(this);
    m_stocksList->setObjectName("chkReportAllPanels");
    m_update = new QPushButton(this);
    m_update->setObjectName("ButtonUpdate");
    m_export = new QPushButton(this);
    m_export->setObjectName("ButtonExportReport");
    m_print = new QPushButton(this);
    m_print->setObjectName("ButtonPrintReport");
    m_print->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_stocksList);
    buttons->addStretch(1);
    buttons->addWidget(m_update);
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_views, 1);

    connect(m_update, &QPushButton::clicked, this, &ReportPage::UpdateAllClick);
    connect(m_export, &QPushButton::clicked, this, &ReportPage::ExportClick);
    connect(m_stocksList, &QCheckBox::clicked, this, &ReportPage::StocksListClick);
}

void ReportPage::RefreshFromWorkspace()
{
    m_view->SetLines(m_ws.Report.Lists.ReportBox);
    m_stocksList->setChecked(m_ws.Report.ReportStocksList);
    // Nothing reads the result while a job runs.
    m_update->setEnabled(m_ws.Report.UpdateEnabled && !m_ws.Job.JobRunning);
    m_stocksList->setEnabled(!m_ws.Job.JobRunning);
}

void ReportPage::RefreshCaption()
{
    ApplyCaption(this, "ButtonUpdate", "Update All Data Button", m_ws.Settings.Captions);
    ApplyCaption(this, "chkReportAllPanels", "Report all raw material", m_ws.Settings.Captions);
    ApplyCaption(this, "ButtonPrintReport", "Print Report Button", m_ws.Settings.Captions);
    const captions::CaptionTable& captions = m_ws.Settings.Captions;
    m_views->setTabText(0, Qs(captions.Caption("Report Text Caption")));
    m_views->setTabText(1, Qs(captions.Caption("Diagrams Caption")));
    DiagramView::Words words;
    words.offcut = Qs(captions.Caption("Offcut Caption"));
    words.waste = Qs(captions.Caption("Waste Caption"));
    words.tickOff = Qs(captions.Caption("Tick Off Caption"));
    words.measure = Qs(m_ws.Job.Settings.MeasureText);
    m_diagrams->SetWords(words);
    for (const captions::ControlText& control : m_ws.Settings.Refreshed.controls)
        if (QWidget* widget = findChild<QWidget*>(Qs(control.control)))
            SetWidgetText(widget, Qs(control.caption));
}

void ReportPage::ShowResult()
{
    m_diagrams->SetPlan(app::CuttingPlanOf(m_ws));
    RefreshCaption();
}

void ReportPage::ExportCuttingPlanClick()
{
    if (m_ws.Job.JobRunning)
        return;
    if (m_ws.Job.Result.Empty()) {
        data::Outcome empty;
        empty.message = m_ws.Settings.Captions.Text("MSG_LAYOUT_IS_EMPTY");
        emit OutcomeRaised(empty);
        return;
    }
    const QString title = Qs(m_ws.Settings.Captions.Caption("MSG_SAVE_AS_FILE_TITLE"));
    QString folder = Qs(m_ws.Settings.Options.DirReport);
    if (folder.isEmpty())
        folder = QString::fromStdString(m_ws.StartFolder.string());
    const QString file = ChooseFile(this, FileDialogMode::Save, title, folder, QStringLiteral("PDF (*.pdf)"),
                                    QStringLiteral("pdf"));
    if (file.isEmpty())
        return;
    m_ws.Settings.Options.DirReport = QFileInfo(file).absolutePath().toStdString();
    const std::string error = app::WriteCuttingPlan(m_ws, std::filesystem::path(file.toStdString()));
    if (!error.empty()) {
        data::Outcome failed;
        failed.message = error;
        emit OutcomeRaised(failed);
    }
}

void ReportPage::UpdateAllClick()
{
    if (m_ws.Job.JobRunning)
        return;
    const app::UpdateOutcome result = app::UpdateAllTables(m_ws);
    if (result.TablesUpdated())
        emit TablesUpdated();
    RefreshFromWorkspace();
    if (!result.outcome.Ok())
        emit OutcomeRaised(result.outcome);
}

void ReportPage::ExportClick()
{
    const QString title = Qs(m_ws.Settings.Captions.Caption("MSG_SAVE_AS_FILE_TITLE"));
    QString folder = Qs(m_ws.Settings.Options.DirReport);
    if (folder.isEmpty())
        folder = QString::fromStdString(m_ws.StartFolder.string());
    const QString file =
        ChooseFile(this, FileDialogMode::Save, title, folder, title + "(*.txt)", QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    m_ws.Settings.Options.DirReport = QFileInfo(file).absolutePath().toStdString();
    const data::Outcome outcome = app::WriteExportTXTFile(m_ws, std::filesystem::path(file.toStdString()));
    if (!outcome.Ok())
        emit OutcomeRaised(outcome);
}

void ReportPage::StocksListClick(bool checked)
{
    app::ChkReportAllPanelsClick(m_ws, checked, std::time(nullptr));
    RefreshFromWorkspace();
}

} // namespace barvell::gui
