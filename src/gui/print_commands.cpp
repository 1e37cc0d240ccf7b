#include "gui/print_commands.h"

#include "app/cutting_plan.h"
#include "app/label_data.h"
#include "gui/caption_apply.h"
#include "gui/form_print_label.h"
#include "gui/main_window.h"
#include "gui/message_box.h"
#include "gui/painter_renderer.h"
#include "gui/printer_dialogs.h"
#include "gui/report_page.h"
#include "gui/settings_page.h"
#include "gui/table_page.h"
#include "printing/printer_font.h"
#include "printing/report_pages.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <ctime>
#include <memory>

namespace barvell::gui {

PrintCommands::PrintCommands(TSDIAppForm& window) : QObject(&window), m_window(window)
{
    setObjectName("PrintCommands");
    m_labels = new TFormPrintLabel(window.Workspace().Settings, window.Workspace().StartFolder, &window);
    window.PrintSetupAction()->setVisible(true);
    connect(window.PrintSetupAction(), &QAction::triggered, this, &PrintCommands::PrintSetup1Click);
    window.PrintCuttingPlanAction()->setVisible(true);
    connect(window.PrintCuttingPlanAction(), &QAction::triggered, this,
            &PrintCommands::PrintCuttingPlanClick);
    QPushButton* report = window.ReportTab()->PrintButton();
    report->show();
    connect(report, &QPushButton::clicked, this, &PrintCommands::ButtonPrintReportClick);
    QPushButton* stocks = window.StocksPage()->PrintLabelButton();
    stocks->show();
    connect(stocks, &QPushButton::clicked, this, &PrintCommands::ButtonPrintSheetLabelClick);
    QPushButton* pieces = window.PiecesPage()->PrintLabelButton();
    pieces->show();
    connect(pieces, &QPushButton::clicked, this, &PrintCommands::ButtonPrintPartLabelClick);
}

void PrintCommands::PrintSetup1Click()
{
    printing::PrinterSetup& printer = m_window.Workspace().Settings.Printer;
    if (const auto chosen = PrintSetupDialog(&m_window, m_window.PrintSetupAction()->text(), printer))
        printer = *chosen;
}

void PrintCommands::ButtonPrintReportClick()
{
    app::Workspace& ws = m_window.Workspace();
    const app::ReportLists& lists = ws.Report.Lists;
    if (lists.ReportLines.empty())
        return; // no result to print yet
    data::OptionSettings& options = ws.Settings.Options;
    const std::string sizeBefore = options.PrinterFontSize;
    const printing::DrawingFont font = printing::PrinterFont(options);
    if (options.PrinterFontSize != sizeBefore)
        m_window.SettingsTab()->RefreshFromWorkspace();
    const std::unique_ptr<QPrinter> made = MakePrinter(ws.Settings.Printer);
    QPrinter& printer = *made;
    if (!ReadyToPrint(&m_window, Qs(ws.StartFolder.string()), printer, ws.Settings.Printer))
        return;
    // Lines are measured with the printer's own metrics: a line wider than the page shrinks the
    // report (or wraps) instead of being cut at the margin.
    printing::ReportPageLayout layout;
    layout.measure = [&printer](const std::string& text, const printing::DrawingFont& f) {
        return TextWidthOn(&printer, text, f);
    };
    const printing::Drawing doc = printing::ReportPages(lists.ReportHeadingLines, lists.ReportLines,
                                                        PrintablePageOf(printer), font, layout);
    const QString error = PrintDrawing(printer, doc);
    if (!error.isEmpty())
        ShowWarning(&m_window, error);
}

void PrintCommands::PrintCuttingPlanClick()
{
    app::Workspace& ws = m_window.Workspace();
    if (ws.Job.JobRunning)
        return;
    if (ws.Job.Result.Empty()) {
        ShowWarning(&m_window, Qs(ws.Settings.Captions.Text("MSG_LAYOUT_IS_EMPTY")));
        return;
    }
    const std::unique_ptr<QPrinter> printer = MakePrinter(ws.Settings.Printer);
    // One date for every painting of the preview and the print.
    const std::time_t now = std::time(nullptr);
    QPrintPreviewDialog preview(printer.get(), &m_window);
    preview.setObjectName("PrintCuttingPlanPreview");
    preview.setWindowTitle(
        m_window.PrintCuttingPlanAction()->text().remove('&').remove(QStringLiteral("...")));
    // The preview paints on its own device and the print on the printer: each time the pages are
    // laid out for the paper, orientation and resolution the device has then.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&ws, now](QPrinter* device) {
        const printing::Drawing doc = app::CuttingPlanDrawing(ws, PrintablePageOf(*device), now);
        QPainter painter(device);
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            if (i > 0)
                device->newPage();
            PaintCommands(painter, doc.pages[i].commands);
        }
    });
    const QSize screen = m_window.screen() ? m_window.screen()->availableSize() : QSize(1024, 768);
    preview.resize(std::min(screen.width() * 9 / 10, 900), std::min(screen.height() * 9 / 10, 1000));
    // Paper and orientation changed in the preview were for this plan; the file it printed into is
    // where the next print into a file starts (and asks before replacing it).
    if (preview.exec() == QDialog::Accepted && printer->outputFormat() == QPrinter::PdfFormat &&
        !printer->outputFileName().isEmpty())
        ws.Settings.Printer.outputFile = printer->outputFileName().toStdString();
}

void PrintCommands::ButtonPrintSheetLabelClick()
{
    OpenLabels(true);
}

void PrintCommands::ButtonPrintPartLabelClick()
{
    OpenLabels(false);
}

void PrintCommands::OpenLabels(bool stocks)
{
    app::Workspace& ws = m_window.Workspace();
    app::LabelData data;
    const data::Outcome read = stocks ? app::StockLabelData(ws.Tables.Stocks().Grid, ws.Settings.Captions,
                                                            ws.Settings.Options.PrintTitle, data)
                                      : app::PieceLabelData(ws.Tables.Pieces().Grid, ws.Settings.Captions,
                                                            ws.Settings.Options.PrintTitle, data);
    // The reading may have filled empty cells, as a job does.
    (stocks ? m_window.StocksPage() : m_window.PiecesPage())->RefreshFromWorkspace();
    if (!read.Ok()) {
        m_window.ShowOutcome(read); // the job's message, with the offending cell
        return;
    }
    int& remembered =
        stocks ? ws.Settings.Options.SheetsLabelPrintIndex : ws.Settings.Options.PartsLabelPrintIndex;
    m_labels->RefreshPrintLabelCaption();
    m_labels->SetLabelData(data);
    m_labels->SetSchemeIndex(remembered);
    m_labels->exec();
    remembered = m_labels->SchemeIndex();
}

} // namespace barvell::gui
