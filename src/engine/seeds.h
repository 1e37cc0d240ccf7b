#pragma once

#include "engine/packet.h"
#include "engine/panels.h"
#include "engine/schemes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace barvell::engine {

// Upper bound (exclusive) of the lengths the best-dimension search can rate.
inline constexpr int32_t LengthHistogramSize = 10'000'000;

// The pattern generator.
class TSeeds
{
  public:
    int32_t p_max_x = 0;
    int32_t p_max_y = 0;
    TPanels parts;
    TPanels sheets;

    int32_t max_x() const { return p_max_x; }
    int32_t max_y() const { return p_max_y; }
    void RemoveAll()
    {
        parts.RemoveAll();
        sheets.RemoveAll();
    }

    // Enumerates the fillings of the bar of `p_frame` (its p_cx with blade allowance) depth first,
    // in decreasing lexicographic order of the counts, with at most `p_parts` pieces of each type,
    // and offers each to `p_schemes` (AddScheme). Stops after (speedLevel + 3) x 256 + 1 offers.
    // `p_frame` supplies the stock fields and piece list of every pattern. Returns the offers made.
    static int FindAllSchemes(const std::vector<int32_t>& p_parts, TPacket& p_frame, TSchemes& p_schemes,
                              int speedLevel);
    // The enumeration of FindAllSchemes over piece lengths `lengths` (with blade allowance) for a bar
    // of `barLength`: calls `keep` with the non-zero counts, ascending by position, of every filling,
    // or with `onlyMaximal` of every filling that no earlier one contains (what FindAllSchemes keeps
    // in a set that holds no pattern of the bar yet). Returns the offers made.
    // The most fillings ForEachFilling offers for one bar.
    static int MaxFillings(int speedLevel) { return (speedLevel + 3) * 256 + 1; }
    static int ForEachFilling(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                              int64_t barLength, bool onlyMaximal, int speedLevel,
                              const std::function<void(const std::vector<CountEntry>&)>& keep);
    // Same with the allowed quantities taken from the counts of a piece list.
    static int FindAllSchemes(const TPanels& p_parts, TPacket& p_frame, TSchemes& p_schemes, bool b_rand,
                              int n_side, int m_nLevel, int speedLevel);

    // Proposes up to ten bar lengths in [m_min_Length, m_max_length] that the demand `p_parts`
    // (lengths with blade allowance, counts = quantities) fills well, best first. Throws
    // std::out_of_range when m_max_length is LengthHistogramSize or more.
    static int FindTheBestPanelDimension(const TPanels& p_parts, int32_t m_min_Length, int32_t m_max_length,
                                         std::array<int32_t, 10>& pntestArray);
};

} // namespace barvell::engine
