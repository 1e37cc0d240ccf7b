// The best combination search of TOptimize2d: a randomised, weighted greedy construction repeated
// for a fixed number of iterations, keeping the best complete solution.

#include "engine/optimize2d.h"
#include "engine/pubfunc.h"
#include "engine/weights.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace barvell::engine {

namespace {

constexpr int PatternCountLimit = 32768;
constexpr int32_t OpenedUpBars = 99999;

// What the scoring loop reads of a pool pattern, laid out flat so that the loop touches no string
// and copies nothing.
struct Candidate
{
    TPacket* packet = nullptr;
    const CountEntry* begin = nullptr;
    const CountEntry* end = nullptr;
    int32_t priority = 0;
    int32_t stock = 0;
    int32_t pieces = 0;
    int32_t count = 0; // uses in the current construction
    double fastUtil = 0;
    double area = 0;
    double price = 0;
    double coverRoot = 1;  // fourth root of the summed maximum quantities of the pattern's pieces
    double utilFactor = 0; // (fastUtil / 100) to the eighth or to the square, as the scoring uses it
};

class Search
{
  public:
    // With `regenerateOpenedUp`, a construction that has opened the stock up and finds nothing in
    // the first pool for the remaining pieces regenerates the pool for them once before it fails.
    Search(TOptimize2d& engine, int way, bool regenerateOpenedUp)
        : m_engine(engine), m_settings(engine.Settings()), m_way(way), m_n(engine.parts.Count()),
          m_regenerateOpenedUp(regenerateOpenedUp)
    {
        m_total.reserve(static_cast<size_t>(m_n));
        m_min.reserve(static_cast<size_t>(m_n));
        for (int i = 0; i < m_n; ++i) {
            m_total.push_back(engine.parts[i].p_number);
            m_min.push_back(engine.MinParts[i].p_number);
        }
        m_totalSum = 0;
        for (int32_t t : m_total)
            m_totalSum += t;
        m_stockCount = engine.sheets.Count();
        m_coverRoots.assign(65536, std::numeric_limits<double>::quiet_NaN());
        m_needFactors.resize(4096);
        for (size_t k = 0; k < m_needFactors.size(); ++k)
            m_needFactors[k] = std::pow(static_cast<double>(k) + 0.1, 0.25);
    }

    std::string Run();

  private:
    void BuildView(TSchemes& pool, std::vector<Candidate>& view);
    // The patterns of every bar still available for the remaining pieces, as candidates that hold
    // the stock index and counts only; returns the number of patterns.
    int Regenerate(const std::vector<int32_t>& remainingBars, std::vector<Candidate>& view);
    // Fourth root of the summed maximum quantities of a pattern's pieces.
    double CoverRoot(int64_t cover);
    double Score(const Candidate& c) const;
    // GenPowerValue on a copy of the piece list with the maximum quantities.
    std::vector<int32_t> Weights(int genType) const
    {
        TPanels records(m_engine.parts);
        m_engine.GenPowerValue(records, genType);
        std::vector<int32_t> weights;
        weights.reserve(static_cast<size_t>(m_n));
        for (const auto& r : records)
            weights.push_back(r.p_number);
        return weights;
    }
    // Every weight of the pattern's pieces grows, or shrinks, with the pattern's count.
    void MinusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const;
    void PlusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const;
    void CollectUsed(std::vector<Candidate>& view, TSchemes& working) const;
    double CostAdjusted(double area, double price, double u) const
    {
        double p = price * 1.0 + 0.0001;
        return (area * area * u + 0.0001) / (p * p) + 1;
    }

    // Fourth root of (need + 0.1), tabulated for the small needs that occur most.
    double NeedFactor(int64_t need)
    {
        if (need < static_cast<int64_t>(m_needFactors.size()))
            return m_needFactors[static_cast<size_t>(need)];
        return std::pow(static_cast<double>(need) + 0.1, 0.25);
    }

    TOptimize2d& m_engine;
    EngineSettings& m_settings;
    std::vector<double> m_needFactors;
    int m_way;
    int m_n;
    bool m_regenerateOpenedUp;
    int m_stockCount = 0;
    int64_t m_totalSum = 0;
    std::vector<int32_t> m_total;
    std::vector<int32_t> m_min;
    std::vector<int32_t> m_remaining;
    std::vector<int32_t> m_weights; // weights in use

