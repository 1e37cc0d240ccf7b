#pragma once

#include "app/workspace.h"
#include "printing/cutting_diagram.h"
#include "printing/cutting_plan_pages.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace barvell::app {

// How the last result is drawn: the last job's blade width, best-dimension mode and edge trim;
// the shortest reusable offcut and the offcut prefix as "Update All" would read them now (a
// minimum-length box that does not read as a length counts as the job's own value).
printing::DiagramSettings DiagramSettingsOf(const Workspace& ws);

// The diagrams of the last result, numbered and ordered as the report lists the patterns. Empty
// without a result.
printing::CuttingPlan CuttingPlanOf(const Workspace& ws);

// The words and lines of the printed plan: the project title (or "Cutting plan"), the date of
// now, unit and blade width; the summary in the report's own wording and figures (bars per
// stock, bars used, utilisation, total price), then waste, saw kerf and offcuts kept.
printing::CuttingPlanTexts CuttingPlanTextsOf(const Workspace& ws, const printing::CuttingPlan& plan,
                                              std::time_t now);

// The font of the printed plan on a page of 600 dots per inch: the printer font's face, bold and
// italic, its size (a height in printer pixels) kept within what a page of diagrams can take
// (about 5 to 13 points); no underline or strike-out, which would run through every label.
printing::DrawingFont CuttingPlanFont(const Workspace& ws);
inline constexpr int CuttingPlanDpi = 600;

// The pages of the cutting plan of the last result on a printable area (the PDF file's and the
// printer's alike): the diagrams, the texts of now and the plan's font at the same size whatever
// the device's resolution. No page without a result.
printing::Drawing CuttingPlanDrawing(const Workspace& ws, const printing::PrintablePage& page,
                                     std::time_t now);

// Writes the cutting plan of the last result as a PDF file (the page size of the locale, 600 dots
// per inch, 12 mm margins, the printer font for the text), in full or not at all. Returns "" on
// success, else the message to show. The fonts need a QGuiApplication (printing::WritePdf);
// without a result nothing is written and a message says why.
std::string WriteCuttingPlan(const Workspace& ws, const std::filesystem::path& file);

} // namespace barvell::app
