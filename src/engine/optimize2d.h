#pragma once

#include "engine/panels.h"
#include "engine/pattern_pool.h"
#include "engine/schemes.h"
#include "engine/seeds.h"
#include "engine/settings.h"

#include <string>
#include <vector>

namespace barvell::engine {

// The engine: filled with the stocks and pieces of one material type, Run() leaves the cutting
// patterns with their bar counts in best_result.
//
// Contract: RemoveAll(); AddSheet() for every stock bar (scaled lengths and prices, quantity on
// hand, or the range m_cx..m_max_cx in best-dimension mode); AddPart() for every piece with a
// maximum quantity of at least 1; Run(). Lengths must not contain the blade allowance. After a
// successful Run: best_result holds the patterns sorted by utilisation; each carries the stock's
// label, index, price and texts, lengths with one blade width (use real_cx), p_number = bars;
// parts, MinParts and sheets hold the given records (pieces longest first), m_rest_sheets the
// stock left per stock index (negative when more bars were needed than on hand).
class TOptimize2d
{
  public:
    explicit TOptimize2d(EngineSettings& settings) : m_settings(&settings) {}

    TSeeds all_seeds;
    TPatternPool all_schemes;
    TSchemes best_result;
    TPanels MinParts;
    TPanels parts;
    TPanels sheets;
    TPanels m_rest_sheets;

    // What the last search did, for diagnostics and tests.
    struct SearchStats
    {
        int iterations = 0;             // iterations begun
        int lastWeightType = -1;        // weighting of the last regeneration of the weights
        int constructions = 0;          // constructions finished (complete or not)
        int largestRegeneratedPool = 0; // patterns in the largest pool regenerated for remaining pieces
        int64_t repeatedBars = 0;       // bars placed by runs of equal placements taken at once
        int64_t boundSkips = 0;         // candidates passed over because their score was bound to lose
        bool failureProved = false;     // ended before the first construction: none could be complete
    } m_searchStats;

    EngineSettings& Settings() const { return *m_settings; }
    void SetSettings(EngineSettings& settings) { m_settings = &settings; }

    // Error text, empty on success.
    std::string AddSheet(const std::string& m_label, const std::string& m_disp_X, const std::string& m_disp_Y,
                         const std::string& m_disp_comment, const std::string& m_disp_heatnumber,
                         int32_t m_cx, int32_t m_max_cx, int32_t m_cy, int32_t m_number, int32_t m_priority,
                         int32_t m_cost, PANEL_OWNER m_owner);
    std::string AddPart(const std::string& m_label, const std::string& m_disp_X, const std::string& m_disp_Y,
                        const std::string& m_disp_comment, int32_t m_cx, int32_t m_cy, bool b_rotate,
                        int32_t m_number, int32_t m_min_number, PANEL_SHAPE m_shape,
                        const TPartEdge* pPartEdge);
    // A piece for AddParts: the arguments of AddPart.
    struct PieceToAdd
    {
        std::string label;
        std::string dispX;
        std::string comment;
        int32_t cx = 0;
        int32_t cy = 0;
        int32_t number = 0;
        int32_t minNumber = 0;
        PANEL_SHAPE shape = shRect;
        const TPartEdge* edge = nullptr;
    };
    // Adds the pieces in order, exactly as one AddPart call per piece would (same checks, same
    // order of parts and MinParts), in O(n log n) instead of AddPart's linear label check and
    // insertion per piece. Stops at the first refusal and returns it, the pieces before it added;
    // refused then receives that piece's index. Empty on success.
    std::string AddParts(const std::vector<PieceToAdd>& pieces, size_t* refused = nullptr);
    // Runs the whole optimisation; returns the error text, empty on success.
    std::string Run();
    void RemoveAll();

    // The combination search over parts, MinParts, sheets and all_schemes; writes best_result and
    // m_rest_sheets. Returns the error text, empty on success.
    std::string GenBestResultClosest(int m_Optimize_way);
    // Overwrites the counts of pPanels with search weights; returns the mean area of MinParts.
    double GenPowerValue(TPanels& pPanels, int m_GenType);
    // Negative when the second solution is better than the first.
    int CompareResult(const TSchemes& pSchemes1, const TSchemes& pSchemes2) const;

    // Steps of Run, public for tests.
    std::string GenAllPartsId();
    void GenAllRealXY();
    std::string NormalAvailable() const;
    std::string GenAllSeeds();
    std::string GenAllSchemes();

  private:
    void SortPartsByArea();
    // AddPart's checks of one piece without the label check; the refusal text, empty when valid.
    std::string RefusePiece(const std::string& m_label, int32_t m_cx, int32_t m_cy, int32_t m_number) const;
    // The record AddPart stores for a piece (with the maximum quantity).
    static T2DStock PieceRecord(const PieceToAdd& piece);

    EngineSettings* m_settings;
};

} // namespace barvell::engine
