#pragma once

#include "app/report_lists.h"
#include "app/workspace.h"
#include "captions/caption_refresh.h"
#include "engine/cutting.h"
#include "engine/schemes.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::app {

// The settings of the job a report describes, as they stand after the job.
struct ReportSettings
{
    bool CostOptimize = false; // a best-dimension run leaves it false
    bool BestDimension = false;
    int32_t BladeWidth = 0;     // scaled, as the engine used it
    std::string BladeWidthText; // as typed in the Settings tab
    std::string MeasureText;
    std::string PrintTitle; // the project title (EditPrintTitle)
    bool ReportStocksList = true;
};

// One printf-style line: "%-20s", "%s", "%-10d", "%d", "%10.3f" and "%%" are understood. Widths
// count characters (UTF-8 code points), not bytes, so columns line up for any label; a longer
// text is never cut. Arguments are consumed in order; a missing one prints as empty.
class ReportArg
{
  public:
    ReportArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    ReportArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    ReportArg(const char* text) : m_kind(Kind::Text), m_text(text) {}
    ReportArg(int value) : m_kind(Kind::Int), m_int(value) {}
    ReportArg(int64_t value) : m_kind(Kind::Int), m_int(value) {}
    ReportArg(double value) : m_kind(Kind::Real), m_real(value) {}

    std::string Text() const;
    int64_t Int() const;
    double Real() const;

  private:
    enum class Kind { Text, Int, Real };
    Kind m_kind;
    std::string_view m_text;
    int64_t m_int = 0;
    double m_real = 0.0;
};
std::string FormatReportLine(std::string_view format, std::initializer_list<ReportArg> args);

// A utilisation in percent rounded to 2 decimals, as the shortest decimal text (locale separator).
std::string UtilisationText(double rate);

// Number of UTF-8 code points in text.
size_t CharacterCount(std::string_view text);

// Fills UsedPieceCounts and UsedStockCounts from the result. A piece or stock is
// known by its label and material type, both compared exactly.
void CountUsage(const engine::CuttingResult& result, ReportLists& report);

// Puts the patterns into report order: material type, then stock label ascending, then
// utilisation descending (the exchange sort whose tie order the report keeps).
void SortPatterns(engine::TSchemes& result);

// The section builders. Each empties its two lists first. BuildStockSection also recomputes
// TotalUsedStock; BuildPieceSection lists every piece sorted by material type and label without
// changing the result's lists. They read the tallies of CountUsage.
void BuildStockSection(const engine::CuttingResult& result, const ReportSettings& settings,
                       const captions::ReportWords& words, ReportLists& report);
void BuildPieceSection(const engine::CuttingResult& result, const captions::ReportWords& words,
                       ReportLists& report);
void BuildPatternSection(const engine::CuttingResult& result, const ReportSettings& settings,
                         const captions::ReportWords& words, ReportLists& report);

// Builds ReportLines / ReportLinesCsv from the sections, the job's messages and the settings, and
// the two heading lines (date and time of `now` in the locale's formats; the project title).
void AssembleReport(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                    const ReportSettings& settings, const captions::ReportWords& words, ReportLists& report,
                    std::time_t now);

// The list box's content: one blank line, then ReportLines.
void ShowReport(ReportLists& report);

// What the completion of a successful job does: CountUsage, the three sections (patterns in the
// order SortPatterns gives; a job's result already is, the result itself is not changed),
// AssembleReport and ShowReport.
void BuildReport(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                 const ReportSettings& settings, const captions::ReportWords& words, ReportLists& report,
                 std::time_t now);

// The "Stocks List" check box: with a result present, rebuilds the stock section and the report
// with settings.ReportStocksList (the new state) and shows it; piece and pattern sections and the
// job messages stay as they were. Returns false (and changes nothing) without a result.
bool RebuildStocksList(const engine::CuttingResult& result, const std::vector<std::string>& jobMessages,
                       const ReportSettings& settings, const captions::ReportWords& words,
                       ReportLists& report, std::time_t now);

// The same on the workspace: its last result, job messages, report words (Refreshed.words), the
// settings of the last job and the "Stocks List" switch. printTitle is the project title box's
// present text (EditPrintTitle); now the moment of the heading line.
ReportSettings ReportSettingsOf(const Workspace& ws, std::string_view printTitle);

// What a job short of stock must tell the user, one line each (the window shows them in one
// warning box, the unattended run on standard error): the bars to buy beyond the stock on hand
// ("Bars to buy: \"S1\" of type \"T\", length 6000: 2 bars", with the caption "Stocks Short
// Caption") and the wanted pieces that cannot be cut. Empty when the stock sufficed.
std::vector<std::string> ShortageWarnings(const engine::CuttingResult& result,
                                          const captions::ReportWords& words);
// After a successful job: builds the report and fills the list box (Report.ReportBox).
void BuildReport(Workspace& ws, std::string_view printTitle, std::time_t now);
// The "Stocks List" check box was set to `checked` (chkReportAllPanelsClick): stores it and, with
// a result present and no job running, rebuilds the stock section and the report. Returns
// whether the report was rebuilt.
bool ChkReportAllPanelsClick(Workspace& ws, bool checked, std::string_view printTitle, std::time_t now);
// The same with the project title of the workspace's Settings values (Options.PrintTitle).
void BuildReport(Workspace& ws, std::time_t now);
bool ChkReportAllPanelsClick(Workspace& ws, bool checked, std::time_t now);

} // namespace barvell::app
