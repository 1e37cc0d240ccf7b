/*
 * Turns the current caption table into the texts the window, the two tables and the report need.
 * RefreshCaption builds the stock column titles twice (normal and best-dimension mode) and the
 * piece titles. It then makes one ControlText per rule in RefreshRules, copies the best-dimension
 * text into its own entry, and collects the report words. ShortHint and LongHint split a stored
 * hint at its first bar.
 */
#include "captions/caption_refresh.h"

#include "data/tables.h"

namespace barvell::captions {

namespace {

// One control fed at refresh time. The same key may feed several controls; for example, "Export
// Caption" feeds three buttons.
struct TwinRule
{
    std::string_view control;
    std::string_view key;
    // Set only for keys of kind CaptionAndHint. On a key that stores no hint, Hint would return an
    // empty text, and the control would receive an empty hint instead of none.
    bool withHint;
};

// In refresh order: piece-tab twins first, then the controls that show a free text.
constexpr TwinRule RefreshRules[] = {
    {"LabelTotalArea_Parts", "Total Length Caption", true},
    {"LabelQty_Parts", "Total Qty Caption", true},
    {"PartsOpen", "Load File Button", true},
    {"PartsSave", "Save File Button", true},
    {"PartsSaveas", "Save As Button", true},
    {"PartsDelete", "Delete Button", true},
    {"PartsDeleteAll", "Delete All Button", true},
    {"ButtonImportSheets", "Import Caption", false},
    {"ButtonImportParts", "Import Caption", false},
    {"ButtonSheetsExportExcel", "Export Caption", false},
    {"ButtonPartsExportExcel", "Export Caption", false},
    {"ButtonExportReport", "Export Caption", false},
    {"ButtonAppendPartsFromFile", "Append Data File Button", true},
    {"ButtonPrintSheetLabel", "sPrintLabel", false},
    {"ButtonPrintPartLabel", "sPrintLabel", false},
    {"ButtonSheetsDeleteEmpty", "sButtonDeleteEmpty", false},
    {"ButtonPartsDeleteEmpty", "sButtonDeleteEmpty", false},
    {"LabeledEditOffcutsPrefix", "Offcuts Prefix Caption", false},
    {"LabelOptimizeSpeedTrackbar", "Fastest to Max Utilization Speed Bar Caption", false},
    {"CheckBoxBestDimension", "CAP_FIND_BEST_DIMENSION", false},
    {"ButtonUndoPieceRecord", "Undo Button", false},
};

// The titles of the one builder (data/tables.h) as the refresh keeps them, one per column.
template <size_t Count> std::array<std::string, Count> TitleArray(std::vector<std::string> titles)
{
    // Columns the builder does not fill stay empty strings, and surplus titles are dropped. With
    // Count 5 and three titles, columns 3 and 4 are "".
    std::array<std::string, Count> array;
    // titles is taken by value, so each string can be moved into the array without copying.
    for (size_t col = 0; col < Count && col < titles.size(); ++col)
        array[col] = std::move(titles[col]);
    return array;
}

} // namespace

// One lookup per field. A key that is unknown, or whose kind stores no caption, yields an empty
// word. profiles and offcuts keep their fixed initial values.
ReportWords MakeReportWords(const CaptionTable& table)
{
    ReportWords words;
    words.stocks = table.Caption("Tab Stocks");
    words.pieces = table.Caption("Tab Pieces");
    words.patterns = table.Caption("Layout Caption");
    words.name = table.Caption("Stock Label Caption");
    words.materialType = table.Caption("Material Type Caption");
    words.length = table.Caption("Stock Length Caption");
    words.price = table.Caption("Stock Cost Caption");
    words.quantity = table.Caption("Stock Qty Caption");
    words.totalQuantity = table.Caption("Total Qty Caption");
    words.utilisation = table.Caption("Stock Utilization Caption");
    words.bladeWidth = table.Caption("Blade Width Caption");
    words.costOptimisation = table.Caption("Cost Optimize Caption");
    words.measure = table.Caption("Measure Caption");
    words.used = table.Caption("Stock USED Caption");
    words.surplus = table.Caption("Stock REST Caption");
    words.priority = table.Caption("Stock Priority");
    words.note = table.Caption("Comment Caption");
    words.pieceName = table.Caption("Part Label Caption");
    words.pieceLength = table.Caption("Part Length Caption");
    words.pieceQuantity = table.Caption("Part Qty Caption");
    words.maximumQuantity = table.Caption("Max Pieces Qty");
    words.usedQuantity = table.Caption("Used Pieces Qty");
    words.yes = table.Caption("TRUE Caption");
    words.no = table.Caption("FALSE Caption");
    words.totalPrice = table.Caption("Total Cost");
    words.leftover = table.Caption("Left Caption");
    words.lowerBound = table.Caption("Lower Bound Caption");
    words.gap = table.Caption("Gap Caption");
    words.optimal = table.Caption("Optimal Caption");
    words.bars = table.Caption("Bars Caption");
    words.stocksShort = table.Caption("Stocks Short Caption");
    return words;
}

CaptionRefresh RefreshCaption(CaptionTable& table, std::string_view measureText)
{
    CaptionRefresh refresh;
    // The same builder runs with the best-dimension flag off and then on, giving the two title
    // sets the window switches between.
    refresh.stockTitles = TitleArray<StockColumnCount>(data::StockColumnTitles(table, false, measureText));
    refresh.stockTitlesBestDimension =
        TitleArray<StockColumnCount>(data::StockColumnTitles(table, true, measureText));
    refresh.pieceTitles = TitleArray<PieceColumnCount>(data::PieceColumnTitles(table));
    for (const TwinRule& rule : RefreshRules) {
        // hint starts empty (nullopt) and is filled only for rules with withHint set.
        ControlText text{rule.control, rule.key, table.Caption(rule.key), std::nullopt};
        if (rule.withHint) {
            text.hint = table.Hint(rule.key);
        }
        refresh.controls.push_back(std::move(text));
    }
    // This is the one step that changes the table, which is why the table is taken by non-const
    // reference. Only the caption of "Finding Best Dimension" changes; its hint is left alone.
    table.SetCaption("Finding Best Dimension", table.Caption("CAP_FIND_BEST_DIMENSION"));
    // The words are copied strings, so later edits to the table do not reach them until the next
    // refresh.
    refresh.words = MakeReportWords(table);
    return refresh;
}

std::string_view ShortHint(std::string_view hint)
{
    // "Cut|Cuts the selection and puts it on the Clipboard" gives "Cut". "Help" has no bar and is
    // returned whole. The result views into hint, so the caller's string must outlive it.
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(0, bar);
}

std::string_view LongHint(std::string_view hint)
{
    // Only the first bar splits: "a|b|c" gives "b|c" here and "a" from ShortHint.
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

} // namespace barvell::captions
