// The best combination search of TOptimize2d: a randomised, weighted greedy construction repeated
// for a fixed number of iterations, keeping the best complete solution.

#include "engine/fillings.h"
#include "engine/optimize2d.h"
#include "engine/pubfunc.h"
#include "engine/weights.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace barvell::engine {

namespace {

constexpr int PatternCountLimit = 32768;
constexpr int32_t OpenedUpBars = 99999;
// Regenerated lists up to this many candidates stay in the processor's cache.
constexpr size_t ShortList = 16384;
// Closeness terms are tabulated for counts up to this many pieces of a type in one bar.
constexpr int32_t TabulatedCounts = 128;

// What the scoring loop reads of a pool pattern, laid out flat so that the loop touches no string
// and copies nothing. What belongs to the stock (its area, price and priority) is looked up by
// `stock`.
struct Candidate
{
    const CountEntry* begin = nullptr;
    int32_t entries = 0; // count entries from `begin`
    int32_t stock = 0;
    int32_t pieces = 0;
    int32_t count = 0; // uses in the current construction
    double fastUtil = 0;
    double coverRoot = 1;  // fourth root of the summed maximum quantities of the pattern's pieces
    double utilFactor = 0; // (fastUtil / 100) to the eighth or to the square, as the scoring uses it
    // The score and the pieces below their minimum when the pattern was last scored, in the scoring
    // round `scoredIn` (0: never); a negative score means it could not be cut. While no piece comes
    // back neither can grow (see ChooseCandidate), so they bound the pattern's score until then.
    double lastScore = 0;
    int32_t lastNeed = 0;
    uint32_t scoredIn = 0;

    const CountEntry* End() const { return begin + entries; }
};

class Search
{
  public:
    Search(TOptimize2d& engine, int way)
        : m_engine(engine), m_settings(engine.Settings()), m_way(way), m_n(engine.parts.Count())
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

    // The whole search; with `regenerateOpenedUp`, a construction that has opened the stock up
    // and finds nothing in the first pool for the remaining pieces regenerates the pool for them
    // once before it fails. Can run again; what depends only on the lists is prepared once.
    std::string Run(bool regenerateOpenedUp);

  private:
    // The state of one construction: a greedy sequence of patterns until the demand is met.
    struct Construction
    {
        std::vector<int32_t> remainingBars;
        std::vector<Candidate>* candidates = nullptr; // the first pool or the last regenerated one
        int passes = 0;                               // passes over a pool that ended with no candidate
        int64_t placements = 0;                       // patterns placed since the last regeneration
        int regenerations = 0;
        bool openedUp = false; // every stock bar's quantity is unlimited
        bool regeneratedOpenedUp = false;
    };
    enum class PassEnd { Complete, Failed, Continue };

    // Builds one construction into m_working; true when it is complete.
    bool BuildConstruction(Construction& k);
    // The best candidate for the next bar, or none; mode 0 compares utilisations plainly. With
    // `dropDead`, once a good part of the list can no longer be cut, it is shed (DropDead).
    Candidate* ChooseCandidate(std::vector<Candidate>& candidates, const std::vector<int32_t>& remainingBars,
                               int mode, bool dropDead);
    // Removes, keeping the order, the unused candidates that can no longer be cut: no bar of their
    // stock left, or more of some piece than remains. Only for a list whose bars and remaining
    // pieces never grow back. `best` follows its candidate.
    void DropDead(std::vector<Candidate>& candidates, const std::vector<int32_t>& remainingBars,
                  Candidate*& best) const;
    // Cuts one bar with the pattern; true when the construction is complete.
    bool Place(Construction& k, Candidate& best);
    // After `best` was chosen and placed as the only candidate left that can be cut at its
    // priority: places it again as often as the choice and Place provably repeat it (no other
    // candidate can come back, nothing is given back, the construction does not complete).
    void RepeatPlacement(Construction& k, Candidate& best);
    // No construction can be complete: the wanted pieces are longer in all than every bar a
    // construction may use (the stock, and the opened-up bars) holds.
    bool ConstructionsMustFail() const;
    // Gives back one bar of the poorest pattern in use (not the one just placed).
    void TakeBackPoorest(Construction& k, const Candidate& placed);
    // No candidate qualifies: collects the patterns used, then opens the stock up or regenerates.
    PassEnd EndPass(Construction& k);
    void OpenUpStock(Construction& k);
    // Weights for the next iteration from the finished construction.
    void AdjustWeights();
    // Keeps the construction as the best solution when it is better; true when kept.
    bool Accept(bool openedUp);
    // The error text, or the best solution's stock left.
    std::string Finish();
    // Piece types still below their minimum.
    int UnmetTypes() const { return m_unmet; }
    // Sets piece i's remaining quantity; the closeness terms, the count of unmet types and the
    // links between the types with pieces remaining follow.
    void SetRemaining(size_t i, int32_t remaining);
    // Every piece type's quantity remains in full, as at the start of a construction.
    void ResetRemaining();
    // The first piece type at or after i with pieces remaining; m_n when none.
    int NextLive(int i);

