#pragma once
// Generated cutting instances for tests and benchmarks: a small deterministic generator of its
// own, so that instances do not depend on the standard library's distributions.

#include "engine/cutting.h"
#include "engine/optimize2d.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace barvell::testing {

struct StockRow
{
    std::string label;
    int32_t length; // scaled
    int32_t qty;
    int32_t cost; // scaled
    int32_t priority;
};

struct PieceRow
{
    std::string label;
    int32_t length; // scaled
    int32_t qty;    // wanted (minimum)
    int32_t maxQty;
};

struct Instance
{
    std::vector<StockRow> stocks;
    std::vector<PieceRow> pieces;
};

class SplitMix
{
  public:
    explicit SplitMix(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int32_t Range(int32_t lo, int32_t hi)
    {
        return lo + static_cast<int32_t>(Next() % uint64_t(hi - lo + 1));
    }

  private:
    uint64_t m_state;
};

// `types` piece types with about `pieces` pieces in all over `stockLengths` bar lengths (whole
// millimetres at three decimals), lengths from `shortestMm` to `longestMm`.
inline Instance Generate(uint64_t seed, int types, int pieces, int stockLengths, bool withMaxSurplus = true,
                         int32_t shortestMm = 150, int32_t longestMm = 2400, int stockMarginPercent = 130)
{
    SplitMix rng(seed);
    Instance in;
    const int32_t bars[] = {6000, 6500, 12000, 5800, 7200, 3000};
    int totalPieces = 0;
    for (int i = 0; i < types; ++i) {
        int32_t mm = rng.Range(shortestMm, longestMm);
        int qty = std::max(1, pieces / types + rng.Range(-pieces / types / 2, pieces / types / 2));
        totalPieces += qty;
        int maxQty = qty + (withMaxSurplus && rng.Range(0, 3) == 0 ? rng.Range(1, 3) : 0);
        in.pieces.push_back({"P" + std::to_string(i + 1), mm * 1000, qty, maxQty});
    }
    int64_t needed = 0;
    for (const auto& p : in.pieces)
        needed += int64_t{p.length} * p.qty;
    for (int s = 0; s < stockLengths; ++s) {
        int32_t len = bars[s % 6] * 1000;
        // Enough bars for the demand with a margin for kerf and waste.
        int32_t qty = static_cast<int32_t>(needed * stockMarginPercent / 100 / len / stockLengths + 2 +
                                           rng.Range(0, 3));
        in.stocks.push_back({"S" + std::to_string(len / 1000), len, qty, len / 1000 * 3, rng.Range(0, 1)});
    }
    (void)totalPieces;
    return in;
}

// Fills `engine` (after RemoveAll) with the instance; returns the first refusal, empty if none.
inline std::string Load(engine::TOptimize2d& engine, const Instance& in)
{
    engine.RemoveAll();
    for (const auto& s : in.stocks) {
        std::string e = engine.AddSheet(s.label, std::to_string(s.length / 1000), "1", "", "", s.length, 0,
                                        1000, s.qty, s.priority, s.cost, engine::owSheet);
        if (!e.empty())
            return e;
    }
    for (const auto& p : in.pieces) {
        std::string e = engine.AddPart(p.label, std::to_string(p.length / 1000), "1", "", p.length, 1000,
                                       false, p.maxQty, p.qty, engine::shRect, nullptr);
        if (!e.empty())
            return e;
    }
    return {};
}

// The result as text: one line per pattern with its stock, bars and the pieces it holds.
inline std::string Describe(const engine::TOptimize2d& engine)
{
    std::ostringstream out;
    const int32_t blade = engine.Settings().BladeWidth;
    for (const auto& p : engine.best_result.schemes) {
        out << p.p_lab << " x" << p.p_number << " len=" << p.real_cx(blade) << " :";
        for (const auto& e : p.counts)
            out << ' ' << p.Piece(e.index).p_lab << '*' << e.count;
        out << " left=" << p.GetLeft(blade) << '\n';
    }
    out << "rest:";
    for (const auto& s : engine.m_rest_sheets)
        out << ' ' << s.p_lab << '=' << s.p_number;
    out << '\n';
    return out.str();
}

// A whole job's outcome as text: refusal, messages, patterns with their pieces, stock left, bars to
// buy, pieces left uncut and the random state after it.
inline std::string DescribeOutcome(const engine::CuttingOutcome& outcome)
{
    std::ostringstream out;
    out << "refusal: " << outcome.Refusal << '\n';
    const engine::CuttingResult& r = outcome.Result;
    for (const std::string& m : r.Messages)
        out << "message: " << m << '\n';
    for (const engine::TPacket& p : r.Patterns.schemes) {
        out << p.MatType << ' ' << p.p_lab << " x" << p.p_number << " :";
        for (const engine::CountEntry& e : p.counts)
            out << ' ' << p.Piece(e.index).p_lab << '*' << e.count;
        out << '\n';
    }
    out << "left:";
    for (const engine::T2DStock& s : r.StockLeft)
        out << ' ' << s.p_lab << '=' << s.p_number;
    out << "\nbuy:";
    for (const engine::Purchase& p : r.Purchases)
        out << ' ' << p.Label << '=' << p.Bars;
    out << "\nuncut:";
    for (const engine::UncutPiece& u : r.Uncut)
        out << ' ' << u.Label << '=' << u.Missing;
    out << "\nstate: " << r.Settings.EngineRandomState << '\n';
    return out.str();
}

// Checks what every result must satisfy: every pattern has bars and fits its bar (lengths as the
// engine holds them, with one blade width each), and every piece is cut at least its wanted and at
// most its maximum quantity. Returns the first violation, empty when there is none.
inline std::string Violation(const engine::TSchemes& result, const Instance& in)
{
    std::map<std::string, int64_t> cut;
    for (const auto& p : result.schemes) {
        if (p.p_number <= 0)
            return "pattern with no bars on " + p.p_lab;
        int64_t used = 0;
        for (const auto& e : p.counts) {
            used += int64_t{e.count} * p.Piece(e.index).p_cx;
            cut[p.Piece(e.index).p_lab] += int64_t{e.count} * p.p_number;
        }
        if (used > p.p_cx)
            return "pattern longer than its bar " + p.p_lab;
    }
    for (const auto& piece : in.pieces) {
        int64_t n = cut[piece.label];
        if (n > piece.maxQty)
            return piece.label + " cut " + std::to_string(n) + " times, maximum " +
                   std::to_string(piece.maxQty);
        if (n < piece.qty)
            return piece.label + " cut " + std::to_string(n) + " times, wanted " + std::to_string(piece.qty);
    }
    return {};
}

} // namespace barvell::testing
