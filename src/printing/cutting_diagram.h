#pragma once

#include "engine/cutting.h"
#include "printing/drawing.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::printing {

// What shapes the drawing of a result besides the result itself. Lengths are scaled (value x 1000).
struct DiagramSettings
{
    int32_t BladeWidth = 0;
    bool BestDimension = false; // the leftover of a proposed bar length is never kept
    int32_t EdgeTrim = 0;       // taken off each end of a bar before the first cut (0: none)
    // The shortest leftover that is kept as an offcut; 0 counts as 1, so a bar without leftover
    // never yields one.
    int32_t MinOffcutLength = 0;
    std::string OffcutPrefix; // as typed, not trimmed
};

// The label "Update All" gives an offcut: prefix + its length + "_" + the width of one unit
// ("R-1994_1").
std::string OffcutLabel(std::string_view prefix, int32_t left);

// One stretch of a bar, from its start.
struct BarSegment
{
    enum class Kind {
        Trim,   // edge trim at either end of the bar
        Piece,  // a piece (Label, LengthText, Colour)
        Kerf,   // the saw cut after a piece
        Offcut, // the kept leftover (Label is the offcut label)
        Waste,  // a leftover shorter than the shortest reusable offcut
    };
    Kind kind = Kind::Piece;
    int64_t Start = 0;  // scaled, from the start of the bar
    int32_t Length = 0; // scaled
    std::string Label;
    std::string LengthText;
    int Colour = 0; // Piece: the index of its label among the plan's piece labels

    bool operator==(const BarSegment&) const = default;
};

// One cutting pattern as it is drawn: a bar of BarLength cut into Segments, which follow one
// another without gap and end exactly at BarLength.
struct PatternDiagram
{
    int Number = 0; // the pattern's 1-based position in the result, as the report numbers it
    std::string StockLabel;
    std::string MaterialType;
    std::string LengthText; // the bar length as the report shows it
    std::string Comment;
    int32_t Repeats = 0;   // bars cut this way
    int32_t BarLength = 0; // scaled, trims included
    std::vector<BarSegment> Segments;
    int32_t Offcut = 0;       // the kept leftover of one bar (scaled, 0: none)
    std::string OffcutLabel;  // the label Update All gives it ("" without offcut)
    std::string LeftoverText; // the leftover after the last cut, as the report writes it
    int32_t Waste = 0;        // the leftover that is not kept
    int32_t Kerf = 0;         // saw kerf of one bar, the trailing cut included

    // The pieces of one bar: label, length text and count, in cutting order.
    struct PieceCount
    {
        std::string Label;
        std::string LengthText;
        int32_t Count = 0;
        int Colour = 0;
        bool operator==(const PieceCount&) const = default;
    };
    std::vector<PieceCount> Pieces;
};

// Bars of one stock that the plan uses.
struct StockUse
{
    std::string Label;
    std::string MaterialType;
    std::string LengthText;
    int64_t Bars = 0;
};

// The figures of a whole plan. Lengths scaled, summed over every bar cut.
struct PlanSummary
{
    std::vector<StockUse> Stocks; // in the order the patterns first use them
    int64_t TotalBars = 0;
    double UtilisationPercent = 0.0; // as the report computes it
    double TotalCost = 0.0;          // scaled, as the report computes it
    int64_t WasteLength = 0;         // leftovers not kept and edge trims
    int64_t KerfLength = 0;
    int64_t OffcutsKept = 0; // number of offcuts
    int64_t OffcutLength = 0;
};

// The drawing data of a result: one diagram per pattern cut at least once, in the result's order.
struct CuttingPlan
{
    std::vector<PatternDiagram> Patterns;
    PlanSummary Summary;
    // Distinct piece labels in order of first appearance; a piece's Colour indexes this list.
    std::vector<std::string> PieceLabels;
    // The longest bar of the plan (scaled): every bar is drawn to this one scale.
    int32_t LongestBar = 0;
};

// The geometry of every pattern of result (patterns in the order they stand; give them in report
// order for numbers that match the report). The pieces of a bar come in the report's order, each
// followed by one saw cut; the cut after the last piece takes what is left up to one blade
// width, so a bar filled exactly has none. What remains after it is the offcut when it reaches
// MinOffcutLength (never in best-dimension mode) and waste otherwise.
CuttingPlan BuildCuttingPlan(const engine::CuttingResult& result, const DiagramSettings& settings);

// The fill colour of piece colour index i: light tints that stay apart for colour-blind eyes,
// differ in grey and keep black text readable; repeats after the last.
DrawingColor PieceColour(int index);
inline constexpr DrawingColor OffcutColour = 0xFFFFFF;
inline constexpr DrawingColor WasteColour = 0x555555;
inline constexpr DrawingColor KerfColour = 0x000000;

} // namespace barvell::printing