    // The first pool as candidates, with the area-based utilisation.
    void BuildView(const TPatternPool& pool, std::vector<Candidate>& view);
    // The patterns of every bar still available for the remaining pieces, as candidates that hold
    // the stock index and counts only; returns the number of patterns.
    int Regenerate(const std::vector<int32_t>& remainingBars, std::vector<Candidate>& view);
    // Room for the largest regenerated list, taken before the search begins: the lists and the
    // sort's buffers then never move, and memory given back by one regeneration is not left in
    // pieces too small for the next.
    void ReserveRegenerated(const TPatternPool& pool);
    // A candidate of the stock at `stock` with the counts [begin, end), its utilisation by length
    // (as the utilisation sort leaves it) or by area.
    Candidate MakeCandidate(int32_t stock, const CountEntry* begin, const CountEntry* end, bool lengthRate);
    // The sums over a pattern's counts that make its candidate.
    struct PatternSums
    {
        int64_t usedLength = 0; // of the pieces, with blade allowance
        int32_t pieces = 0;
        int64_t cover = 0; // summed maximum quantities of the pattern's piece types
    };
    Candidate MakeCandidate(int32_t stock, const CountEntry* begin, const CountEntry* end,
                            const PatternSums& sums, bool lengthRate);
    // (fastUtil / 100) to the eighth or to the square, as the scoring uses it.
    double UtilFactor(double fastUtil);
    double LengthRate(const TPacket& frame, int64_t usedLength) const;
    // Fourth root of the summed maximum quantities of a pattern's pieces.
    double CoverRoot(int64_t cover);
    // The score; `need` is set to the pieces of the pattern still below their minimum (when it can be cut).
    double Score(const Candidate& c, int64_t& need) const;
    // The closeness terms of piece i for the counts it can have in a pattern, after its remaining
    // quantity or weight changed.
    void Tabulate(size_t i);
    void TabulateAll();
    double Area(const Candidate& c) const { return m_stockAreas[static_cast<size_t>(c.stock)]; }
    double Price(const Candidate& c) const { return m_stockPrices[static_cast<size_t>(c.stock)]; }
    int32_t Priority(const Candidate& c) const { return m_stockPriorities[static_cast<size_t>(c.stock)]; }
    // Begins a new scoring round (see m_round).
    void NewRound();
    // The pattern needs more of some piece than remains.
    bool Overflows(const Candidate& c) const
    {
        for (const CountEntry* e = c.begin; e != c.End(); ++e)
            if (m_remaining[static_cast<size_t>(e->index)] < e->count)
                return true;
        return false;
    }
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
    // Every weight of the pattern's pieces grows, or shrinks, with the pattern's count; false when
    // no weight changed (then another call changes none either).
    bool MinusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const;
    bool PlusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const;
    void CollectUsed(std::vector<Candidate>& view, TSchemes& working);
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
    bool m_regenerateOpenedUp = false;
    bool m_prepared = false;
    bool m_shortcuts = true;
    // The scoring round: a new one begins with every construction and whenever a piece comes back,
    // and the scores kept from an earlier round no longer bound the present ones.
    uint32_t m_round = 1;
    // What the last scan of ChooseCandidate saw: the candidates that could be cut at the chosen
    // one's priority (the chosen one included), and the candidates in use besides the chosen one.
    struct Seen
    {
        int cuttable = 0;
        int othersUsed = 0;
    } m_seen;
    int m_stockCount = 0;
    int64_t m_totalSum = 0;
    std::vector<int32_t> m_total;
    std::vector<int32_t> m_min;
    std::vector<int32_t> m_remaining;
    int m_unmet = 0; // piece types below their minimum
    // Links from every piece type towards the next one with pieces remaining (a type with pieces
    // remaining links to itself); shortened as they are followed. Valid while no remaining quantity
    // has grown from zero since they were laid.
    std::vector<int> m_live;
    bool m_liveValid = false;
    bool m_nonNegative = false;         // no quantity is below zero, nor is any remaining quantity then
    bool m_sortedLengths = false;       // piece lengths never increase along the list
    std::vector<int32_t> m_fillWork;    // a zero per piece type, for enumerating fillings
    std::vector<int32_t> m_weights;     // weights in use
    std::vector<int32_t> m_weightsNext; // weights for the next iteration
    std::vector<int32_t> m_sheetQty;    // bars on hand per stock
    std::vector<char> m_isSheet;        // the stock row is a stock (not an offcut) and can be opened up
    std::vector<Candidate> m_poolView;
    std::vector<Candidate> m_regeneratedView;
    TSchemes m_working; // the construction's patterns
    // Where each pattern of m_working is, by its stock label and counts.
    std::unordered_map<std::string, size_t> m_workingIndex;

