/*
 * Turns the best-dimension switch into what the stocks tab shows. SwitchBestDimension works out
 * the quantity and cost column titles and which controls stay usable. ApplyBestDimension then
 * writes those titles into the grid's header row and hands the mode to the grid, reading nothing
 * but the view.
 */
#include "app/best_dimension_view.h"

#include "data/tables.h"

#include <vector>

namespace barvell::app {

BestDimensionView SwitchBestDimension(bool bestDimension, const data::TextSource& texts,
                                      std::string_view measureText)
{
    BestDimensionView view;
    view.bestDimension = bestDimension;
    const std::vector<std::string> titles = data::StockColumnTitles(texts, bestDimension, measureText);
    view.qtyTitle = titles[data::StockColumn::Qty];
    view.costTitle = titles[data::StockColumn::Cost];
    // The totals and all five buttons share one flag: they are shown and enabled in normal mode
    // and turned off while best dimension is on.
    const bool enabled = !bestDimension;
    view.totalsVisible = enabled;
    view.appendEnabled = enabled;
    view.deleteEmptyEnabled = enabled;
    view.importEnabled = enabled;
    view.exportEnabled = enabled;
    view.printLabelEnabled = enabled;
    return view;
}

void ApplyBestDimension(data::TableGrid& sheets, const BestDimensionView& view)
{
    sheets.SetCell(data::StockColumn::Qty, 0, view.qtyTitle);
    sheets.SetCell(data::StockColumn::Cost, 0, view.costTitle);
    sheets.SetBestDimension(view.bestDimension);
}

} // namespace barvell::app
