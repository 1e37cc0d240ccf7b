/*
 * Builds the Report tab and shows in it what the window passes: report lines and button states
 * through ShowReport, cutting diagrams through ShowPlan, and texts through ShowCaptions. The
 * buttons and the check box only forward their clicks as signals, and the window acts on them.
 */
#include "gui/report_page.h"

#include "gui/caption_apply.h"
#include "gui/diagram_view.h"
#include "gui/report_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace barvell::gui {

ReportPage::ReportPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabSheetReport");
    m_views = new QTabWidget(this);
    m_views->setObjectName("ReportViews");
    m_views->setDocumentMode(true);
    m_view = new ReportView(m_views);
    m_diagrams = new DiagramView(m_views);
    // Both tabs start without titles. ShowCaptions sets them by index, so the order of these two
    // addTab calls fixes which title goes to which tab.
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
    // It stays hidden here, and other code can reach it through PrintButton to show it.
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

    // The clicks go straight on as this page's signals, and the page itself changes no state.
    connect(m_update, &QPushButton::clicked, this, &ReportPage::UpdateAllRequested);
    connect(m_export, &QPushButton::clicked, this, &ReportPage::ExportRequested);
    connect(m_stocksList, &QCheckBox::clicked, this, &ReportPage::StocksListToggled);
}

void ReportPage::ShowReport(const app::ReportState& report, bool jobRunning)
{
    m_view->SetLines(report.Lists.ReportBox);
    m_stocksList->setChecked(report.ReportStocksList);
    // Update is enabled only when the report state allows it and no job runs. The stocks box is
    // locked during a job as well.
    m_update->setEnabled(report.UpdateEnabled && !jobRunning);
    m_stocksList->setEnabled(!jobRunning);
}

void ReportPage::ShowCaptions(const captions::CaptionTable& captions,
                              const captions::CaptionRefresh& refreshed, const std::string& measureText)
{
    ApplyCaption(this, "ButtonUpdate", "Update All Data Button", captions);
    ApplyCaption(this, "chkReportAllPanels", "Report all raw material", captions);
    ApplyCaption(this, "ButtonPrintReport", "Print Report Button", captions);
    // Index 0 is the text report and index 1 is the diagrams, in the order the constructor added
    // them.
    m_views->setTabText(0, Qs(captions.Caption("Report Text Caption")));
    m_views->setTabText(1, Qs(captions.Caption("Diagrams Caption")));
    DiagramView::Words words;
    words.offcut = Qs(captions.Caption("Offcut Caption"));
    words.waste = Qs(captions.Caption("Waste Caption"));
    words.tickOff = Qs(captions.Caption("Tick Off Caption"));
    words.measure = Qs(measureText);
    m_diagrams->SetWords(words);
    ApplyControlTexts(this, refreshed.controls);
}

void ReportPage::ShowPlan(const printing::CuttingPlan& plan)
{
    m_diagrams->SetPlan(plan);
}

} // namespace barvell::gui
