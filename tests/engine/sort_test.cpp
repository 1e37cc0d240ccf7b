// The pattern sort must reproduce the plain exchange sort exactly, ties included: regenerated pools
// are sorted this way and the search's results depend on the order.
#include "engine/schemes.h"
#include "engine/seeds.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace barvell::engine;
using barvell::testing::SplitMix;

namespace {

// The exchange sort as written: for every i, for every j > i, exchange when item j ranks strictly
// before item i (lower group, or the same group and a higher value).
std::vector<size_t> PlainOrder(const std::vector<int32_t>& group, const std::vector<double>& value)
{
    // The order holds input indices, not values, and starts as the identity, so items that never
    // exchange keep their input positions.
    std::vector<size_t> order(value.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // This sort is not stable for ties. With one group and values {1, 1, 2}: at i=0, j=2 ranks
    // first and swaps to give {2, 1, 0}, and the two equal items end up reversed. A stable library
    // sort would not reproduce that.
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j) {
            // a is read again for each j, because a swap at an earlier j has already put a new
            // item at order[i].
            const size_t a = order[i];
            const size_t b = order[j];
            if (group[b] < group[a] || (group[b] == group[a] && value[b] > value[a]))
                std::swap(order[i], order[j]);
        }
    return order;
}

// Shapes of the value sequence: random levels, runs that rise or fall with the index, one
// constant, or levels around zero with both zero signs.
enum class Shape { Random, Rising, Falling, AllEqual, Signed };

struct SortCase
{
    const char* name;
    // minSize and maxSize bound the item count drawn each round; equal bounds fix the size.
    int minSize;
    int maxSize;
    int distinctValues; // values drawn from this many levels: few levels, many ties
    int groups;         // material types
    Shape shape;
    // rounds is the number of arrays drawn and checked for the case.
    int rounds;
};

void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExchangeSort : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(ExchangeSort, SameOrderAsThePlainSort)
{
    const SortCase c = GetParam();
    // The seed comes from the case's fields. For "tiny" it is 8*31 + 3*7 + 1 = 270; "rising" and
    // "falling" both get 28111.
    SplitMix rng(static_cast<uint64_t>(c.maxSize * 31 + c.distinctValues * 7 + c.groups));
    ExchangeSortBuffers buffers;
    for (int round = 0; round < c.rounds; ++round) {
        const int n = c.minSize == c.maxSize ? c.minSize : rng.Range(c.minSize, c.maxSize);
        std::vector<int32_t> group(static_cast<size_t>(n));
        std::vector<double> value(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const auto u = static_cast<size_t>(k);
            group[u] = rng.Range(0, c.groups - 1);
            switch (c.shape) {
            case Shape::Random:
                // Levels are half-steps above 40. With 4 levels the values are 40, 40.5, 41 and
                // 41.5, so most items tie with others.
                value[u] = 40.0 + rng.Range(0, c.distinctValues - 1) * 0.5;
                break;
            case Shape::Rising:
                // Integer division makes runs of equal values. With n = 900 and 30 levels the step
                // is 30, so values 0..29 each appear 30 times, highest last. max(1, …) keeps the
                // divisor nonzero when n is below the level count.
                value[u] = k / std::max(1, n / c.distinctValues);
                break;
            case Shape::Falling:
                // Negated runs come out highest first, already in the ranking order.
                value[u] = -(k / std::max(1, n / c.distinctValues));
                break;
            case Shape::AllEqual:
                value[u] = 97.25;
                break;
            case Shape::Signed: // negative values, and zeros of both signs that compare equal
                // With 5 levels the values are (0..4 − 2) × 0.5, that is −1 to 1.
                value[u] = (rng.Range(0, c.distinctValues - 1) - c.distinctValues / 2) * 0.5;
                // -0.0 == 0 holds, so the comparison in PlainOrder treats both zeros as a tie.
                if (value[u] == 0 && rng.Range(0, 1) == 1)
                    value[u] = -0.0;
                break;
            }
        }
        const std::vector<size_t> plain = PlainOrder(group, value);
        // Both overloads must match: the one without buffers, and the one reusing buffers across
        // rounds.
        ASSERT_EQ(ExchangeSortOrder(group, value), plain) << "round " << round << ", " << n << " items";
        // The same through buffers kept from the rounds before, of other sizes and contents.
        ASSERT_EQ(ExchangeSortOrder(group, value, buffers), plain)
            << "round " << round << ", " << n << " items, reused buffers";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ExchangeSort,
                         ::testing::Values(SortCase{"tiny", 1, 8, 3, 1, Shape::Random, 400},
                                           SortCase{"tiny_two_types", 1, 8, 3, 2, Shape::Random, 400},
                                           SortCase{"heavy_ties", 20, 400, 4, 1, Shape::Random, 60},
                                           SortCase{"heavy_ties_two_types", 20, 400, 4, 2, Shape::Random, 60},
                                           SortCase{"many_values", 100, 800, 500, 1, Shape::Random, 20},
                                           SortCase{"rising", 2, 900, 30, 1, Shape::Rising, 20},
                                           SortCase{"rising_two_types", 2, 900, 30, 2, Shape::Rising, 20},
                                           SortCase{"falling", 2, 900, 30, 1, Shape::Falling, 10},
                                           SortCase{"all_equal", 1, 600, 1, 1, Shape::AllEqual, 10},
                                           SortCase{"signed_and_zeros", 1, 300, 5, 2, Shape::Signed, 100},
                                           SortCase{"large_ties", 5000, 5000, 12, 1, Shape::Random, 2},
                                           SortCase{"large_two_types", 5000, 5000, 40, 2, Shape::Random, 2},
                                           SortCase{"large_rising", 5000, 5000, 200, 2, Shape::Rising, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pools as the search regenerates them: every stock of the benchmark's medium instance filled
// from the pieces that remain after part of the demand is cut, sorted as the search sorts them.
TEST(ExchangeSort, RegeneratedPoolsOfAGeneratedInstance)
{
    const auto instance = barvell::testing::Generate(2026, 100, 2000, 3);
    const int32_t blade = 3000;
    auto pieces = std::make_shared<TPanels>();
    std::vector<int32_t> demand;
    for (const auto& p : instance.pieces) {
        T2DStock s;
        s.p_id = pieces->Count();
        s.p_lab = p.label;
        // The blade width is added to each piece's length and to the fixed height of 1000.
        s.p_cx = p.length + blade;
        s.p_cy = 1000 + blade;
        pieces->AddPanel(s);
        demand.push_back(p.maxQty);
    }
    // The engine's piece list is longest first.
    std::vector<size_t> order(demand.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // The stable sort keeps pieces of equal length in input order, so the list is reproducible.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return (*pieces)[int(a)].p_cx > (*pieces)[int(b)].p_cx; });
    auto sortedPieces = std::make_shared<TPanels>();
    std::vector<int32_t> allowedAll;
    for (size_t k : order) {
        T2DStock s = (*pieces)[int(k)];
        // Ids are renumbered to the new positions, and allowedAll follows the same order.
        s.p_id = sortedPieces->Count();
        sortedPieces->AddPanel(s);
        allowedAll.push_back(demand[k]);
    }

    SplitMix rng(99);
    int sortedPools = 0;
    for (int round = 0; round < 6; ++round) {
        std::vector<int32_t> remaining = allowedAll;
        for (auto& r : remaining)
            r = rng.Range(0, 9) < 7 ? 0 : rng.Range(0, r);
        TSchemes pool;
        for (const auto& s : instance.stocks) {
            T2DStock bar;
            // The stock's index in the instance serves as the bar's id.
            bar.p_id = static_cast<int32_t>(&s - instance.stocks.data());
            bar.p_cx = s.length + blade;
            bar.p_cy = 1000 + blade;
            bar.p_lab = s.label;
            TPacket frame = PatternFrame(bar, sortedPieces);
            TSeeds::FindAllSchemes(remaining, frame, pool, 2);
        }
        // Only pools above 1,024 patterns are compared; the check after the loop fails if no round
        // reaches that size.
        if (pool.Count() <= 1024)
            continue;
        ++sortedPools;
        // A single group leaves the utilization rate as the only key.
        std::vector<int32_t> group(pool.schemes.size(), 0);
        std::vector<double> util;
        for (size_t k = 0; k < pool.schemes.size(); ++k) {
            // Each pattern is tagged with its position before sorting, so the order after
            // SortUtilization can be read back as indices.
            pool.schemes[k].p_debugInt = static_cast<int32_t>(k);
            util.push_back(pool.schemes[k].UtRate(blade));
        }
        // The expected order is taken before SortUtilization, which reorders pool.schemes in
        // place.
        const std::vector<size_t> want = PlainOrder(group, util);
        pool.SortUtilization(blade);
        std::vector<size_t> got;
        for (const auto& p : pool.schemes)
            got.push_back(static_cast<size_t>(p.p_debugInt));
        EXPECT_EQ(got, want) << "round " << round;
    }
    EXPECT_GT(sortedPools, 0) << "no pool above 1,024 patterns: the case does not test the sort";
}

} // namespace
