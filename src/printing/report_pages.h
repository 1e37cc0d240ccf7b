#pragma once

#include "printing/drawing.h"
#include "printing/label_sheet.h"

#include <string>
#include <vector>

namespace barvell::printing {

// How the printed cutting report is laid out on a page.
struct ReportPageLayout
{
    double marginInches = 0.5; // blank band on each side of the printable area
    int pitchPercent = 125;    // line pitch in percent of the character height
};

// The pages of the printed cutting report: the heading lines (date and time; project title) on
// the first page, then every report line, one per text line at a fixed pitch from the top margin,
// as many lines as fit above the footer; each page's footer carries "n / N" (page n of N).
// font.pixelHeight is the character height in the page's device pixels. A page too small for its
// margins still takes one line. Without any line there is no page.
Drawing ReportPages(const std::vector<std::string>& headingLines, const std::vector<std::string>& lines,
                    const PrintablePage& page, const DrawingFont& font, const ReportPageLayout& layout = {});

} // namespace barvell::printing