    // Regenerated pools.
    std::vector<TPacket> m_frames;    // an empty pattern per stock
    std::vector<int32_t> m_lengths;   // piece lengths with blade allowance
    std::vector<double> m_pieceAreas; // piece areas
    std::vector<double> m_coverRoots; // CoverRoot by cover, NaN until computed
    std::vector<CountEntry> m_regeneratedCounts;
};

double Search::CoverRoot(int64_t cover)
{
    if (cover == 0)
        cover = 1;
    if (cover >= static_cast<int64_t>(m_coverRoots.size()))
        return std::pow(static_cast<double>(cover), 0.25);
    double& root = m_coverRoots[static_cast<size_t>(cover)];
    if (std::isnan(root))
        root = std::pow(static_cast<double>(cover), 0.25);
    return root;
}

void Search::BuildView(TSchemes& pool, std::vector<Candidate>& view)
{
    view.clear();
    view.reserve(pool.schemes.size());
    for (auto& p : pool.schemes) {
        Candidate c;
        c.packet = &p;
        c.begin = p.counts.data();
        c.end = p.counts.data() + p.counts.size();
        c.priority = p.Priority;
        c.stock = p.p_id;
        c.pieces = p.totalnumber();
        c.fastUtil = p.rFastUtil;
        c.area = p.area();
        c.price = p.p_cost;
        int64_t cover = 0;
        for (const auto& e : p.counts)
            cover += m_total[static_cast<size_t>(e.index)];
        c.coverRoot = CoverRoot(cover);
        const double u = c.fastUtil / 100;
        c.utilFactor = m_settings.FewPiecesPerType ? std::pow(u, 8) : u * u;
        view.push_back(c);
    }
}

int Search::Regenerate(const std::vector<int32_t>& remainingBars, std::vector<Candidate>& view)
{
    struct Span
    {
        int32_t stock;
        size_t begin;
        size_t end;
    };
    std::vector<Span> spans;
    m_regeneratedCounts.clear();
    for (int s = 0; s < m_stockCount; ++s) {
        if (remainingBars[static_cast<size_t>(s)] <= 0)
            continue;
        TSeeds::ForEachFilling(m_lengths, m_remaining, m_frames[static_cast<size_t>(s)].p_cx, true,
                               m_settings.SpeedLevel, [&](const std::vector<CountEntry>& counts) {
                                   const size_t begin = m_regeneratedCounts.size();
                                   m_regeneratedCounts.insert(m_regeneratedCounts.end(), counts.begin(),
                                                              counts.end());
                                   spans.push_back(Span{s, begin, m_regeneratedCounts.size()});
                               });
    }

    // A pool of more than 1,024 patterns is sorted by utilisation, and the sort leaves the
    // length-based rate as the pattern's utilisation; a smaller one keeps the area-based rate.
    const bool sorted = spans.size() > 1024;
    const int32_t blade = m_settings.BladeWidth;
    view.clear();
    view.reserve(spans.size());
    for (const Span& span : spans) {
        const TPacket& frame = m_frames[static_cast<size_t>(span.stock)];
        Candidate c;
        c.begin = m_regeneratedCounts.data() + span.begin;
        c.end = m_regeneratedCounts.data() + span.end;
        c.priority = frame.Priority;
        c.stock = span.stock;
        int64_t usedLength = 0;
        double usedArea = 0;
        int64_t cover = 0;
        for (const CountEntry* e = c.begin; e != c.end; ++e) {
            const auto i = static_cast<size_t>(e->index);
            c.pieces += e->count;
            usedLength += int64_t{e->count} * m_lengths[i];
            usedArea += e->count * m_pieceAreas[i];
            cover += m_total[i];
        }
        if (sorted)
            c.fastUtil =
                blade >= frame.p_cx - usedLength ? 100.0 : static_cast<double>(usedLength) / frame.p_cx * 100;
        else
            c.fastUtil = usedArea / static_cast<double>(int64_t{frame.p_cy} * frame.p_cx) * 100;
        c.area = frame.area();
        c.price = frame.p_cost;
        c.coverRoot = CoverRoot(cover);
        const double u = c.fastUtil / 100;
        c.utilFactor = m_settings.FewPiecesPerType ? std::pow(u, 8) : u * u;
        view.push_back(c);
    }
    if (sorted) {
        std::vector<double> util;
        util.reserve(view.size());
        for (const auto& c : view)
            util.push_back(c.fastUtil);
        std::vector<Candidate> ordered;
        ordered.reserve(view.size());
        for (size_t k : ExchangeSortOrder(std::vector<int32_t>(view.size(), 0), util))
            ordered.push_back(view[k]);
        view = std::move(ordered);
    }
    return static_cast<int>(view.size());
}

double Search::Score(const Candidate& c) const
{
    const double rate =
        CloseRate(c.begin, c.end, m_total.data(), m_min.data(), m_remaining.data(), m_weights.data());
    double base = rate / c.pieces;
    if (base < 0)
        return base;
    base = base * c.coverRoot;
    if (m_settings.CostOptimize)
        return CostAdjusted(c.area, c.price, base);
    return c.utilFactor * base + 1;
}

void Search::MinusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const
{
    // A zero count leaves its weight unchanged, so only the pattern's pieces are visited.
    for (; b != e; ++b)
        RaiseWeight(weights[static_cast<size_t>(b->index)], b->count, m_totalSum, m_n);
}

void Search::PlusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const
{
    for (; b != e; ++b)
        LowerWeight(weights[static_cast<size_t>(b->index)], b->count, m_totalSum);
}

void Search::CollectUsed(std::vector<Candidate>& view, TSchemes& working) const
{
    for (auto& c : view) {
        if (c.count <= 0)
            continue;
        if (c.packet) {
            TPacket pattern(*c.packet);
            pattern.p_number = c.count;
            working.AddToResult(pattern);
        } else {
            TPacket pattern(m_frames[static_cast<size_t>(c.stock)]);
            pattern.counts.assign(c.begin, c.end);
            pattern.rFastUtil = c.fastUtil;
            pattern.p_number = c.count;
            working.AddToResult(pattern);
        }
    }
}

std::string Search::Run()
{
    EngineSettings& settings = m_settings;
    TOptimize2d& engine = m_engine;
    TSchemes& pool = engine.all_schemes;

    settings.SearchStartTime = std::chrono::steady_clock::now();
    settings.FewPiecesPerType = (static_cast<double>(m_totalSum) / m_n) < 8.0;
    for (auto& p : pool.schemes)
        p.rFastUtil = p.UtRateShape();

    engine.best_result.RemoveAll();
    std::vector<int32_t> weightsNext = Weights(0);
    int weightType = -1;
    int lastImprovement = -1;
    const int iterations = 2 * settings.SpeedLevel + 20;
    bool plainSeen = false;

    std::vector<int32_t> sheetQty;
    std::vector<char> isSheet;
    for (const auto& s : engine.sheets) {
        sheetQty.push_back(s.p_number);
        isSheet.push_back(s.owner == owSheet);
    }
    std::shared_ptr<const TPanels> pieceList =
        pool.Empty() ? std::make_shared<const TPanels>(engine.parts) : pool.schemes.front().pieces;

    std::vector<Candidate> poolView;
    BuildView(pool, poolView);
    for (const auto& stock : engine.sheets)
        m_frames.push_back(PatternFrame(stock, pieceList));
    for (const auto& piece : *pieceList) {
        m_lengths.push_back(piece.p_cx);
        m_pieceAreas.push_back(piece.area());
    }
    std::vector<Candidate> regeneratedView;
    std::vector<int32_t> remainingBars;
    TSchemes working;

    engine.m_searchStats = {};
    for (int it = 0; it < iterations; ++it) {
        ++engine.m_searchStats.iterations;
        working.RemoveAll();
        m_remaining = m_total;
        remainingBars = sheetQty;
        bool openedUp = false;
        bool regeneratedOpenedUp = false;
        int passes = 0;

        if (it % 5 == 0) {
            ++weightType;
            engine.m_searchStats.lastWeightType = weightType;
            std::vector<int32_t> fresh = Weights(weightType);
            m_weights = std::move(fresh);
        } else if (m_weights == weightsNext) {
            ++lastImprovement;
            continue;
        } else {
            m_weights = weightsNext;
        }

        if (!engine.best_result.Empty() && it - lastImprovement > 20 && it > 30)
            break;
        if (pool.Count() > PatternCountLimit && !engine.best_result.Empty() && it - lastImprovement > 20)
            break;

        int placements = 0;
        int regenerations = 0;
        std::vector<Candidate>* candidates = &poolView;
        for (auto& c : poolView)
            c.count = 0;
        weightsNext = m_weights;

        bool complete = false;
        for (;;) {
            // C: choose the next pattern.
            const int mode = passes == 0 ? m_way : 1;
            Candidate* best = nullptr;
            double bestScore = 0;
            int32_t bestPriority = 999999;
            int unmet = 0;
            for (int i = 0; i < m_n; ++i)
                if (m_total[static_cast<size_t>(i)] - m_remaining[static_cast<size_t>(i)] <
                    m_min[static_cast<size_t>(i)])
                    ++unmet;

            for (auto& c : *candidates) {
                if (c.priority > bestPriority)
                    continue;
                if (remainingBars[static_cast<size_t>(c.stock)] <= 0)
                    continue;
                // A pattern that needs more of some piece than remains scores -1.
                double score = Score(c);
                if (score < 0)
                    continue;
                if (c.priority < bestPriority || bestScore <= 0) {
                    best = &c;
                    bestScore = score;
                    bestPriority = c.priority;
                    continue;
                }
                // E: rules against the current best.
                if (c.count > 0)
                    score *= settings.BundleOptimize ? 1.5 : 1.1;
                int64_t need = 0;
                for (const CountEntry* e = c.begin; e != c.end; ++e) {
                    const auto i = static_cast<size_t>(e->index);
                    if (m_total[i] - m_remaining[i] < m_min[i])
                        need += e->count;
                }
                auto takeIt = [&]() {
                    best = &c;
                    bestScore = score;
                    bestPriority = c.priority;
                };
                if (need > 0) {
                    score *= NeedFactor(need);
                    if (score > bestScore) {
                        takeIt();
                        continue;
                    }
                } else if (unmet > 0) {
                    continue;
                }
                double uP;
                double uB;
                if (mode == 0) {
                    uP = c.fastUtil;
                    uB = best->fastUtil;
                } else if (settings.FewPiecesPerType) {
                    uP = c.fastUtil * c.fastUtil * score + 1;
                    uB = best->fastUtil * best->fastUtil * bestScore + 1;
                } else {
                    uP = c.fastUtil * score + 1;
                    uB = best->fastUtil * bestScore + 1;
                }
                if (settings.CostOptimize) {
                    uP = CostAdjusted(c.area, c.price, uP);
                    uB = CostAdjusted(best->area, best->price, uB);
                }
                if (std::fabs(uP / uB - 1) >= 0.004) {
                    if (uP > uB)
                        takeIt();
                } else if (std::fabs(score / bestScore - 1) >= 0.004) {
                    if (score > bestScore)
                        takeIt();
                } else if (std::fabs(c.area / best->area - 1) >= 0.05) {
                    if (c.area < best->area)
                        takeIt();
                } else if (c.area / c.pieces > best->area / best->pieces) {
                    takeIt();
                }
            }

            if (best) {
                // F: place the chosen pattern.
                settings.ReportProgress(ProgressStep::One);
                ++placements;
                for (const CountEntry* e = best->begin; e != best->end; ++e)
                    m_remaining[static_cast<size_t>(e->index)] -= e->count;
                ++best->count;
                --remainingBars[static_cast<size_t>(best->stock)];

                int64_t barsLeft = 0;
                for (int32_t b : remainingBars)
                    barsLeft += b;
                bool minimumsMet = true;
                for (int i = 0; i < m_n && minimumsMet; ++i)
                    if (m_total[static_cast<size_t>(i)] - m_remaining[static_cast<size_t>(i)] <
                        m_min[static_cast<size_t>(i)])
                        minimumsMet = false;
                if (barsLeft <= 0 && minimumsMet) {
                    CollectUsed(*candidates, working);
                    complete = true;
                    break;
                }
                if (regenerations == 0 && placements % 5 == 1) {
                    Candidate* lowest = nullptr;
                    double lowestValue = 0;
                    for (auto& c : *candidates) {
                        if (c.count <= 0)
                            continue;
                        double value = c.fastUtil;
                        if (settings.CostOptimize)
                            value = (c.area * c.fastUtil + 0.0001) / (c.price * 1.0 + 0.0001) + 1;
                        if (value >= 999.0)
                            continue;
                        if (!lowest || value < lowestValue) {
                            lowest = &c;
                            lowestValue = value;
                        }
                    }
                    if (lowest && lowest != best) {
                        for (const CountEntry* e = lowest->begin; e != lowest->end; ++e)
                            m_remaining[static_cast<size_t>(e->index)] += e->count;
                        --lowest->count;
                        ++remainingBars[static_cast<size_t>(lowest->stock)];
                    }
                }
                continue;
            }

            // G: no candidate qualifies.
            ++passes;
            CollectUsed(*candidates, working);
            for (auto& c : *candidates)
                c.count = 0;
            bool nothingLeft = true;
            for (int32_t r : m_remaining)
                if (r > 0) {
                    nothingLeft = false;
                    break;
                }
            if (nothingLeft) {
                complete = true;
                break;
            }
            // Pieces still remaining weigh more in the next iteration.
            for (int i = 0; i < m_n; ++i)
                RaiseWeight(weightsNext[static_cast<size_t>(i)], m_remaining[static_cast<size_t>(i)],
                            m_totalSum, m_n);
            if (regenerations >= 1 && placements == 0) {
                if (!openedUp) {
                    openedUp = true;
                    for (size_t s = 0; s < remainingBars.size(); ++s)
                        if (isSheet[s])
                            remainingBars[s] = OpenedUpBars;
                    passes = 0;
                    candidates = &poolView;
                    continue;
                }
                if (!m_regenerateOpenedUp || regeneratedOpenedUp)
                    break; // the construction fails
                regeneratedOpenedUp = true;
            }
            placements = 0;
            ++regenerations;
            const int regeneratedCount = Regenerate(remainingBars, regeneratedView);
            engine.m_searchStats.largestRegeneratedPool =
                std::max(engine.m_searchStats.largestRegeneratedPool, regeneratedCount);
            candidates = &regeneratedView;
        }

        // H: end of construction.
        settings.ReportProgress(ProgressStep::One);
        ++engine.m_searchStats.constructions;
        {
            std::vector<double> util;
            util.reserve(working.schemes.size());
            for (const auto& p : working.schemes)
                util.push_back(p.UtRateShape());
            std::vector<size_t> order(working.schemes.size());
            for (size_t k = 0; k < order.size(); ++k)
                order[k] = k;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return util[a] > util[b]; });
            std::vector<TPacket> sorted;
            sorted.reserve(order.size());
            for (size_t k : order)
                sorted.push_back(std::move(working.schemes[k]));
            working.schemes = std::move(sorted);
        }
        const int k = working.Count();
        auto pattern = [&](int index) -> const TPacket& { return working[index]; };
        if (k >= 2) {
            const TPacket& last = pattern(k - 1);
            for (int b = 0; b < last.p_number; ++b)
                MinusSquare(weightsNext, last.counts.data(), last.counts.data() + last.counts.size());
        }
        for (int pos = k - 2; pos >= k / 2 + 1; --pos) {
            const TPacket& p = pattern(pos);
            for (int b = 0; b < p.p_number; ++b)
                MinusSquare(weightsNext, p.counts.data(), p.counts.data() + p.counts.size());
        }
        for (int pos = 0; pos <= k / 2 - 1; ++pos) {
            const TPacket& p = pattern(pos);
            for (int b = 0; b < p.p_number; ++b)
                PlusSquare(weightsNext, p.counts.data(), p.counts.data() + p.counts.size());
        }
        if (!complete)
            continue;

