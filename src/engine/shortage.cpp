/*
 * Settles a cutting plan that uses more bars of some stock rows than those rows hold.
 * SettleShortage builds a Settlement over the plan's pattern list, edits it in place and reports
 * bars used per row before and after, bars bought and pieces left uncut. The steps run in a fixed
 * order: move overdrawn bars onto rows with bars left, move the rest onto the standard bar or give
 * their pieces back and cut them again, move onto bars left once more, then join equal patterns.
 * Rows and pieces are matched to patterns by label throughout.
 */
#include "engine/shortage.h"

#include "engine/packet.h"
#include "engine/pattern_join.h"
#include "engine/pubfunc.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

namespace barvell::engine {

namespace {

// The plan of one material type while it is settled: its patterns and the stock rows they use.
class Settlement
{
  public:
    // Holds a reference to plan.schemes, so every step edits the caller's plan directly; the
    // stock, piece and wanted lists must outlive the object.
    Settlement(TSchemes& plan, const TPanels& stocks, const TPanels& pieces, const TPanels& wanted,
               int32_t bladeWidth, int standard)
        : m_patterns(plan.schemes), m_stocks(stocks), m_pieces(pieces), m_wanted(wanted), m_blade(bladeWidth),
          m_standard(standard)
    {
        // emplace keeps the first row of a repeated label, so later rows with the same label never
        // receive patterns by lookup.
        for (int s = 0; s < stocks.Count(); ++s)
            m_stockIndex.emplace(stocks[s].p_lab, s);
        for (int i = 0; i < pieces.Count(); ++i)
            m_pieceIndex.emplace(pieces[i].p_lab, i);
    }

    // The stock row a pattern is cut from (by label), -1 when none.
    int StockOf(const TPacket& pattern) const
    {
        const auto found = m_stockIndex.find(pattern.p_lab);
        return found == m_stockIndex.end() ? -1 : found->second;
    }

    // Bars drawn from each stock row, summed over the p_number of every pattern; a pattern whose
    // label matches no row adds nothing.
    std::vector<int64_t> Used() const
    {
        std::vector<int64_t> used(static_cast<size_t>(m_stocks.Count()), 0);
        for (const TPacket& pattern : m_patterns)
            if (const int s = StockOf(pattern); s >= 0)
                used[static_cast<size_t>(s)] += pattern.p_number;
        return used;
    }

    // True when any row's bars in use exceed its p_number, which is the row's available quantity.
    bool AnyOverdrawn() const
    {
        const std::vector<int64_t> used = Used();
        for (int s = 0; s < m_stocks.Count(); ++s)
            if (used[static_cast<size_t>(s)] > m_stocks[s].p_number)
                return true;
        return false;
    }

    // The bar of row s (length with one blade width) holds `length` (pieces with their blades).
    bool Holds(int s, int64_t length) const { return length <= int64_t{m_stocks[s].p_cx} + m_blade; }

    // Step 1: bars of overdrawn rows onto rows with bars left, longer patterns first, each onto
    // the shortest row that holds it.
    void MoveOntoBarsLeft()
    {
        const std::vector<int64_t> used = Used();
        std::vector<int64_t> excess(used.size(), 0);
        std::vector<int64_t> left(used.size(), 0);
        for (int s = 0; s < m_stocks.Count(); ++s) {
            const size_t ps = static_cast<size_t>(s);
            excess[ps] = std::max<int64_t>(0, used[ps] - m_stocks[s].p_number);
            left[ps] = std::max<int64_t>(0, m_stocks[s].p_number - used[ps]);
        }
        // Indices are taken before any move. Move only appends, so these indices stay valid and
        // the appended copies are never visited again in this pass.
        std::vector<size_t> candidates;
        for (size_t p = 0; p < m_patterns.size(); ++p)
            if (const int s = StockOf(m_patterns[p]); s >= 0 && excess[static_cast<size_t>(s)] > 0)
                candidates.push_back(p);
        std::stable_sort(candidates.begin(), candidates.end(), [this](size_t a, size_t b) {
            return m_patterns[a].UsedLength() > m_patterns[b].UsedLength();
        });
        for (size_t p : candidates) {
            const size_t from = static_cast<size_t>(StockOf(m_patterns[p]));
            // Each round moves the least of the row's excess, the pattern's bars and the target's
            // bars left. Example: excess 5, pattern 3 bars, target 2 left moves 2, then looks for
            // another row for the last bar.
            while (excess[from] > 0 && m_patterns[p].p_number > 0) {
                const int to = ShortestHolding(m_patterns[p].UsedLength(), left);
                if (to < 0)
                    break;
                const int64_t bars =
                    std::min({excess[from], int64_t{m_patterns[p].p_number}, left[static_cast<size_t>(to)]});
                Move(p, to, bars);
                excess[from] -= bars;
                left[static_cast<size_t>(to)] -= bars;
            }
        }
    }

