#pragma once

#include "engine/panels.h"

#include <cstdint>
#include <string>
#include <vector>

namespace barvell::app {

// The cutting report of the last successful job: every line list in its plain flavour (columns
// padded with blanks) and its comma-separated flavour (the same fields, also separated by commas),
// line for line, plus the usage tallies the sections are built from.
struct ReportLists
{
    std::vector<std::string> ReportLines;
    std::vector<std::string> ReportLinesCsv;
    std::vector<std::string> StockSectionLines;
    std::vector<std::string> StockSectionLinesCsv;
    std::vector<std::string> PieceSectionLines;
    std::vector<std::string> PieceSectionLinesCsv;
    std::vector<std::string> PatternSectionLines;
    std::vector<std::string> PatternSectionLinesCsv;
    // Date and time; project title. Used by output outside the window (file, print).
    std::vector<std::string> ReportHeadingLines{"", ""};
    std::vector<std::string> ReportHeadingLinesCsv{"", ""};

    // Copies of the engine's parts / sheets whose numbers are the pieces cut / bars used.
    engine::TPanels UsedPieceCounts;
    engine::TPanels UsedStockCounts;
    int64_t TotalUsedStock = 0;

    // What the Report tab's list box (ListBoxReport) shows: empty before the first successful job,
    // afterwards one blank line followed by ReportLines. The job empties it when it starts on its
    // first material type; the report file is written from it.
    std::vector<std::string> ReportBox;
};

} // namespace barvell::app
