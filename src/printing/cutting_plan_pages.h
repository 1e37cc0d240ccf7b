#pragma once

#include "printing/cutting_diagram.h"
#include "printing/drawing.h"
#include "printing/label_sheet.h"

#include <string>
#include <string_view>
#include <vector>

namespace barvell::printing {

// The words and prepared lines of a printed cutting plan (caption texts, filled by the caller).
struct CuttingPlanTexts
{
    std::string Title;                     // the project title, or the plan's own name
    std::vector<std::string> HeadingLines; // under the title: date, unit, blade width
    std::vector<std::string> SummaryLines; // the plan's figures, one per line
    std::string PatternsTitle;             // above the first pattern ("Layouts")
    std::string LeftoverWord;              // "scraps"
    std::string OffcutWord;                // "offcut"
    std::string WasteWord;                 // "waste"
    std::string Measure;                   // the unit after a bar length
};

// Width in pixels that text takes in font, estimated for a fixed-pitch face (an advance of 0.6
// of the character height per character, 0.65 in bold).
int EstimatedTextWidth(std::string_view text, const DrawingFont& font);

// The pages of the printed cutting plan on a printable area of page.widthPx x page.heightPx:
// the title block and the summary on the first page, then one block per pattern (its heading
// line with "× repeats", the bar drawn to one scale for the whole plan, the pieces and the
// leftover listed below). A pattern's block never runs over a page end: it starts a new page
// instead. Every page carries "n / N" at the bottom. font is the body text font (height in the
// page's pixels); headings are bold, the title larger. Always at least one page.
Drawing CuttingPlanPages(const CuttingPlan& plan, const CuttingPlanTexts& texts, const PrintablePage& page,
                         const DrawingFont& font);

// The drawing of one bar at (x, y), width pixels for the plan's longest bar, height pixels high:
// coloured pieces with label and length where they fit, black saw cuts, the offcut white with its
// label, waste and trims hatched, an outline around the bar. Shared by the printed plan and the
// on-screen view.
// offcutWord heads the offcut's label where both fit.
std::vector<DrawCommand> BarCommands(const PatternDiagram& pattern, int32_t longestBar, int x, int y,
                                     int width, int height, const DrawingFont& font,
                                     const std::string& offcutWord);

} // namespace barvell::printing