    // Step 2: what rows other than the standard bar still overdraw.
    void BuyOnlyStandardBars(std::vector<int64_t>& uncut)
    {
        // The standard row's excess stays zero, so its own bars are never given back; bars moved
        // onto it beyond its quantity count as bought.
        const std::vector<int64_t> used = Used();
        std::vector<int64_t> excess(used.size(), 0);
        std::vector<int64_t> left(used.size(), 0);
        for (int s = 0; s < m_stocks.Count(); ++s) {
            const size_t ps = static_cast<size_t>(s);
            if (s != m_standard)
                excess[ps] = std::max<int64_t>(0, used[ps] - m_stocks[s].p_number);
            left[ps] = std::max<int64_t>(0, m_stocks[s].p_number - used[ps]);
        }
        // Whole patterns onto the standard bar where they fit.
        const size_t count = m_patterns.size();
        // Bounded by the size before any move, so patterns appended here are not looked at again;
        // with no standard bar (-1) this loop is skipped.
        for (size_t p = 0; p < count && m_standard >= 0; ++p) {
            const int s = StockOf(m_patterns[p]);
            if (s < 0 || excess[static_cast<size_t>(s)] == 0 ||
                !Holds(m_standard, m_patterns[p].UsedLength()))
                continue;
            const int64_t bars = std::min(excess[static_cast<size_t>(s)], int64_t{m_patterns[p].p_number});
            Move(p, m_standard, bars);
            excess[static_cast<size_t>(s)] -= bars;
        }
        // The other bars give their pieces back.
        std::vector<int64_t> pool(static_cast<size_t>(m_pieces.Count()), 0);
        for (size_t p = 0; p < count; ++p) {
            const int s = StockOf(m_patterns[p]);
            if (s < 0 || excess[static_cast<size_t>(s)] == 0)
                continue;
            TPacket& pattern = m_patterns[p];
            const int64_t bars = std::min(excess[static_cast<size_t>(s)], int64_t{pattern.p_number});
            for (const CountEntry& e : pattern.counts)
                if (const int i = PieceOf(pattern, e.index); i >= 0)
                    pool[static_cast<size_t>(i)] += bars * e.count;
            pattern.p_number -= static_cast<int32_t>(bars);
            excess[static_cast<size_t>(s)] -= bars;
        }
        // Nothing was given back, so nothing is cut again and the left counts are untouched.
        if (std::all_of(pool.begin(), pool.end(), [](int64_t n) { return n == 0; }))
            return;
        // Only what the wanted quantities still need is cut again.
        const std::vector<int64_t> cut = Cut();
        for (size_t i = 0; i < pool.size(); ++i)
            pool[i] =
                std::min(pool[i], std::max<int64_t>(0, m_wanted[static_cast<int>(i)].p_number - cut[i]));
        CutAgain(pool, left, uncut);
    }

    // Equal patterns on the same bar become one; patterns without bars go.
    void JoinEqualPatterns()
    {
        std::vector<TPacket> joined;
        PatternJoiner joiner(joined, true);
        for (const TPacket& pattern : m_patterns)
            if (pattern.p_number > 0)
                joiner.Join(pattern);
        m_patterns = std::move(joined);
    }

  private:
    // The row with bars left that holds `length`, the shortest first (then the first); -1 when none.
    int ShortestHolding(int64_t length, const std::vector<int64_t>& left) const
    {
        // Only rows with bars left and long enough count. Ties on length keep the earlier row
        // because the test is strict.
        int best = -1;
        for (int s = 0; s < m_stocks.Count(); ++s) {
            if (left[static_cast<size_t>(s)] <= 0 || !Holds(s, length))
                continue;
            if (best < 0 || m_stocks[s].p_cx < m_stocks[best].p_cx)
                best = s;
        }
        return best;
    }

