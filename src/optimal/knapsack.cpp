/*
 * Solves the bounded integer knapsack for one set of item weights and several bar capacities at
 * once: given a value and a maximum count per item, each returned Fill holds the counts and the
 * total value of the best filling of one capacity, in the order of the capacities. With branching
 * first, Solve tries an enumeration of up to three pieces, then a branch and bound with a node
 * limit. Otherwise it uses a dynamic-programming table over lengths divided by their common
 * divisor when the table's cells stay within the limit, and an unlimited branch and bound when
 * they do not. Greedy gives a quick filling instead. Every method adds its effort to m_work,
 * branching clears m_exact when it gives up, and the skip counter carries over from one call of
 * Solve to the next.
 */
#include "optimal/knapsack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace barvell::optimal {

namespace {

// Values closer than this are taken as equal, so that rounding noise never decides a choice.
constexpr double ValueTolerance = 1e-12;

// An item a bar of the capacity can take with a gain: its index, weight, value and how many fit.
struct Item
{
    // Position in the caller's weight, value and bound vectors, so a Fill can be written back by
    // it after the items are sorted.
    int index;
    int64_t weight;
    double value;
    int32_t bound;
};

// The items of positive value of which at least one fits the capacity, at most as many as fit.
std::vector<Item> WorthTaking(const std::vector<int64_t>& weights, const std::vector<double>& values,
                              const std::vector<int32_t>& bounds, int64_t capacity)
{
    std::vector<Item> items;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Caps the count by what fits: bound 5, weight 2500 and capacity 6000 give min(5, 2) = 2;
        // an item that does not fit even once gets 0 and is dropped.
        const int64_t bound = std::min<int64_t>(bounds[i], capacity / weights[i]);
        if (values[i] > ValueTolerance && bound > 0)
            items.push_back({static_cast<int>(i), weights[i], values[i], static_cast<int32_t>(bound)});
    }
    return items;
}

} // namespace

// Every weight and capacity is a multiple of m_unit, their greatest common divisor, so the table
// counts cells in that unit: weights 1500 and 2500 with a capacity of 6000 give unit 500 and 13
// cells instead of 6001.
Knapsack::Knapsack(std::vector<int64_t> weights, std::vector<int64_t> capacities, int64_t tableLimit)
    : m_weights(std::move(weights)), m_capacities(std::move(capacities)), m_tableLimit(tableLimit)
{
    int64_t unit = 0;
    for (int64_t w : m_weights)
        unit = std::gcd(unit, w);
    for (int64_t c : m_capacities)
        unit = std::gcd(unit, c);
    // All weights and capacities zero, or none given, leave a gcd of 0; a unit of 1 keeps the
    // divisions by it defined.
    m_unit = unit > 0 ? unit : 1;
}