        // I: acceptance.
        if (openedUp && plainSeen)
            continue;
        bool accept = false;
        if (engine.best_result.Empty())
            accept = true;
        else if (openedUp)
            accept = false;
        else
            accept = engine.CompareResult(engine.best_result, working) < 0;
        if (accept) {
            engine.best_result.Copy(working);
            lastImprovement = it;
        }

        // J: checks after a complete construction.
        if (m_stockCount == 1 && engine.best_result.Count() == 1 && engine.best_result[0].p_number == 1)
            break;
        if (!openedUp)
            plainSeen = true;
        auto elapsed = std::chrono::steady_clock::now() - settings.SearchStartTime;
        if (std::chrono::duration_cast<std::chrono::minutes>(elapsed).count() >
            settings.SearchTimeLimitMinutes)
            break;
    }

    // K: finish.
    if (engine.best_result.Empty()) {
        std::string error = settings.Messages.MSG_CANT_GET_RESULT;
        if (settings.MinOffcutSize > 0)
            error += "\r\nSetup Minimum Offcut Size to 0, try it again.";
        return error;
    }
    auto& result = engine.best_result.schemes;
    result.erase(
        std::remove_if(result.begin(), result.end(), [](const TPacket& p) { return p.p_number == 0; }),
        result.end());
    engine.m_rest_sheets.Copy(engine.sheets);
    for (const auto& p : result)
        engine.m_rest_sheets[p.p_id].SetNegativeNumber(engine.m_rest_sheets[p.p_id].p_number - p.p_number);
    return {};
}

} // namespace

std::string TOptimize2d::GenBestResultClosest(int m_Optimize_way)
{
    if (parts.Empty())
        return Settings().Messages.MSG_CANT_GET_RESULT;
    EngineSettings& settings = Settings();
    const int64_t startState = settings.EngineRandomState;
    std::string error = Search(*this, m_Optimize_way, false).Run();
    if (error.empty())
        return error;
    // No construction succeeded. When the stock ran short and the first pool takes none of the
    // remaining pieces, the search above fails even with stock to open up; it runs again from the
    // same start, regenerating the pool for the remaining pieces, so that results found without
    // this step stay exactly as they are. Later material types draw the numbers they would draw
    // after the failed search.
    const int64_t failedState = settings.EngineRandomState;
    settings.EngineRandomState = startState;
    error = Search(*this, m_Optimize_way, true).Run();
    settings.EngineRandomState = failedState;
    return error;
}

} // namespace barvell::engine