    // The pattern on the bar of row s: the row's label, index, lengths with one blade width,
    // price, texts, owner and priority.
    TPacket OnBar(const TPacket& pattern, int s) const
    {
        const T2DStock& stock = m_stocks[s];
        // The copy keeps the pattern's counts and piece list; only the stock fields change, so
        // StockOf now finds row s.
        TPacket moved = pattern;
        moved.p_cx = stock.p_cx + m_blade;
        moved.p_cy = stock.p_cy + m_blade;
        moved.p_lab = stock.p_lab;
        moved.p_id = s;
        moved.p_cost = stock.p_cost;
        moved.disp_XSize = stock.disp_XSize;
        moved.disp_YSize = stock.disp_YSize;
        moved.disp_Comment = stock.disp_Comment;
        moved.owner = stock.owner;
        moved.Priority = stock.Priority;
        return moved;
    }

    // Moves `bars` bars of pattern p onto row `to`.
    void Move(size_t p, int to, int64_t bars)
    {
        // Callers never pass more bars than the pattern has, so its p_number cannot go negative.
        TPacket moved = OnBar(m_patterns[p], to);
        moved.p_number = static_cast<int32_t>(bars);
        m_patterns[p].p_number -= static_cast<int32_t>(bars);
        m_patterns.push_back(std::move(moved));
        m_changed = true;
    }

    // The piece type (position in m_pieces) of a count of the pattern, by label.
    int PieceOf(const TPacket& pattern, int index) const
    {
        // A count's piece is found by its label in the piece list; -1 leaves it out of the sums.
        const auto found = m_pieceIndex.find(pattern.Piece(index).p_lab);
        return found == m_pieceIndex.end() ? -1 : found->second;
    }

    // Pieces cut per piece type.
    std::vector<int64_t> Cut() const
    {
        std::vector<int64_t> cut(static_cast<size_t>(m_pieces.Count()), 0);
        for (const TPacket& pattern : m_patterns)
            for (const CountEntry& e : pattern.counts)
                if (const int i = PieceOf(pattern, e.index); i >= 0)
                    cut[static_cast<size_t>(i)] += int64_t{e.count} * pattern.p_number;
        return cut;
    }

    // Cuts the pooled pieces, longest first, into the first open bar with room, else a new bar:
    // the shortest row with bars left that holds the piece, else a bought standard bar.
    void CutAgain(const std::vector<int64_t>& pool, std::vector<int64_t>& left, std::vector<int64_t>& uncut)
    {
        struct Bar
        {
            int stock;
            int64_t room;
            std::vector<int32_t> counts;
        };
        // Piece types by length, longest first; stable_sort keeps list order among equal lengths.
        std::vector<int> order(static_cast<size_t>(m_pieces.Count()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return m_pieces[a].p_cx > m_pieces[b].p_cx; });
        std::vector<Bar> bars;
        for (int i : order) {
            const int64_t length = int64_t{m_pieces[i].p_cx} + m_blade;
            for (int64_t n = 0; n < pool[static_cast<size_t>(i)]; ++n) {
                // First fit: the earliest open bar whose room takes the piece with its blade.
                auto open = std::find_if(bars.begin(), bars.end(),
                                         [length](const Bar& b) { return b.room >= length; });
                if (open == bars.end()) {
                    // A new bar uses up one bar left of its row; the standard bar is the fallback
                    // and adds to the bought count.
                    int stock = ShortestHolding(length, left);
                    if (stock >= 0)
                        --left[static_cast<size_t>(stock)];
                    else if (m_standard >= 0 && Holds(m_standard, length))
                        stock = m_standard;
                    // No row holds this piece, so it is counted as uncut and the next copy is
                    // tried.
                    if (stock < 0) {
                        ++uncut[static_cast<size_t>(i)];
                        continue;
                    }
                    // Room starts at the row length plus one blade. Example: row 6000, blade 5
                    // gives 6005; pieces of 2500 take 2505 each, so two fit and 995 is left.
                    bars.push_back({stock, int64_t{m_stocks[stock].p_cx} + m_blade,
                                    std::vector<int32_t>(order.size(), 0)});
                    open = bars.end() - 1;
                }
                open->room -= length;
                ++open->counts[static_cast<size_t>(i)];
            }
        }
        if (bars.empty())
            return;
        // The new patterns count over the pieces as given, with one blade width each.
        auto list = std::make_shared<TPanels>(m_pieces);
        // One copy of the piece list, shared by every new pattern, with blade widths added and ids
        // set to positions so that SetNumber(i) refers to piece type i.
        for (int i = 0; i < list->Count(); ++i) {
            T2DStock& piece = (*list)[i];
            piece.RemoveDispValue();
            piece.p_cx += m_blade;
            piece.p_cy += m_blade;
            piece.p_id = i;
            piece.CopyExtInfo(m_pieces[i], m_blade);
        }
        std::shared_ptr<const TPanels> shared = std::move(list);
        // Each bar becomes its own pattern of one bar; identical ones are merged later by
        // JoinEqualPatterns.
        for (const Bar& bar : bars) {
            T2DStock frame = m_stocks[bar.stock];
            frame.p_cx += m_blade;
            frame.p_cy += m_blade;
            frame.p_id = bar.stock;
            TPacket pattern = PatternFrame(frame, shared);
            for (size_t i = 0; i < bar.counts.size(); ++i)
                pattern.SetNumber(static_cast<int>(i), bar.counts[i]);
            pattern.p_number = 1;
            m_patterns.push_back(std::move(pattern));
        }
        m_changed = true;
    }