    // Regenerated pools.
    std::vector<TPacket> m_frames;               // an empty pattern per stock
    std::vector<int32_t> m_lengths;              // piece lengths with blade allowance
    std::vector<double> m_pieceAreas;            // piece areas
    std::vector<double> m_coverRoots;            // CoverRoot by cover, NaN until computed
    std::vector<CountEntry> m_regeneratedCounts; // the counts the regenerated view points into
    std::vector<CountEntry> m_orderedCounts;     // room for laying them out in sorted order
    std::vector<size_t> m_regeneratedStarts;     // where each regenerated pattern's counts begin
    std::vector<double> m_sortValues;            // room for sorting regenerated lists
    std::vector<int32_t> m_sortGroups;
    std::vector<int32_t> m_regeneratedStocks; // the stock of each regenerated pattern
    std::vector<PatternSums> m_regeneratedSums;
    struct PowerSlot
    {
        uint64_t key = 0; // the utilisation's bits
        double value = 0;
        bool used = false;
    };
    std::vector<PowerSlot> m_eighthPowers = std::vector<PowerSlot>(4096);
    ExchangeSortBuffers m_sortBuffers;
    std::vector<double> m_stockAreas;       // per stock
    std::vector<double> m_stockPrices;      // per stock
    std::vector<int32_t> m_stockPriorities; // per stock
    // CloseRate's terms per piece and count, for counts up to the most of the piece one bar holds
    // (at most TabulatedCounts): piece i's term of count n is at m_termStarts[i] + n.
    std::vector<size_t> m_termStarts;
    std::vector<int32_t> m_termMost;
    // What scoring reads of a piece type, side by side: where its terms start, up to which count
    // they are tabulated (never above what remains), what remains, and whether its pieces are
    // still below the minimum (1) or not (0).
    struct TypeState
    {
        size_t termStart = 0;
        int32_t tabulated = 0;
        int32_t remaining = 0;
        int32_t belowMin = 0;
    };
    std::vector<TypeState> m_types;
    std::vector<double> m_terms;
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

void Search::BuildView(const TPatternPool& pool, std::vector<Candidate>& view)
{
    view.clear();
    view.reserve(static_cast<size_t>(pool.Count()));
    for (int i = 0; i < pool.Count(); ++i)
        view.push_back(MakeCandidate(pool.StockOf(i), pool.CountsBegin(i), pool.CountsEnd(i), false));
}

Candidate Search::MakeCandidate(int32_t stock, const CountEntry* begin, const CountEntry* end,
                                bool lengthRate)
{
    PatternSums sums;
    for (const CountEntry* e = begin; e != end; ++e) {
        const auto i = static_cast<size_t>(e->index);
        sums.pieces += e->count;
        sums.usedLength += int64_t{e->count} * m_lengths[i];
        sums.cover += m_total[i];
    }
    return MakeCandidate(stock, begin, end, sums, lengthRate);
}

Candidate Search::MakeCandidate(int32_t stock, const CountEntry* begin, const CountEntry* end,
                                const PatternSums& sums, bool lengthRate)
{
    const TPacket& frame = m_frames[static_cast<size_t>(stock)];
    Candidate c;
    c.begin = begin;
    c.entries = static_cast<int32_t>(end - begin);
    c.stock = stock;
    c.pieces = sums.pieces;
    if (lengthRate) {
        c.fastUtil = LengthRate(frame, sums.usedLength);
    } else {
        double usedArea = 0;
        for (const CountEntry* e = begin; e != end; ++e)
            usedArea += e->count * m_pieceAreas[static_cast<size_t>(e->index)];
        c.fastUtil = usedArea / static_cast<double>(int64_t{frame.p_cy} * frame.p_cx) * 100;
    }
    c.coverRoot = CoverRoot(sums.cover);
    c.utilFactor = UtilFactor(c.fastUtil);
    return c;
}

double Search::UtilFactor(double fastUtil)
{
    const double u = fastUtil / 100;
    if (!m_settings.FewPiecesPerType)
        return u * u;
    // The eighth power, kept by utilisation: the regenerated lists repeat a few utilisations often.
    const auto bits = std::bit_cast<uint64_t>(fastUtil);
    PowerSlot& slot = m_eighthPowers[(bits ^ (bits >> 29)) % m_eighthPowers.size()];
    if (!slot.used || slot.key != bits) {
        slot = {bits, std::pow(u, 8), true};
    }
    return slot.value;
}

double Search::LengthRate(const TPacket& frame, int64_t usedLength) const
{
    return m_settings.BladeWidth >= frame.p_cx - usedLength
               ? 100.0
               : static_cast<double>(usedLength) / frame.p_cx * 100;
}

int Search::Regenerate(const std::vector<int32_t>& remainingBars, std::vector<Candidate>& view)
{
    // First the stock of every pattern, where its counts begin, and its length used, pieces and
    // cover (the sums MakeCandidate would take).
    m_regeneratedCounts.clear();
    m_regeneratedStarts.clear();
    m_regeneratedStocks.clear();
    m_regeneratedSums.clear();
    const int limit = TSeeds::MaxFillings(m_settings.SpeedLevel) - 1;
    for (int s = 0; s < m_stockCount; ++s) {
        if (remainingBars[static_cast<size_t>(s)] <= 0)
            continue;
        const int64_t barLength = m_frames[static_cast<size_t>(s)].p_cx;
        if (m_sortedLengths) {
            ForEachSortedFilling(
                m_lengths, m_remaining, barLength, true, limit, [this](int i) { return NextLive(i); },
                m_fillWork,
                [&](const auto& filling) {
                    m_regeneratedStarts.push_back(m_regeneratedCounts.size());
                    m_regeneratedStocks.push_back(s);
                    int64_t cover = 0;
                    for (int i : filling.Positions()) {
                        m_regeneratedCounts.push_back(CountEntry{i, filling.CountAt(i)});
                        cover += m_total[static_cast<size_t>(i)];
                    }
                    m_regeneratedSums.push_back(
                        {barLength - filling.Free(), static_cast<int32_t>(filling.Pieces()), cover});
                });
            continue;
        }
        TSeeds::ForEachFilling(m_lengths, m_remaining, barLength, true, m_settings.SpeedLevel,
                               [&](const std::vector<CountEntry>& counts) {
                                   m_regeneratedStarts.push_back(m_regeneratedCounts.size());
                                   m_regeneratedStocks.push_back(s);
                                   m_regeneratedCounts.insert(m_regeneratedCounts.end(), counts.begin(),
                                                              counts.end());
                                   PatternSums sums;
                                   for (const CountEntry& e : counts) {
                                       const auto i = static_cast<size_t>(e.index);
                                       sums.usedLength += int64_t{e.count} * m_lengths[i];
                                       sums.pieces += e.count;
                                       sums.cover += m_total[i];
                                   }
                                   m_regeneratedSums.push_back(sums);
                               });
    }
    m_regeneratedStarts.push_back(m_regeneratedCounts.size());
    const size_t n = m_regeneratedStocks.size();
    auto make = [&](size_t k, const CountEntry* begin, bool lengthRate) {
        const CountEntry* end = begin + (m_regeneratedStarts[k + 1] - m_regeneratedStarts[k]);
        return MakeCandidate(m_regeneratedStocks[k], begin, end, m_regeneratedSums[k], lengthRate);
    };

    // A pool of more than 1,024 patterns is sorted by utilisation, and the sort leaves the
    // length-based rate as the pattern's utilisation; a smaller one keeps the area-based rate.
    view.clear();
    if (n <= 1024) {
        for (size_t k = 0; k < n; ++k)
            view.push_back(make(k, m_regeneratedCounts.data() + m_regeneratedStarts[k], false));
        return static_cast<int>(n);
    }
    m_sortGroups.assign(n, 0);
    m_sortValues.clear();
    for (size_t k = 0; k < n; ++k)
        m_sortValues.push_back(LengthRate(m_frames[static_cast<size_t>(m_regeneratedStocks[k])],
                                          m_regeneratedSums[k].usedLength));
    const std::vector<size_t>& order = ExchangeSortOrder(m_sortGroups, m_sortValues, m_sortBuffers);
    if (n <= ShortList) {
        // A short list stays in the processor's cache: the candidates are made in sorted order
        // where the counts lie.
        for (size_t k : order)
            view.push_back(make(k, m_regeneratedCounts.data() + m_regeneratedStarts[k], true));
        return static_cast<int>(n);
    }
    // A long list has its counts laid out again in the sorted order, so that every scan of the
    // pool reads memory front to back. The room is reserved: no pointer into it moves.
    m_orderedCounts.clear();
    m_orderedCounts.reserve(m_regeneratedCounts.size());
    // The list is read in sorted order, far from the order it was written in: what a pattern
    // needs is fetched ahead, its place a few patterns before its counts.
    constexpr size_t Ahead = 8;
    for (size_t j = 0; j < n; ++j) {
        if (j + 2 * Ahead < n) {
            const size_t later = order[j + 2 * Ahead];
            __builtin_prefetch(&m_regeneratedStarts[later]);
            __builtin_prefetch(&m_regeneratedSums[later]);
            __builtin_prefetch(&m_regeneratedStocks[later]);
        }
        if (j + Ahead < n) {
            const size_t soon = order[j + Ahead];
            __builtin_prefetch(m_regeneratedCounts.data() + m_regeneratedStarts[soon]);
            __builtin_prefetch(m_regeneratedCounts.data() + m_regeneratedStarts[soon + 1] - 1);
        }
        const size_t k = order[j];
        const size_t at = m_orderedCounts.size();
        m_orderedCounts.insert(m_orderedCounts.end(), m_regeneratedCounts.data() + m_regeneratedStarts[k],
                               m_regeneratedCounts.data() + m_regeneratedStarts[k + 1]);
        view.push_back(make(k, m_orderedCounts.data() + at, true));
    }
    m_regeneratedCounts.swap(m_orderedCounts);
    return static_cast<int>(n);
}

void Search::ReserveRegenerated(const TPatternPool& pool)
{
    // Address space only: pages are taken when a list actually grows into them.
    constexpr size_t MostReserved = size_t{1} << 20;
    const size_t patterns = std::min(static_cast<size_t>(m_stockCount) *
                                         static_cast<size_t>(TSeeds::MaxFillings(m_settings.SpeedLevel)),
                                     MostReserved);
    // Regenerated patterns are fillings like those of the first pool, for fewer pieces.
    const size_t perPattern = pool.Empty() ? 4 : pool.EntryCount() / static_cast<size_t>(pool.Count()) + 2;
    m_regeneratedView.reserve(patterns);
    m_regeneratedStarts.reserve(patterns + 1);
    m_regeneratedCounts.reserve(patterns * perPattern);
    m_orderedCounts.reserve(patterns * perPattern);
    m_sortValues.reserve(patterns);
    m_sortGroups.reserve(patterns);
    m_regeneratedStocks.reserve(patterns);
    m_regeneratedSums.reserve(patterns);
    m_sortBuffers.Reserve(patterns);
}

void Search::Tabulate(size_t i)
{
    double* terms = m_terms.data() + m_termStarts[i];
    const int32_t most = std::min(m_termMost[i], m_remaining[i]);
    for (int32_t n = 1; n <= most; ++n)
        terms[n] = CloseTerm(n, m_total[i], m_min[i], m_remaining[i], m_weights[i]);
    m_types[i] = {m_termStarts[i], most, m_remaining[i], m_total[i] - m_remaining[i] < m_min[i] ? 1 : 0};
}

void Search::TabulateAll()
{
    for (size_t i = 0; i < static_cast<size_t>(m_n); ++i)
        Tabulate(i);
}

double Search::Score(const Candidate& c, int64_t& need) const
{
    // CloseRate, with the terms looked up: the same terms summed in the same order.
    double rate = 0;
    need = 0;
    for (const CountEntry* e = c.begin; e != c.End(); ++e) {
        const auto i = static_cast<size_t>(e->index);
        const TypeState& type = m_types[i];
        if (e->count <= type.tabulated) { // not more than remains, and tabulated
            rate += m_terms[type.termStart + static_cast<size_t>(e->count)];
            need += type.belowMin * e->count;
            continue;
        }
        if (type.remaining < e->count) {
            rate = -1.0;
            break;
        }
        rate += CloseTerm(e->count, m_total[i], m_min[i], type.remaining, m_weights[i]);
        need += type.belowMin * e->count;
    }
    double base = rate / c.pieces;
    if (base < 0)
        return base;
    base = base * c.coverRoot;
    if (m_settings.CostOptimize)
        return CostAdjusted(Area(c), Price(c), base);
    return c.utilFactor * base + 1;
}

bool Search::MinusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const
{
    // A zero count leaves its weight unchanged, so only the pattern's pieces are visited.
    bool changed = false;
    for (; b != e; ++b) {
        int32_t& weight = weights[static_cast<size_t>(b->index)];
        const int32_t before = weight;
        RaiseWeight(weight, b->count, m_totalSum, m_n);
        changed = changed || weight != before;
    }
    return changed;
}

bool Search::PlusSquare(std::vector<int32_t>& weights, const CountEntry* b, const CountEntry* e) const
{
    bool changed = false;
    for (; b != e; ++b) {
        int32_t& weight = weights[static_cast<size_t>(b->index)];
        const int32_t before = weight;
        LowerWeight(weight, b->count, m_totalSum);
        changed = changed || weight != before;
    }
    return changed;
}

void Search::CollectUsed(std::vector<Candidate>& view, TSchemes& working)
{
    // As TSchemes::AddToResult adds them: a pattern of a stock label and counts already held adds
    // its bars to it (all patterns share one piece list, so equal counts are equal pieces). The
    // patterns held are found by label and counts instead of by comparing with every one.
    for (auto& c : view) {
        if (c.count <= 0)
            continue;
        const TPacket& frame = m_frames[static_cast<size_t>(c.stock)];
        std::string key = std::to_string(frame.p_lab.size()) + ':' + frame.p_lab;
        key.append(reinterpret_cast<const char*>(c.begin),
                   static_cast<size_t>(c.entries) * sizeof(CountEntry));
        const auto [held, added] = m_workingIndex.try_emplace(std::move(key), working.schemes.size());
        if (!added) {
            working.schemes[held->second].p_number += c.count;
            continue;
        }
        TPacket pattern(frame);
        pattern.counts.assign(c.begin, c.End());
        pattern.rFastUtil = c.fastUtil;
        pattern.p_number = c.count;
        working.schemes.push_back(std::move(pattern));
    }
}

std::string Search::Run(bool regenerateOpenedUp)
{
    EngineSettings& settings = m_settings;
    TOptimize2d& engine = m_engine;
    const TPatternPool& pool = engine.all_schemes;

    settings.SearchStartTime = std::chrono::steady_clock::now();
    settings.FewPiecesPerType = (static_cast<double>(m_totalSum) / m_n) < 8.0;

    engine.best_result.RemoveAll();
    m_weightsNext = Weights(0);
    int weightType = -1;
    int lastImprovement = -1;
    const int iterations = 2 * settings.SpeedLevel + 20;
    bool plainSeen = false;

    m_regenerateOpenedUp = regenerateOpenedUp;
    m_shortcuts = settings.SearchShortcuts;
    if (!m_prepared) {
        m_prepared = true;
        for (const auto& s : engine.sheets) {
            m_sheetQty.push_back(s.p_number);
            m_isSheet.push_back(s.owner == owSheet);
        }
        std::shared_ptr<const TPanels> pieceList =
            pool.Empty() ? std::make_shared<const TPanels>(engine.parts) : pool.Pieces();
        for (const auto& stock : engine.sheets) {
            m_frames.push_back(PatternFrame(stock, pieceList));
            m_stockAreas.push_back(m_frames.back().area());
            m_stockPrices.push_back(m_frames.back().p_cost);
            m_stockPriorities.push_back(m_frames.back().Priority);
        }
        for (const auto& piece : *pieceList) {
            m_lengths.push_back(piece.p_cx);
            m_pieceAreas.push_back(piece.area());
        }
        // The enumeration of fillings for lengths that never increase skips the types with nothing
        // remaining through the links (remaining quantities are never below zero then).
        m_nonNegative = std::all_of(m_total.begin(), m_total.end(), [](int32_t t) { return t >= 0; });
        m_sortedLengths =
            m_nonNegative && std::is_sorted(m_lengths.begin(), m_lengths.end(), std::greater<>());
        m_fillWork.assign(m_lengths.size(), 0);
        m_live.assign(static_cast<size_t>(m_n) + 1, m_n);
        int64_t longestBar = 0;
        for (const TPacket& frame : m_frames)
            longestBar = std::max<int64_t>(longestBar, frame.p_cx);
        for (int32_t length : m_lengths) {
            m_termStarts.push_back(m_terms.size());
            const int64_t most = length > 0 ? longestBar / length : 0;
            m_termMost.push_back(static_cast<int32_t>(std::min<int64_t>(most, TabulatedCounts)));
            m_terms.resize(m_terms.size() + static_cast<size_t>(m_termMost.back()) + 1, 0.0);
        }
        m_types.resize(m_termStarts.size());
        BuildView(pool, m_poolView);
        ReserveRegenerated(pool);
    }

    engine.m_searchStats = {};
    if (m_shortcuts && ConstructionsMustFail()) {
        // Every construction fails, and the search keeps no solution: it draws the fresh weights of
        // every fifth iteration, as it would, and fails.
        for (int it = 0; it < iterations; it += 5) {
            ++weightType;
            Weights(weightType);
        }
        engine.m_searchStats.iterations = iterations;
        engine.m_searchStats.lastWeightType = weightType;
        engine.m_searchStats.failureProved = true;
        return Finish();
    }
    for (int it = 0; it < iterations; ++it) {
        ++engine.m_searchStats.iterations;
        // Every fifth iteration starts from fresh weights; the others from the weights the last
        // construction left, and when those did not move the iteration is skipped.
        if (it % 5 == 0) {
            ++weightType;
            engine.m_searchStats.lastWeightType = weightType;
            m_weights = Weights(weightType);
        } else if (m_weights == m_weightsNext) {
            ++lastImprovement;
            continue;
        } else {
            m_weights = m_weightsNext;
        }

        // A stop request ends the search as soon as it has a solution to keep.
        if (!engine.best_result.Empty() && settings.StopRequested())
            break;
        if (!engine.best_result.Empty() && it - lastImprovement > 20 && it > 30)
            break;
        if (pool.Count() > PatternCountLimit && !engine.best_result.Empty() && it - lastImprovement > 20)
            break;

        Construction construction;
        const bool complete = BuildConstruction(construction);
        settings.ReportProgress(ProgressStep::One);
        ++engine.m_searchStats.constructions;
        AdjustWeights();
        if (!complete)
            continue;
        // A solution on opened-up stock only counts while no solution within the stock exists.
        if (construction.openedUp && plainSeen)
            continue;
        if (Accept(construction.openedUp))
            lastImprovement = it;

        if (m_stockCount == 1 && engine.best_result.Count() == 1 && engine.best_result[0].p_number == 1)
            break;
        if (!construction.openedUp)
            plainSeen = true;
        auto elapsed = std::chrono::steady_clock::now() - settings.SearchStartTime;
        if (std::chrono::duration_cast<std::chrono::minutes>(elapsed).count() >
            settings.SearchTimeLimitMinutes)
            break;
    }
    return Finish();
}

bool Search::BuildConstruction(Construction& k)
{
    m_working.RemoveAll();
    m_workingIndex.clear();
    ResetRemaining();
    k.remainingBars = m_sheetQty;
    k.candidates = &m_poolView;
    for (auto& c : m_poolView)
        c.count = 0;
    m_weightsNext = m_weights;
    for (;;) {
        // After a stop request a construction is not finished when a solution is already kept.
        if (m_settings.StopRequested() && !m_engine.best_result.Empty())
            return false;
        // Once the pool is regenerated no bar and no piece is given back, so the regenerated list
        // can shed what no longer fits.
        Candidate* best = ChooseCandidate(*k.candidates, k.remainingBars, k.passes == 0 ? m_way : 1,
                                          k.candidates == &m_regeneratedView);
        if (best) {
            if (Place(k, *best)) {
                CollectUsed(*k.candidates, m_working);
                return true;
            }
            // Nothing is given back once the pool is regenerated, nor when no other pattern is in use.
            if (m_shortcuts && m_seen.cuttable == 1 && (k.regenerations > 0 || m_seen.othersUsed == 0))
                RepeatPlacement(k, *best);
            continue;
        }
        switch (EndPass(k)) {
        case PassEnd::Complete:
            return true;
        case PassEnd::Failed:
            return false;
        case PassEnd::Continue:
            break;
        }
    }
}

void Search::SetRemaining(size_t i, int32_t remaining)
{
    const int32_t before = m_remaining[i];
    if (remaining > before)
        NewRound();
    m_remaining[i] = remaining;
    m_unmet += (m_total[i] - remaining < m_min[i] ? 1 : 0) - (m_total[i] - before < m_min[i] ? 1 : 0);
    if (before > 0 && remaining <= 0)
        m_live[i] = static_cast<int>(i) + 1;
    else if (before <= 0 && remaining > 0)
        m_liveValid = false;
    Tabulate(i);
}

void Search::NewRound()
{
    if (++m_round != 0)
        return;
    // After 2^32 rounds the numbers begin again: nothing kept may pass for the new rounds.
    for (auto* view : {&m_poolView, &m_regeneratedView})
        for (Candidate& c : *view)
            c.scoredIn = 0;
    m_round = 1;
}

void Search::ResetRemaining()
{
    NewRound();
    m_remaining = m_total;
    TabulateAll();
    m_unmet = 0;
    for (size_t i = 0; i < static_cast<size_t>(m_n); ++i)
        if (m_total[i] - m_remaining[i] < m_min[i])
            ++m_unmet;
    m_liveValid = false;
}

int Search::NextLive(int i)
{
    if (!m_liveValid) {
        m_live.resize(static_cast<size_t>(m_n) + 1);
        m_live[static_cast<size_t>(m_n)] = m_n;
        for (int k = m_n - 1; k >= 0; --k)
            m_live[static_cast<size_t>(k)] =
                m_remaining[static_cast<size_t>(k)] > 0 ? k : m_live[static_cast<size_t>(k) + 1];
        m_liveValid = true;
    }
    // Halving the path: every link passed then skips one more type with nothing remaining.
    while (m_live[static_cast<size_t>(i)] != i) {
        const int next = m_live[static_cast<size_t>(i)];
        m_live[static_cast<size_t>(i)] = m_live[static_cast<size_t>(next)];
        i = next;
    }
    return i;
}

Candidate* Search::ChooseCandidate(std::vector<Candidate>& candidates,
                                   const std::vector<int32_t>& remainingBars, int mode, bool dropDead)
{
    const EngineSettings& settings = m_settings;
    Candidate* best = nullptr;
    double bestScore = 0;
    int32_t bestPriority = 999999;
    const int unmet = UnmetTypes();

    // The utilisation the rules compare, of a candidate with the score it is compared with.
    auto utilisation = [&](const Candidate& c, double score) {
        double u;
        if (mode == 0)
            u = c.fastUtil;
        else if (settings.FewPiecesPerType)
            u = c.fastUtil * c.fastUtil * score + 1;
        else
            u = c.fastUtil * score + 1;
        if (settings.CostOptimize)
            u = CostAdjusted(Area(c), Price(c), u);
        return u;
    };

    // A candidate whose score cannot exceed `bound` is not taken when the bound leaves it below
    // the best by a clear margin: its utilisation 1 % below the best's, or at most 0.3 % above it
    // and its score 1 % below. Every rule then says "keep the best" (the margins are far wider
    // than rounding), and since utilisation grows with the score, so it does for any lower score.
    // Only while the best is an ordinary one: the same priority, positive and finite.
    bool boundsApply = false;
    double bestU = 0;
    auto setBest = [&](Candidate& c, double score) {
        best = &c;
        bestScore = score;
        bestPriority = Priority(c);
        bestU = utilisation(c, score);
        boundsApply =
            m_shortcuts && std::isfinite(bestScore) && bestScore > 0 && std::isfinite(bestU) && bestU > 0;
    };
    auto cannotBeTaken = [&](const Candidate& c) {
        if (c.scoredIn != m_round || !boundsApply || Priority(c) != bestPriority)
            return false;
        double bound = c.lastScore;
        if (c.count > 0)
            bound *= settings.BundleOptimize ? 1.5 : 1.1;
        if (c.lastNeed > 0)
            bound *= NeedFactor(c.lastNeed); // at least 1: bounds the score without it too
        else if (unmet > 0)
            return true; // it brings no piece below its minimum, nor will it
        if (!(bound <= bestScore))
            return false;
        const double u = utilisation(c, bound);
        return u <= bestU * 0.99 || (u <= bestU * 1.003 && bound <= bestScore * 0.99);
    };

    size_t dead = 0;  // unused candidates seen that can no longer be cut
    int cuttable = 0; // candidates seen that can be cut, at the priority of the best so far
    int unscored = 0; // candidates passed over by their bound since then, which may be cut
    int64_t unscoredInScan = 0;
    int used = 0;
    for (auto& c : candidates) {
        used += c.count > 0 ? 1 : 0;
        if (Priority(c) > bestPriority)
            continue;
        if (remainingBars[static_cast<size_t>(c.stock)] <= 0) {
            dead += c.count == 0 ? 1 : 0;
            continue;
        }
        if (m_shortcuts && c.scoredIn == m_round && c.lastScore < 0) {
            dead += c.count == 0 ? 1 : 0; // could not be cut, and nothing came back since
            continue;
        }
        if (cannotBeTaken(c)) {
            ++unscored;
            ++unscoredInScan;
            continue;
        }
        // A pattern that needs more of some piece than remains scores -1.
        int64_t need = 0; // pieces of the pattern still below their minimum
        double score = Score(c, need);
        if (need <= std::numeric_limits<int32_t>::max()) {
            c.lastScore = score;
            c.lastNeed = static_cast<int32_t>(need);
            c.scoredIn = m_round;
        }
        if (score < 0) {
            dead += c.count == 0 ? 1 : 0;
            continue;
        }
        if (Priority(c) < bestPriority) {
            cuttable = 1;
            unscored = 0;
        } else {
            ++cuttable;
        }
        if (Priority(c) < bestPriority || bestScore <= 0) {
            setBest(c, score);
            continue;
        }
        // Against the current best: a pattern already in use is preferred, one that brings pieces
        // still below their minimum more so.
        if (c.count > 0)
            score *= settings.BundleOptimize ? 1.5 : 1.1;
        if (need > 0) {
            score *= NeedFactor(need);
            if (score > bestScore) {
                setBest(c, score);
                continue;
            }
        } else if (unmet > 0) {
            continue;
        }
        const double uP = utilisation(c, score);
        const double uB = bestU;
        if (std::fabs(uP / uB - 1) >= 0.004) {
            if (uP > uB)
                setBest(c, score);
        } else if (std::fabs(score / bestScore - 1) >= 0.004) {
            if (score > bestScore)
                setBest(c, score);
        } else if (std::fabs(Area(c) / Area(*best) - 1) >= 0.05) {
            if (Area(c) < Area(*best))
                setBest(c, score);
        } else if (Area(c) / c.pieces > Area(*best) / best->pieces) {
            setBest(c, score);
        }
    }
    m_engine.m_searchStats.boundSkips += unscoredInScan;
    if (cuttable == 1 && unscored > 0) {
        // Whether the best is the only candidate that can be cut at its priority: those passed
        // over are looked at.
        cuttable = 0;
        for (const Candidate& c : candidates)
            if (Priority(c) == bestPriority && remainingBars[static_cast<size_t>(c.stock)] > 0 &&
                !Overflows(c))
                ++cuttable;
    }
    m_seen = {cuttable, used - (best && best->count > 0 ? 1 : 0)};
    if (dropDead && dead * 4 > candidates.size())
        DropDead(candidates, remainingBars, best);
    return best;
}

void Search::DropDead(std::vector<Candidate>& candidates, const std::vector<int32_t>& remainingBars,
                      Candidate*& best) const
{
    const size_t bestAt = best ? static_cast<size_t>(best - candidates.data()) : candidates.size();
    size_t kept = 0;
    for (size_t r = 0; r < candidates.size(); ++r) {
        const Candidate& c = candidates[r];
        if (c.count == 0 && (remainingBars[static_cast<size_t>(c.stock)] <= 0 || Overflows(c)))
            continue;
        if (r == bestAt)
            best = candidates.data() + kept;
        if (kept != r)
            candidates[kept] = c;
        ++kept;
    }
    candidates.resize(kept);
}

bool Search::Place(Construction& k, Candidate& best)
{
    m_settings.ReportProgress(ProgressStep::One);
    ++k.placements;
    for (const CountEntry* e = best.begin; e != best.End(); ++e) {
        const auto i = static_cast<size_t>(e->index);
        SetRemaining(i, m_remaining[i] - e->count);
    }
    ++best.count;
    --k.remainingBars[static_cast<size_t>(best.stock)];

    int64_t barsLeft = 0;
    for (int32_t b : k.remainingBars)
        barsLeft += b;
    if (barsLeft <= 0 && UnmetTypes() == 0)
        return true;
    if (k.regenerations == 0 && k.placements % 5 == 1)
        TakeBackPoorest(k, best);
    return false;
}

void Search::RepeatPlacement(Construction& k, Candidate& best)
{
    // The other candidates that can be cut have a greater priority number: while `best` can be cut,
    // every scan chooses it, and those that cannot be cut stay so, for bars and pieces only go.
    // How often it can still be cut:
    const auto stock = static_cast<size_t>(best.stock);
    int64_t times = k.remainingBars[stock];
    for (const CountEntry* e = best.begin; e != best.End(); ++e)
        times = std::min<int64_t>(times, m_remaining[static_cast<size_t>(e->index)] / e->count);
    // Place completes the construction at the first bar after which no bar is left and every piece
    // type has its minimum; that bar is left to Place.
    int64_t barsLeft = 0;
    for (int32_t b : k.remainingBars)
        barsLeft += b;
    int64_t completes = std::max<int64_t>(barsLeft, 1);
    int unmetInPattern = 0;
    for (const CountEntry* e = best.begin; e != best.End(); ++e) {
        const auto i = static_cast<size_t>(e->index);
        const int64_t missing = int64_t{m_min[i]} - (int64_t{m_total[i]} - m_remaining[i]);
        if (missing > 0) {
            ++unmetInPattern;
            completes = std::max(completes, (missing + e->count - 1) / e->count);
        }
    }
    if (unmetInPattern == UnmetTypes())
        times = std::min(times, completes - 1);
    if (times <= 0)
        return;
    m_settings.ReportProgress(ProgressStep::One);
    m_engine.m_searchStats.repeatedBars += times;
    k.placements += times;
    for (const CountEntry* e = best.begin; e != best.End(); ++e) {
        const auto i = static_cast<size_t>(e->index);
        SetRemaining(i, m_remaining[i] - static_cast<int32_t>(times * e->count));
    }
    best.count += static_cast<int32_t>(times);
    k.remainingBars[stock] -= static_cast<int32_t>(times);
}

bool Search::ConstructionsMustFail() const
{
    // A complete construction has cut every piece type's minimum, or all of it when that is less,
    // into bars of at most the stock on hand plus, for stock rows, the opened-up bars (the stock
    // opens up once, and after that nothing is given back).
    constexpr int64_t Most = std::numeric_limits<int64_t>::max();
    auto add = [](int64_t& sum, int64_t count, int64_t length) {
        int64_t product = 0;
        if (__builtin_mul_overflow(count, length, &product) || __builtin_add_overflow(sum, product, &sum))
            sum = Most;
    };
    int64_t wanted = 0;
    for (size_t i = 0; i < static_cast<size_t>(m_n) && wanted < Most; ++i)
        add(wanted, std::max(0, std::min(m_min[i], m_total[i])), m_lengths[i]);
    int64_t room = 0;
    for (size_t s = 0; s < static_cast<size_t>(m_stockCount) && room < Most; ++s)
        add(room, int64_t{std::max(m_sheetQty[s], 0)} + (m_isSheet[s] ? OpenedUpBars : 0), m_frames[s].p_cx);
    return room < Most && wanted > room;
}

void Search::TakeBackPoorest(Construction& k, const Candidate& placed)
{
    Candidate* lowest = nullptr;
    double lowestValue = 0;
    for (auto& c : *k.candidates) {
        if (c.count <= 0)
            continue;
        double value = c.fastUtil;
        if (m_settings.CostOptimize)
            value = (Area(c) * c.fastUtil + 0.0001) / (Price(c) * 1.0 + 0.0001) + 1;
        if (value >= 999.0)
            continue;
        if (!lowest || value < lowestValue) {
            lowest = &c;
            lowestValue = value;
        }
    }
    if (lowest && lowest != &placed) {
        for (const CountEntry* e = lowest->begin; e != lowest->End(); ++e) {
            const auto i = static_cast<size_t>(e->index);
            SetRemaining(i, m_remaining[i] + e->count);
        }
        --lowest->count;
        ++k.remainingBars[static_cast<size_t>(lowest->stock)];
    }
}

Search::PassEnd Search::EndPass(Construction& k)
{
    ++k.passes;
    CollectUsed(*k.candidates, m_working);
    for (auto& c : *k.candidates)
        c.count = 0;
    if (NextLive(0) == m_n)
        return PassEnd::Complete;
    // Pieces still remaining weigh more in the next iteration; a weight raised by no piece stays,
    // so only the types with pieces remaining are visited when none is below zero.
    if (m_nonNegative) {
        for (int i = NextLive(0); i < m_n; i = NextLive(i + 1))
            RaiseWeight(m_weightsNext[static_cast<size_t>(i)], m_remaining[static_cast<size_t>(i)],
                        m_totalSum, m_n);
    } else {
        for (int i = 0; i < m_n; ++i)
            RaiseWeight(m_weightsNext[static_cast<size_t>(i)], m_remaining[static_cast<size_t>(i)],
                        m_totalSum, m_n);
    }
    if (k.regenerations >= 1 && k.placements == 0) {
        if (!k.openedUp) {
            OpenUpStock(k);
            return PassEnd::Continue;
        }
        if (!m_regenerateOpenedUp || k.regeneratedOpenedUp)
            return PassEnd::Failed;
        k.regeneratedOpenedUp = true;
    }
    k.placements = 0;
    ++k.regenerations;
    const int count = Regenerate(k.remainingBars, m_regeneratedView);
    m_engine.m_searchStats.largestRegeneratedPool =
        std::max(m_engine.m_searchStats.largestRegeneratedPool, count);
    k.candidates = &m_regeneratedView;
    return PassEnd::Continue;
}

void Search::OpenUpStock(Construction& k)
{
    k.openedUp = true;
    for (size_t s = 0; s < k.remainingBars.size(); ++s)
        if (m_isSheet[s])
            k.remainingBars[s] = OpenedUpBars;
    k.passes = 0;
    k.candidates = &m_poolView;
}

void Search::AdjustWeights()
{
    // The construction's patterns by area utilisation, best first (stable).
    std::vector<double> util;
    util.reserve(m_working.schemes.size());
    for (const auto& p : m_working.schemes)
        util.push_back(p.UtRateShape());
    std::vector<size_t> order(m_working.schemes.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return util[a] > util[b]; });
    std::vector<TPacket> sorted;
    sorted.reserve(order.size());
    for (size_t k : order)
        sorted.push_back(std::move(m_working.schemes[k]));
    m_working.schemes = std::move(sorted);

