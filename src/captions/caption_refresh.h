#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "captions/caption_table.h"
#include "data/table_grid.h"

namespace barvell::captions {

// The words the cutting report (and other readers) take from the caption table, copied at every
// refresh. profiles and offcuts are fixed words no entry changes.
struct ReportWords
{
    std::string stocks;           // "Tab Stocks"
    std::string pieces;           // "Tab Pieces"
    std::string patterns;         // "Layout Caption"
    std::string name;             // "Stock Label Caption"
    std::string materialType;     // "Material Type Caption"
    std::string length;           // "Stock Length Caption"
    std::string price;            // "Stock Cost Caption"
    std::string quantity;         // "Stock Qty Caption"
    std::string totalQuantity;    // "Total Qty Caption"
    std::string utilisation;      // "Stock Utilization Caption"
    std::string bladeWidth;       // "Blade Width Caption"
    std::string costOptimisation; // "Cost Optimize Caption"
    std::string measure;          // "Measure Caption"
    std::string used;             // "Stock USED Caption"
    std::string surplus;          // "Stock REST Caption"
    std::string priority;         // "Stock Priority"
    std::string note;             // "Comment Caption"
    std::string pieceName;        // "Part Label Caption"
    std::string pieceLength;      // "Part Length Caption"
    std::string pieceQuantity;    // "Part Qty Caption"
    std::string maximumQuantity;  // "Max Pieces Qty"
    std::string usedQuantity;     // "Used Pieces Qty"
    std::string yes;              // "TRUE Caption"
    std::string no;               // "FALSE Caption"
    std::string totalPrice;       // "Total Cost"
    std::string leftover;         // "Left Caption"
    std::string lowerBound;       // "Lower Bound Caption"
    std::string gap;              // "Gap Caption"
    std::string optimal;          // "Optimal Caption"
    std::string bars;             // "Bars Caption"
    std::string stocksShort;      // "Stocks Short Caption"
    std::string profiles = "Profiles";
    std::string offcuts = "Offcuts";

    bool operator==(const ReportWords&) const = default;
};

// Texts one control of the main window takes at a refresh besides the control its entry names:
// the piece-tab twins of stock-tab controls and the controls that show a free text. key is the
// entry the texts come from; hint is set only where the control takes a hint too.
struct ControlText
{
    std::string_view control;
    std::string_view key;
    std::string caption;
    std::optional<std::string> hint;

    bool operator==(const ControlText&) const = default;
};

// Column counts of the two tables; titles are indexed by data::StockColumn / data::PieceColumn.
inline constexpr std::size_t StockColumnCount = data::StockColumn::Count;
inline constexpr std::size_t PieceColumnCount = data::PieceColumn::Count;

// Everything a refresh brings up to date, as data for the window, the tables and the report.
struct CaptionRefresh
{
    std::array<std::string, StockColumnCount> stockTitles;              // normal mode
    std::array<std::string, StockColumnCount> stockTitlesBestDimension; // best-dimension mode
    std::array<std::string, PieceColumnCount> pieceTitles;
    std::vector<ControlText> controls;
    ReportWords words;
};

ReportWords MakeReportWords(const CaptionTable& table);

// Brings every dependent text up to date with the table. The best-dimension check box shows the
// text of "CAP_FIND_BEST_DIMENSION", so the caption of "Finding Best Dimension" (the text that box
// holds) takes that text too; its hint stays. measureText is the unit-of-measure text of the
// settings, used by the best-dimension cost title.
CaptionRefresh RefreshCaption(CaptionTable& table, std::string_view measureText);

// Splits a hint of the form "Short|Long" at its first bar: the tooltip part and the long part.
// A hint without a bar is both.
std::string_view ShortHint(std::string_view hint);
std::string_view LongHint(std::string_view hint);

} // namespace barvell::captions