std::vector<Knapsack::Fill> Knapsack::Solve(const std::vector<double>& values,
                                            const std::vector<int32_t>& bounds)
{
    // Cleared by any branch and bound that reaches its node limit; reset here so each call starts
    // exact.
    m_exact = true;
    const int64_t largest =
        m_capacities.empty() ? 0 : *std::max_element(m_capacities.begin(), m_capacities.end());

    // Each item split into chunks of 1, 2, 4, ... pieces: every count up to the bound is a sum of
    // distinct chunks, so a 0/1 table over the chunks solves the bounded problem. An item whose
    // bound is no limit in the largest bar is one chunk taken as often as it fits.
    std::vector<Chunk> chunks;
    for (size_t i = 0; i < m_weights.size(); ++i) {
        if (values[i] <= ValueTolerance)
            continue;
        // Since every capacity is at most the largest, a count the table reaches for this
        // unbounded chunk never exceeds the item's bound; the item must also fit the largest bar
        // at least twice.
        if (m_branchingFirst && bounds[i] >= largest / m_weights[i] && largest / m_weights[i] > 1) {
            chunks.push_back({static_cast<int>(i), 1, m_weights[i] / m_unit, values[i], true});
            continue;
        }
        int64_t bound = std::min<int64_t>(bounds[i], largest / m_weights[i]);
        // A bound of 13 gives chunks of 1, 2, 4 and 6 pieces (the last cut to what is left), and
        // every count from 0 to 13 is a sum of some of them.
        for (int64_t size = 1; bound > 0; size *= 2) {
            const int64_t take = std::min(size, bound);
            chunks.push_back({static_cast<int>(i), static_cast<int32_t>(take), take * m_weights[i] / m_unit,
                              static_cast<double>(take) * values[i]});
            bound -= take;
        }
    }
    // One cell per unit of length from 0 up to the largest capacity; a table limit of zero or less
    // never allows the table.
    const int64_t steps = largest / m_unit + 1;
    const int64_t cells = static_cast<int64_t>(chunks.size()) * steps;
    m_usedTable = m_tableLimit > 0 && cells <= m_tableLimit;
    // The three-piece enumeration answers only when no capacity holds more than three of the
    // lightest useful item; the first capacity it cannot answer ends the attempt for all of them.
    if (m_branchingFirst) {
        std::vector<Fill> fills;
        for (int64_t capacity : m_capacities) {
            fills.push_back(SolveByTriples(values, bounds, capacity));
            if (fills.back().counts.empty())
                break;
        }
        if (!fills.empty() && !fills.back().counts.empty()) {
            m_usedTable = false;
            return fills;
        }
    }
    // After a branch and bound has given up, the next SkipAfterGivingUp calls that can use the
    // table go straight to it.
    if (m_usedTable && m_branchingFirst && m_skipBranching > 0) {
        --m_skipBranching;
    } else if (m_usedTable && m_branchingFirst) {
        // A node costs about one step per item: the share of the table's work buys this many.
        const int64_t nodeLimit =
            cells / BranchingShare / static_cast<int64_t>(std::max<size_t>(1, m_weights.size()));
        const int64_t nodesBefore = m_nodes;
        std::vector<Fill> fills;
        for (int64_t capacity : m_capacities) {
            // Each capacity gets only what the earlier ones left of the node limit, and the first
            // one that runs out ends the attempt.
            fills.push_back(SolveByBranching(values, bounds, capacity, nodeLimit - (m_nodes - nodesBefore)));
            if (!m_exact)
                break;
        }
        if (m_exact) {
            m_usedTable = false;
            return fills;
        }
        // The table then redoes every capacity, so the partial answers of branching are dropped
        // and exactness is restored.
        m_exact = true;
        m_skipBranching = SkipAfterGivingUp;
    }
    if (m_usedTable)
        return SolveByTable(chunks);
    // Without the table, each capacity is solved by branch and bound with the node limit its
    // declaration gives by default.
    std::vector<Fill> fills;
    for (int64_t capacity : m_capacities)
        fills.push_back(SolveByBranching(values, bounds, capacity));
    return fills;
}

// Fills each capacity twice, by value per length and by value alone, taking at each step as many
// of the item as its bound and the room left allow. Example: with weights 6 and 10, values 7 and
// 10 and a capacity of 10, density takes one 6 for 7 and leaves 4, while the value order takes one
// 10 for 10, so the second fill is kept.
std::vector<Knapsack::Fill> Knapsack::Greedy(const std::vector<double>& values,
                                             const std::vector<int32_t>& bounds)
{
    std::vector<size_t> byDensity;
    for (size_t i = 0; i < m_weights.size(); ++i)
        if (values[i] > ValueTolerance && bounds[i] > 0)
            byDensity.push_back(i);
    std::vector<size_t> byValue(byDensity);
    // Compares value per weight by cross-multiplying, with no division; the stable sort keeps
    // index order on ties.
    std::stable_sort(byDensity.begin(), byDensity.end(), [&](size_t a, size_t b) {
        return values[a] * static_cast<double>(m_weights[b]) > values[b] * static_cast<double>(m_weights[a]);
    });
    std::stable_sort(byValue.begin(), byValue.end(),
                     [&](size_t a, size_t b) { return values[a] > values[b]; });

    m_work += static_cast<int64_t>(2 * byDensity.size() * m_capacities.size() + m_weights.size());
    std::vector<Fill> fills;
    for (int64_t capacity : m_capacities) {
        Fill best;
        for (const auto* order : {&byDensity, &byValue}) {
            Fill fill;
            fill.counts.assign(m_weights.size(), 0);
            int64_t room = capacity;
            for (size_t i : *order) {
                const int64_t n = std::min<int64_t>(bounds[i], room / m_weights[i]);
                fill.counts[i] = static_cast<int32_t>(n);
                fill.value += static_cast<double>(n) * values[i];
                room -= n * m_weights[i];
            }
            // The density fill stays unless the value fill beats it by more than the tolerance.
            if (best.counts.empty() || fill.value > best.value + ValueTolerance)
                best = std::move(fill);
        }
        fills.push_back(std::move(best));
    }
    return fills;
}

