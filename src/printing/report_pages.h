#pragma once

#include "printing/drawing.h"
#include "printing/label_sheet.h"

#include <functional>
#include <string>
#include <vector>

namespace barvell::printing {

// How the printed cutting report is laid out on a page.
struct ReportPageLayout
{
    double marginInches = 0.5; // blank band on each side of the printable area
    int pitchPercent = 125;    // line pitch in percent of the character height
    // The smallest character height a report shrinks to so that its widest line fits the page,
    // in points.
    double smallestPoints = 6.0;
    // The width in pixels that a line takes in a font; empty: the fixed-pitch estimate
    // (EstimatedTextWidth). The printer gives its font metrics here.
    std::function<int(const std::string& text, const DrawingFont& font)> measure;
};

// The pages of the printed cutting report: the heading lines (date and time; project title) on
// the first page, then every report line, one per text line at a fixed pitch from the top margin,
// as many lines as fit above the footer; each page's footer carries "n / N" (page n of N).
// font.pixelHeight is the character height in the page's device pixels. A page too small for its
// margins still takes one line. Without any line there is no page.
// Nothing runs over the right margin: when the widest line is wider than the page, the whole
// report is printed in a smaller font (one size for every line, so the columns stay aligned),
// down to layout.smallestPoints; a line still too wide then goes on in a following line, indented
// by four blanks, broken after a blank where one is near enough.
Drawing ReportPages(const std::vector<std::string>& headingLines, const std::vector<std::string>& lines,
                    const PrintablePage& page, const DrawingFont& font, const ReportPageLayout& layout = {});

} // namespace barvell::printing
