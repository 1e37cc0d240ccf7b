/*
 * Builds the rows of the label dialog from the stocks or pieces table. Each table is first read by
 * the same reader an optimisation job uses, so a table the job refuses gives no labels. Every read
 * item then yields as many identical rows as its p_number, each stamped with the date and time
 * from the given clock or the system time.
 */
#include "app/label_data.h"

#include "app/job_inputs.h"
#include "engine/panels.h"

namespace barvell::app {

namespace {

// Formats the local time with strftime into a 128-byte buffer.
std::string Formatted(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[128] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The clock is asked again for every row, so rows of one item can carry different times. An item
// with p_number 0 or below adds no rows, and the layout column is always "".
void AddRows(const engine::TPanels& items, const std::string& printTitle, const LabelClock& clock,
             LabelData& out)
{
    for (int i = 0; i < items.Count(); ++i) {
        const engine::T2DStock& item = items[i];
        for (int32_t n = 0; n < item.p_number; ++n) {
            const std::time_t now = clock ? clock() : std::time(nullptr);
            out.rows.push_back({item.p_lab, item.MatType, item.disp_XSize + " X " + "1", item.disp_Comment,
                                "", Formatted(now, "%x"), Formatted(now, "%X"), printTitle});
        }
    }
}

} // namespace

std::vector<std::string> LabelColumnTitles(const captions::CaptionTable& texts)
{
    std::vector<std::string> titles;
    for (const char* key :
         {"Part Label Caption", "Material Type Caption", "Part Length Caption", "Comment Caption",
          "Layout Caption", "Date Caption", "Time Caption", "Print Title Caption"})
        titles.push_back(texts.Text(key));
    return titles;
}

data::Outcome StockLabelData(data::TableGrid& grid, const captions::CaptionTable& texts,
                             const std::string& printTitle, LabelData& out, const LabelClock& clock)
{
    // Reset first, so a refused table leaves out with no titles and no rows.
    out = {};
    engine::TPanels items;
    // Normal mode, so Qty is read as a count of bars.
    data::Outcome read = ReadSheetsGrid(grid, false, texts, items);
    if (!read.Ok())
        return read;
    out.titles = LabelColumnTitles(texts);
    AddRows(items, printTitle, clock, out);
    return {};
}

data::Outcome PieceLabelData(data::TableGrid& grid, const captions::CaptionTable& texts,
                             const std::string& printTitle, LabelData& out, const LabelClock& clock)
{
    out = {};
    engine::TPanels items;
    engine::TPanels wanted;
    // The wanted quantities are read but not used: rows follow the maximum quantities in items.
    data::Outcome read = ReadPartsGrid(grid, texts, items, wanted);
    if (!read.Ok())
        return read;
    out.titles = LabelColumnTitles(texts);
    AddRows(items, printTitle, clock, out);
    return {};
}

} // namespace barvell::app