    // The pieces of the poorer half weigh more next time, those of the better half less, once per bar.
    const int k = m_working.Count();
    // Once a bar changes no weight, the pattern's further bars change none either.
    auto raise = [&](const TPacket& p) {
        for (int b = 0; b < p.p_number; ++b)
            if (!MinusSquare(m_weightsNext, p.counts.data(), p.counts.data() + p.counts.size()))
                break;
    };
    if (k >= 2)
        raise(m_working[k - 1]);
    for (int pos = k - 2; pos >= k / 2 + 1; --pos)
        raise(m_working[pos]);
    for (int pos = 0; pos <= k / 2 - 1; ++pos) {
        const TPacket& p = m_working[pos];
        for (int b = 0; b < p.p_number; ++b)
            if (!PlusSquare(m_weightsNext, p.counts.data(), p.counts.data() + p.counts.size()))
                break;
    }
}

bool Search::Accept(bool openedUp)
{
    TOptimize2d& engine = m_engine;
    bool accept = false;
    if (engine.best_result.Empty())
        accept = true;
    else if (openedUp)
        accept = false;
    else
        accept = engine.CompareResult(engine.best_result, m_working) < 0;
    if (accept)
        engine.best_result.Copy(m_working);
    return accept;
}

std::string Search::Finish()
{
    TOptimize2d& engine = m_engine;
    if (engine.best_result.Empty()) {
        std::string error = m_settings.Messages.MSG_CANT_GET_RESULT;
        if (m_settings.MinOffcutSize > 0)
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
    // One search object for both runs: its lists of candidates keep their room.
    Search search(*this, m_Optimize_way);
    std::string error = search.Run(false);
    if (error.empty())
        return error;
    // No construction succeeded. When the stock ran short and the first pool takes none of the
    // remaining pieces, the search above fails even with stock to open up; it runs again from the
    // same start, regenerating the pool for the remaining pieces, so that results found without
    // this step stay exactly as they are. Later material types draw the numbers they would draw
    // after the failed search.
    const int64_t failedState = settings.EngineRandomState;
    settings.EngineRandomState = startState;
    error = search.Run(true);
    settings.EngineRandomState = failedState;
    return error;
}

} // namespace barvell::engine
