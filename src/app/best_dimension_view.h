#pragma once

#include "data/table_grid.h"
#include "data/text_source.h"

#include <string>
#include <string_view>

namespace barvell::app {

// What the best-dimension switch shows on the stocks tab (SwitchBestDimension).
struct BestDimensionView
{
    bool bestDimension = false;
    std::string qtyTitle;      // header of stocks column 3
    std::string costTitle;     // header of stocks column 4
    bool totalsVisible = true; // the three stock total boxes and their labels
    // The stocks tab's Append, Delete Empty, Import, Export and Print Label buttons.
    bool appendEnabled = true;
    bool deleteEmptyEnabled = true;
    bool importEnabled = true;
    bool exportEnabled = true;
    bool printLabelEnabled = true;
};
BestDimensionView SwitchBestDimension(bool bestDimension, const data::TextSource& texts,
                                      std::string_view measureText);
// Applies the view's titles to the stocks grid's header row and its mode to the grid.
void ApplyBestDimension(data::TableGrid& sheets, const BestDimensionView& view);

} // namespace barvell::app
