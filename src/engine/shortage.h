#pragma once

#include "engine/panels.h"
#include "engine/schemes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barvell::engine {

// Bars a plan needs beyond the stock on hand: they must be bought. Lengths and prices are scaled.
struct Purchase
{
    std::string Label;
    std::string MaterialType;
    std::string LengthText; // the length as typed
    int32_t Length = 0;     // as the engine holds it (after edge trim)
    int32_t Price = 0;      // of one bar
    int64_t Bars = 0;

    bool operator==(const Purchase&) const = default;
};

// Pieces of a wanted quantity that a plan cannot cut: no bar on hand is left for them and no bar
// that holds them can be bought.
struct UncutPiece
{
    std::string Label;
    std::string MaterialType;
    std::string LengthText;
    int64_t Missing = 0; // pieces not cut
    int64_t Wanted = 0;

    bool operator==(const UncutPiece&) const = default;
};

// A stock row of offcuts: bars left over from earlier cutting (Update All enters them as
// prefix + length + "_1"), which cannot be bought. The row's label begins with the offcut prefix;
// with an empty prefix, the label is an offcut label: a length, "_" and the unit width ("1994_1").
bool IsOffcutRow(std::string_view label, std::string_view offcutPrefix);

// The material type's standard bar, from which bars beyond the stock are bought: among the rows
// that are not offcut rows, the best (lowest) priority, then the longest, then the first. -1 when
// every row is an offcut row.
int StandardBar(const TPanels& stocks, std::string_view offcutPrefix);

// What SettleShortage did.
struct ShortageSettlement
{
    bool Changed = false;
    // Per stock row: the bars the plan used before and after the settlement.
    std::vector<int64_t> UsedBefore;
    std::vector<int64_t> UsedAfter;
    // Per stock row: the bars used beyond its quantity (only the standard bar has any).
    std::vector<int64_t> Bought;
    // Per piece type (aligned with the pieces): wanted pieces the plan no longer cuts.
    std::vector<int64_t> Uncut;
};

// The exact step after planning one material type: a plan that uses more bars of a stock row than
// it holds (the search opens the stock up when it runs short) is brought onto the stock on hand
// and the bars that can be bought. Nothing changes when no row is overdrawn.
//
// 1. Bars of overdrawn rows move onto rows with bars left that hold their pattern (its pieces with
//    their blade widths), the shortest such row first; longer patterns are placed first.
// 2. What rows other than the standard bar still overdraw moves onto the standard bar where the
//    pattern fits it; the pieces of the remaining bars are cut again, longest first, from bars
//    left on hand (shortest first) and then from bought standard bars. Only the wanted quantities
//    are cut again; pieces that no such bar holds are left uncut.
// 3. Step 1 again for the standard bar, then patterns of equal bar and counts are joined.
//
// Afterwards no row but the standard bar is used beyond its quantity, and no row is used beyond it
// while another row has bars left that hold one of its patterns.
//
// plan: the patterns (lengths with one blade width, p_number = bars); stocks: the rows as given
// (p_number = quantity, lengths without blade width); pieces / wanted: the piece records (as given)
// with their maximum / wanted quantities.
ShortageSettlement SettleShortage(TSchemes& plan, const TPanels& stocks, const TPanels& pieces,
                                  const TPanels& wanted, int32_t bladeWidth, std::string_view offcutPrefix);

} // namespace barvell::engine
