/*
 * Turns the last job result into a cutting plan on paper or in a PDF file. DiagramSettingsOf and
 * CuttingPlanOf give the diagrams, CuttingPlanTextsOf the words around them and CuttingPlanFont
 * the font. CuttingPlanDrawing puts these together on one printable area, and WriteCuttingPlan
 * hands it to printing::WritePdf as the drawing callback. Each step reads the Workspace only, and
 * each returns early, empty or with a message when there is no result.
 */
#include "app/cutting_plan.h"

#include "app/report.h"
#include "app/update_after_cutting.h"
#include "engine/pubfunc.h"
#include "printing/pdf_file.h"
#include "printing/printer_font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace barvell::app {

namespace {

// The project title, or "Cutting plan" without one.
std::string PlanTitle(const Workspace& ws)
{
    // The fallback title comes from the caption table, so it follows the interface language.
    return ws.Settings.Options.PrintTitle.empty() ? ws.Settings.Captions.Caption("Cutting Plan Caption")
                                                  : ws.Settings.Options.PrintTitle;
}

// A scaled sum of lengths (64 bits) in the report's number notation.
std::string LengthText(int64_t scaled)
{
    // The value is multiplied by ten before formatting, and the product stays in 64 bits, so a sum
    // of many lengths that passes 32 bits still prints.
    return engine::FormatFixed4(scaled * 10);
}

} // namespace

printing::DiagramSettings DiagramSettingsOf(const Workspace& ws)
{
    printing::DiagramSettings settings;
    // Blade width and best-dimension mode come from the settings stored with the result, so the
    // drawing matches the run even after the settings page has changed; the edge trim comes from
    // the job's settings.
    const engine::EngineSettings& ran = ws.Job.Result.Settings;
    settings.BladeWidth = ran.BladeWidth;
    settings.BestDimension = ran.BestDimension;
    settings.EdgeTrim = ws.Job.Settings.EdgeTrimLength;
    settings.OffcutPrefix = ws.Settings.Options.OffcutsPrefix;
    int32_t minimum = 0;
    if (ReadMinOffcutLength(ws.Settings.Options.MinOffcutLength1, ws.Settings.Captions, minimum).Ok())
        settings.MinOffcutLength = minimum;
    else
        settings.MinOffcutLength = ws.Job.Settings.MinOffcutLength;
    return settings;
}

printing::CuttingPlan CuttingPlanOf(const Workspace& ws)
{
    if (ws.Job.Result.Empty())
        return {};
    // A copy is sorted, so the Workspace's result keeps its own order while the plan is numbered
    // as the report lists the patterns.
    engine::CuttingResult sorted = ws.Job.Result;
    SortPatterns(sorted.Patterns);
    return printing::BuildCuttingPlan(sorted, DiagramSettingsOf(ws));
}

printing::CuttingPlanTexts CuttingPlanTextsOf(const Workspace& ws, const printing::CuttingPlan& plan,
                                              std::time_t now)
{
    const captions::CaptionTable& captions = ws.Settings.Captions;
    const captions::ReportWords& words = ws.Settings.Refreshed.words;
    const JobSettings& job = ws.Job.Settings;
    const std::string& unit = job.MeasureText;

    printing::CuttingPlanTexts texts;
    texts.Title = PlanTitle(ws);
    // The date as the locale that chose the paper writes it.
    texts.HeadingLines = {
        captions.Caption("Cutting Plan Caption") + "   " + printing::ShortDate(now),
        FormatReportLine("%-25s: %s", {words.measure, unit}),
        FormatReportLine("%-25s: %s%s", {words.bladeWidth, job.BladeWidthText, unit}),
    };

    const printing::PlanSummary& sum = plan.Summary;
    std::vector<std::string>& lines = texts.SummaryLines;
    lines.push_back(FormatReportLine("%s:", {words.stocks}));
    for (const printing::StockUse& stock : sum.Stocks)
        lines.push_back(
            FormatReportLine("  %-20s%-20s%-10s%s %d", {stock.Label, stock.MaterialType,
                                                        stock.LengthText + unit, words.used, stock.Bars}));
    lines.push_back(FormatReportLine("%s %s: %d", {words.used, words.totalQuantity, sum.TotalBars}));
    lines.push_back(
        FormatReportLine("%-40s: %s", {words.utilisation, UtilisationText(sum.UtilisationPercent) + "%"}));
    // The total price is held in thousandths: 1234567 prints as 1234.567, right-aligned in ten
    // places.
    lines.push_back(FormatReportLine("%-40s: %10.3f", {words.totalPrice, sum.TotalCost / 1000.0}));
    lines.push_back(FormatReportLine("%-40s: %s%s",
                                     {captions.Caption("Waste Caption"), LengthText(sum.WasteLength), unit}));
    lines.push_back(FormatReportLine(
        "%-40s: %s%s", {captions.Caption("Saw Kerf Caption"), LengthText(sum.KerfLength), unit}));
    lines.push_back(
        FormatReportLine("%-40s: %d (%s%s)", {captions.Caption("Offcuts Kept Caption"), sum.OffcutsKept,
                                              LengthText(sum.OffcutLength), unit}));

    texts.PatternsTitle = words.patterns;
    texts.LeftoverWord = words.leftover;
    texts.OffcutWord = captions.Caption("Offcut Caption");
    texts.WasteWord = captions.Caption("Waste Caption");
    texts.Measure = unit;
    return texts;
}

printing::DrawingFont CuttingPlanFont(const Workspace& ws)
{
    data::OptionSettings options = ws.Settings.Options;
    printing::DrawingFont font = printing::PrinterFont(options);
    font.underline = false;
    font.strikeOut = false;
    // The height is counted at 600 dots per inch, so 40 to 110 pixels is about 4.8 to 13.2 points;
    // a printer font of 150 pixels is drawn at 110.
    font.pixelHeight = std::clamp(font.pixelHeight, 40, 110);
    return font;
}

printing::Drawing CuttingPlanDrawing(const Workspace& ws, const printing::PrintablePage& page,
                                     std::time_t now)
{
    if (ws.Job.Result.Empty())
        return printing::Drawing{page.dpi};
    const printing::CuttingPlan plan = CuttingPlanOf(ws);
    // The font is then scaled from 600 dots per inch to the page's: 110 pixels become 55 at 300
    // dpi and lround(13.2) = 13 at 72 dpi, and std::max keeps at least one pixel on a very coarse
    // device.
    printing::DrawingFont font = CuttingPlanFont(ws);
    // The font's height is given for 600 dots per inch: the same size on any other device.
    font.pixelHeight = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(font.pixelHeight) * page.dpi / CuttingPlanDpi)));
    return printing::CuttingPlanPages(plan, CuttingPlanTextsOf(ws, plan, now), page, font);
}

std::string WriteCuttingPlan(const Workspace& ws, const std::filesystem::path& file)
{
    // The function returns before WritePdf, so no file is written, not even an empty one.
    if (ws.Job.Result.Empty())
        return ws.Settings.Captions.Text("MSG_LAYOUT_IS_EMPTY");
    // The time is taken once, so every page the callback draws carries the same date.
    const std::time_t now = std::time(nullptr);
    printing::PdfSetup setup;
    setup.pageSize = printing::LocalePageSize();
    setup.dpi = CuttingPlanDpi;
    setup.marginMm = 12.0;
    setup.title = PlanTitle(ws);
    return printing::WritePdf(
        file, setup, [&](const printing::PrintablePage& page) { return CuttingPlanDrawing(ws, page, now); });
}

} // namespace barvell::app
