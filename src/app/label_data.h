#pragma once

#include "captions/caption_table.h"
#include "data/outcome.h"
#include "data/table_grid.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace barvell::app {

// The rows the "Print Label" buttons give the label dialog: eight titled columns (label,
// material type, length, note, layout, date, time, print title), one row per physical item.
struct LabelData
{
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
};

// The present time, asked once per row (tests pass a fixed clock).
using LabelClock = std::function<std::time_t()>;

// The eight column titles: the texts of "Part Label Caption", "Material Type Caption",
// "Part Length Caption", "Comment Caption", "Layout Caption", "Date Caption", "Time Caption" and
// "Print Title Caption" (the stock labels use the piece captions too).
std::vector<std::string> LabelColumnTitles(const captions::CaptionTable& texts);

// The labels of the stocks table: the table read as an optimisation job reads it (ReadSheetsGrid,
// normal mode, with its rewrites of empty cells), then for every item in list order as many equal
// rows as its quantity: label, material type, the Length cell's text + " X " + "1", note, "",
// date (short format of the locale), time (hours, minutes and seconds) and printTitle. A table the
// job would refuse gives the job's outcome and no rows.
data::Outcome StockLabelData(data::TableGrid& grid, const captions::CaptionTable& texts,
                             const std::string& printTitle, LabelData& out, const LabelClock& clock = {});

// The labels of the pieces table, as StockLabelData with ReadPartsGrid: one row per piece up to
// its maximum quantity.
data::Outcome PieceLabelData(data::TableGrid& grid, const captions::CaptionTable& texts,
                             const std::string& printTitle, LabelData& out, const LabelClock& clock = {});

} // namespace barvell::app