// All cells start at 0, so m_best[c] ends as the best value within at most c units, not exactly c.
// One bit per chunk and cell in m_taken records whether that chunk improved the cell, which the
// trace-back reads.
std::vector<Knapsack::Fill> Knapsack::SolveByTable(const std::vector<Chunk>& chunks)
{
    const int64_t largest = *std::max_element(m_capacities.begin(), m_capacities.end()) / m_unit;
    const size_t steps = static_cast<size_t>(largest) + 1;
    const size_t words = (steps + 63) / 64;
    m_best.assign(steps, 0.0);
    m_taken.assign(chunks.size() * words, 0);
    m_work += static_cast<int64_t>(chunks.size() * steps);
    for (size_t k = 0; k < chunks.size(); ++k) {
        const Chunk& chunk = chunks[k];
        const size_t w = static_cast<size_t>(chunk.weight);
        uint64_t* taken = &m_taken[k * words];
        double* best = m_best.data();
        if (chunk.unbounded) {
            // From the bottom: a cell may build on a lower one that already holds this item.
            for (size_t c = w; c < steps; ++c) {
                const double with = best[c - w] + chunk.value;
                if (with > best[c] + ValueTolerance) {
                    best[c] = with;
                    taken[c / 64] |= uint64_t{1} << (c % 64);
                }
            }
            continue;
        }
        if (w >= 64) {
            // Word by word from the top: a cell reads only cells at least one word lower, which
            // this chunk has not touched yet, so the cells of a word need no order and no branch.
            for (size_t word = words; word-- > w / 64;) {
                // Cells below the chunk's weight stay as they are, and the top word stops at the
                // last cell.
                const size_t low = std::max(word * 64, w);
                const size_t high = std::min(word * 64 + 64, steps);
                uint64_t bits = 0;
                for (size_t c = low; c < high; ++c) {
                    const double with = best[c - w] + chunk.value;
                    const bool take = with > best[c] + ValueTolerance;
                    best[c] = take ? with : best[c];
                    bits |= uint64_t{take} << (c - word * 64);
                }
                // Writing the whole word is enough, since m_taken was cleared and this chunk
                // writes each of its words once.
                taken[word] = bits;
            }
            continue;
        }
        // From the top, so each cell reads a lower cell this chunk has not updated yet and takes
        // the chunk at most once.
        for (size_t c = steps; c-- > w;) {
            const double with = best[c - w] + chunk.value;
            if (with > best[c] + ValueTolerance) {
                best[c] = with;
                taken[c / 64] |= uint64_t{1} << (c % 64);
            }
        }
    }
    std::vector<Fill> fills;
    for (int64_t capacity : m_capacities) {
        Fill fill;
        fill.counts.assign(m_weights.size(), 0);
        size_t c = static_cast<size_t>(capacity / m_unit);
        fill.value = m_best[c];
        // Walks the chunks in reverse from the capacity's cell: a set bit means the chunk is in
        // the best filling of the current cell, so its pieces are counted and its weight is taken
        // off. An unbounded chunk is followed down while its bit stays set, a bounded one at most
        // once.
        for (size_t k = chunks.size(); k-- > 0;) {
            while (m_taken[k * words + c / 64] >> (c % 64) & 1) {
                fill.counts[static_cast<size_t>(chunks[k].item)] += chunks[k].count;
                c -= static_cast<size_t>(chunks[k].weight);
                if (!chunks[k].unbounded)
                    break;
            }
        }
        fills.push_back(std::move(fill));
    }
    return fills;
}

// Exact only when at most three pieces fit; it returns empty counts when the lightest useful item
// fits more than three times. Example: in capacity 10, weight 3 (value 4, bound 3) and weight 4
// (value 6, bound 1) are tried. The pair 3+3 leaves 4 and takes the 4 as third piece, for 14, and
// the pair 3+4 leaves 3 and takes another 3, also 14, so the first stays.
Knapsack::Fill Knapsack::SolveByTriples(const std::vector<double>& values, const std::vector<int32_t>& bounds,
                                        int64_t capacity)
{
    std::vector<Item> items = WorthTaking(m_weights, values, bounds, capacity);
    Fill best;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.weight < b.weight; });
    if (!items.empty() && capacity / items.front().weight > 3)
        return best;
    best.counts.assign(m_weights.size(), 0);
    const size_t n = items.size();
    // For the items up to each position (by weight): the three of the highest value.
    constexpr size_t None = SIZE_MAX;
    std::vector<std::array<size_t, 3>> top(n, {None, None, None});
    // Each new item is carried down the three slots and swaps into the first one it beats, so
    // every top[k] stays in falling order of value.
    for (size_t k = 0; k < n; ++k) {
        std::array<size_t, 3> t = k > 0 ? top[k - 1] : std::array<size_t, 3>{None, None, None};
        size_t carry = k;
        for (size_t& slot : t) {
            if (slot == None || items[carry].value > items[slot].value + ValueTolerance) {
                std::swap(slot, carry);
                if (carry == None)
                    break;
            }
        }
        top[k] = t;
    }
    // The last position whose item weighs at most `room`, or None.
    auto upTo = [&](int64_t room) {
        const auto end = std::upper_bound(items.begin(), items.end(), room,
                                          [](int64_t r, const Item& item) { return r < item.weight; });
        return end == items.begin() ? None : static_cast<size_t>(end - items.begin() - 1);
    };
    std::array<size_t, 3> chosen{None, None, None};
    double bestValue = 0.0;
    auto consider = [&](size_t a, size_t b, size_t c, double value) {
        if (value > bestValue + ValueTolerance) {
            bestValue = value;
            chosen = {a, b, c};
        }
    };
    int64_t steps = static_cast<int64_t>(n);
    for (size_t a = 0; a < n; ++a) {
        consider(a, None, None, items[a].value);
        const int64_t afterA = capacity - items[a].weight;
        // b starts at a, so each pair is tried once with the lighter item first, and the weight
        // order lets the loop stop at the first b that no longer fits.
        for (size_t b = a; b < n && items[b].weight <= afterA; ++b) {
            if (b == a && items[a].bound < 2)
                continue;
            ++steps;
            const double pair = items[a].value + items[b].value;
            consider(a, b, None, pair);
            const size_t last = upTo(afterA - items[b].weight);
            if (last == None)
                continue;
            // The best third the bounds allow: one of the three best, as at most two are taken.
            for (size_t c : top[last]) {
                if (c == None)
                    break;
                const int32_t taken = 1 + (c == a ? 1 : 0) + (c == b ? 1 : 0);
                if (taken <= items[c].bound) {
                    consider(a, b, c, pair + items[c].value);
                    break;
                }
            }
        }
    }
    // Four work units for each item and each pair tried.
    m_work += steps * 4;
    best.value = bestValue;
    for (size_t k : chosen)
        if (k != None)
            ++best.counts[static_cast<size_t>(items[k].index)];
    return best;
}

