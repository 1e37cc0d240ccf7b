#pragma once

#include "app/workspace.h"
#include "captions/caption_table.h"
#include "data/outcome.h"
#include "data/table_grid.h"
#include "engine/panels.h"

#include <string>
#include <string_view>

namespace barvell::app {

// The Settings values a job reads, as they stand in their boxes (texts as typed).
struct OptionTexts
{
    bool CostOptimize = true;
    bool BundleOptimize = false;
    int SpeedLevel = 0;
    bool BestDimension = false;
    std::string MinOffcutSize = "0";   // hidden EditMinOffcutSize
    std::string BladeWidth = "0";      // EditBladeWidth
    std::string EdgeTrimWidth = "0";   // hidden EditHeightEdige
    std::string EdgeTrimLength = "0";  // hidden EditWidthEdge
    std::string MinOffcutLength = "0"; // EditMinOffcutLength1
    std::string MinOffcutWidth = "0";  // hidden EditMinOffcutLength2
    std::string MeasureText = "inch";  // EditMeasure
    std::string PlanMethod = "standard";
    int PlanTimeLimit = 10;
};

// The Settings values of the workspace as the job reads them.
OptionTexts OptionTextsOf(const Workspace& ws);

// Reads and checks the settings of a job into out (scaled values and texts as typed). Numeric
// settings go through data::ReadSettingLength (the whole text one number, fractions allowed); a
// text that does not convert or a negative value stops the reading. On failure the outcome's message is
// "[" + the conversion error (empty for a negative value) + "]" + the field's message, its tab
// Settings and its field the name of the box; values read before the failing one are kept in out.
data::Outcome ReadOption(const OptionTexts& in, const captions::CaptionTable& texts, JobSettings& out);

// Reads the used rows of the stocks table into StockItems (emptied first), checking every cell;
// in best-dimension mode the Qty column is the longest bar length. An empty Cost or Priority cell
// is set to "0" in the grid on the way (and keeps it when a later row fails). On failure the
// outcome's message is the column's message + "[" + the conversion error (empty when out of
// range) + "]", its tab Stocks and its cell the failing one; an empty list fails with
// "MSG_STOCK_DATA_IS_EMPTY" at row 1, column 0.
// Lengths of 10,000 units or more are refused in best-dimension mode: the search that proposes
// bar lengths has no room beyond.
data::Outcome ReadSheetsGrid(data::TableGrid& grid, bool bestDimension, const captions::CaptionTable& texts,
                             engine::TPanels& StockItems);

// Why one cell of a table does not read as its column's value, as the readers above would refuse
// it ("'6m' is not a valid floating point value", "'-3' is below 0"); "" when it reads, when it
// is empty (not typed yet, or filled by the readers) and for the text columns. Checks the cell on
// its own: a best-dimension maximum length is compared with its row's length when that reads.
std::string CellReadProblem(const data::TableGrid& grid, int col, int row, bool bestDimension);

// Reads the used rows of the pieces table into PieceItems (number = maximum quantity) and
// PieceQtyItems (number = wanted quantity), both emptied first. An empty MaxQty cell is filled
// with the Qty text, an empty Qty cell with the MaxQty text, and a MaxQty below Qty is
// overwritten with the Qty text; these rewrites stay in the grid. Failures as ReadSheetsGrid,
// with the Pieces tab and "MSG_PIECE_DATA_IS_EMPTY".
data::Outcome ReadPartsGrid(data::TableGrid& grid, const captions::CaptionTable& texts,
                            engine::TPanels& PieceItems, engine::TPanels& PieceQtyItems);

} // namespace barvell::app