  public:
    bool m_changed = false;

  private:
    std::vector<TPacket>& m_patterns;
    const TPanels& m_stocks;
    const TPanels& m_pieces;
    const TPanels& m_wanted;
    int32_t m_blade;
    int m_standard;
    std::map<std::string, int> m_stockIndex;
    std::map<std::string, int> m_pieceIndex;
};

// A length as Update All writes it: digits, and a decimal point with digits after it.
bool IsLengthText(std::string_view text)
{
    // Examples: "12" and "12.5" pass; "12.", ".5", "" and "1a" fail.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return !whole.empty() && digits(whole) && digits(fraction) &&
           (point == std::string_view::npos || !fraction.empty());
}

} // namespace

// With a prefix, only the label's start is tested. Without one, the label must end in an
// underscore followed by the formatted text of 1000, and everything before that must be a length
// text.
bool IsOffcutRow(std::string_view label, std::string_view offcutPrefix)
{
    if (!offcutPrefix.empty())
        return label.starts_with(offcutPrefix);
    const std::string unit = "_" + NumberFormat().IntToExtStr(1000);
    return label.size() > unit.size() && label.ends_with(unit) &&
           IsLengthText(label.substr(0, label.size() - unit.size()));
}

// Picks the non-offcut row with the lowest Priority, the longest on ties, else the earlier one; -1
// when every row is an offcut or there are none.
int StandardBar(const TPanels& stocks, std::string_view offcutPrefix)
{
    int best = -1;
    for (int s = 0; s < stocks.Count(); ++s) {
        const T2DStock& stock = stocks[s];
        if (IsOffcutRow(stock.p_lab, offcutPrefix))
            continue;
        if (best < 0 || stock.Priority < stocks[best].Priority ||
            (stock.Priority == stocks[best].Priority && stock.p_cx > stocks[best].p_cx))
            best = s;
    }
    return best;
}

// Bought and Uncut are sized to the stock and piece lists and start at zero; UsedBefore is always
// filled, even when nothing changes.
ShortageSettlement SettleShortage(TSchemes& plan, const TPanels& stocks, const TPanels& pieces,
                                  const TPanels& wanted, int32_t bladeWidth, std::string_view offcutPrefix)
{
    ShortageSettlement result;
    result.Bought.assign(static_cast<size_t>(stocks.Count()), 0);
    result.Uncut.assign(static_cast<size_t>(pieces.Count()), 0);
    const int standard = StandardBar(stocks, offcutPrefix);
    Settlement settlement(plan, stocks, pieces, wanted, bladeWidth, standard);
    result.UsedBefore = settlement.Used();
    result.UsedAfter = result.UsedBefore;
    // A plan with no overdrawn row is left untouched, with Changed false and UsedAfter equal to
    // UsedBefore.
    if (!settlement.AnyOverdrawn())
        return result;
    settlement.MoveOntoBarsLeft();
    settlement.BuyOnlyStandardBars(result.Uncut);
    // The second pass can move standard bars bought in step 2 onto rows that still have bars left.
    settlement.MoveOntoBarsLeft();
    settlement.JoinEqualPatterns();
    result.Changed = settlement.m_changed;
    result.UsedAfter = settlement.Used();
    // Bars bought are whatever use still exceeds a row's quantity after settling, mostly on the
    // standard row.
    for (int s = 0; s < stocks.Count(); ++s)
        result.Bought[static_cast<size_t>(s)] =
            std::max<int64_t>(0, result.UsedAfter[static_cast<size_t>(s)] - stocks[s].p_number);
    return result;
}

} // namespace barvell::engine