// Depth-first over the items in falling value per length, trying for each the most that fits
// first, down to none. Passing nodeLimit ends the search and clears m_exact, and the best filling
// found by then is returned.
Knapsack::Fill Knapsack::SolveByBranching(const std::vector<double>& values,
                                          const std::vector<int32_t>& bounds, int64_t capacity,
                                          int64_t nodeLimit)
{
    std::vector<Item> items = WorthTaking(m_weights, values, bounds, capacity);
    // Best value per length first; the order decides ties, so it is stable.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.value * static_cast<double>(b.weight) > b.value * static_cast<double>(a.weight);
    });

    Fill best;
    best.counts.assign(m_weights.size(), 0);
    std::vector<int32_t> current(items.size(), 0);
    int64_t nodes = 0;

    // The linear relaxation of the items from `from` on: an upper bound of what they can add.
    auto relaxation = [&](size_t from, int64_t room) {
        double total = 0.0;
        // Example: room 10 with weight 4 (value 8, bound 1) and then weight 5 (value 9, bound 2)
        // gives 8, plus 9 for one of the second, plus 9 times 1/5 for the last unit, 18.8 in all.
        for (size_t k = from; k < items.size() && room > 0; ++k) {
            const int64_t fit = std::min<int64_t>(items[k].bound, room / items[k].weight);
            total += static_cast<double>(fit) * items[k].value;
            room -= fit * items[k].weight;
            if (fit < items[k].bound && room > 0) {
                total += items[k].value * static_cast<double>(room) / static_cast<double>(items[k].weight);
                break;
            }
        }
        return total;
    };

    auto branch = [&](auto& self, size_t k, int64_t room, double value) -> void {
        if (++nodes > nodeLimit) {
            m_exact = false;
            return;
        }
        // Every node is a complete filling, with the items from k on at zero, so it is recorded
        // whenever it beats the best.
        if (value > best.value + ValueTolerance) {
            best.value = value;
            std::fill(best.counts.begin(), best.counts.end(), 0);
            for (size_t j = 0; j < k; ++j)
                best.counts[static_cast<size_t>(items[j].index)] = current[j];
        }
        if (k == items.size() || room <= 0)
            return;
        // Because the items are sorted by density the relaxation bounds the subtree, which is cut
        // when it cannot beat the best by more than the tolerance.
        if (value + relaxation(k, room) <= best.value + ValueTolerance)
            return;
        const int32_t most = static_cast<int32_t>(std::min<int64_t>(items[k].bound, room / items[k].weight));
        // Once m_exact is false the sibling counts are skipped too, so the whole search unwinds
        // after the limit.
        for (int32_t n = most; n >= 0 && m_exact; --n) {
            current[k] = n;
            self(self, k + 1, room - n * items[k].weight, value + n * items[k].value);
        }
        current[k] = 0;
    };
    branch(branch, 0, capacity, 0.0);
    // m_nodes sums the nodes over all calls, and m_work counts each node as one step per item.
    m_nodes += nodes;
    m_work += nodes * static_cast<int64_t>(items.size());
    return best;
}

} // namespace barvell::optimal
