#include "engine/seeds.h"

#include "instance.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace barvell::engine;

namespace {

std::shared_ptr<const TPanels> PieceList(const std::vector<int32_t>& lengths, const std::vector<int32_t>& qty)
{
    auto list = std::make_shared<TPanels>();
    for (size_t i = 0; i < lengths.size(); ++i) {
        T2DStock s;
        s.p_id = static_cast<int32_t>(i);
        s.p_lab = "P" + std::to_string(i);
        s.p_cx = lengths[i];
        s.p_cy = 1;
        s.p_number = qty[i];
        list->AddPanel(s);
    }
    return list;
}

std::vector<std::vector<int32_t>> Dense(const TSchemes& s, size_t n)
{
    std::vector<std::vector<int32_t>> out;
    for (const auto& p : s.schemes) {
        std::vector<int32_t> v(n, 0);
        for (const auto& e : p.counts)
            v[static_cast<size_t>(e.index)] = e.count;
        out.push_back(v);
    }
    return out;
}

TEST(FindAllSchemes, EnumeratesInDecreasingLexicographicOrder)
{
    auto list = PieceList({4, 3}, {2, 5});
    T2DStock stock;
    stock.p_cx = 10;
    TPacket frame = PatternFrame(stock, list);
    TSchemes kept;
    EXPECT_EQ(TSeeds::FindAllSchemes(std::vector<int32_t>{2, 5}, frame, kept, 2), 3);
    EXPECT_EQ(Dense(kept, 2), (std::vector<std::vector<int32_t>>{{2, 0}, {1, 2}, {0, 3}}));
}

TEST(FindAllSchemes, ThreePieceOrderAndFiltering)
{
    auto list = PieceList({4, 3, 2}, {2, 5, 1});
    T2DStock stock;
    stock.p_cx = 10;
    TPacket frame = PatternFrame(stock, list);
    TSchemes kept;
    EXPECT_EQ(TSeeds::FindAllSchemes(std::vector<int32_t>{2, 5, 1}, frame, kept, 2), 8);
    EXPECT_EQ(Dense(kept, 3),
              (std::vector<std::vector<int32_t>>{{2, 0, 1}, {1, 2, 0}, {1, 1, 1}, {0, 3, 0}, {0, 2, 1}}));
}

TEST(FindAllSchemes, NothingFitsOrPieceLongerThanBar)
{
    auto list = PieceList({12, 11}, {3, 3});
    T2DStock stock;
    stock.p_cx = 10;
    TPacket frame = PatternFrame(stock, list);
    TSchemes kept;
    EXPECT_EQ(TSeeds::FindAllSchemes(std::vector<int32_t>{3, 3}, frame, kept, 2), 0);
    EXPECT_TRUE(kept.Empty());

    auto mixed = PieceList({12, 3}, {3, 3});
    TPacket frame2 = PatternFrame(stock, mixed);
    TSchemes kept2;
    TSeeds::FindAllSchemes(std::vector<int32_t>{3, 3}, frame2, kept2, 2);
    ASSERT_EQ(kept2.Count(), 1);
    EXPECT_EQ(kept2[0].number(0), 0);
    EXPECT_EQ(kept2[0].number(1), 3);
}

TEST(FindAllSchemes, OffersAreLimitedBySpeedLevel)
{
    // Twelve small pieces of different lengths, plenty of each: far more fillings than the limit.
    std::vector<int32_t> lengths;
    std::vector<int32_t> qty;
    for (int i = 0; i < 12; ++i) {
        lengths.push_back(100 + 7 * (12 - i));
        qty.push_back(50);
    }
    auto list = PieceList(lengths, qty);
    T2DStock stock;
    stock.p_cx = 2000;
    for (int speed = 0; speed <= 2; ++speed) {
        TPacket frame = PatternFrame(stock, list);
        TSchemes kept;
        EXPECT_EQ(TSeeds::FindAllSchemes(qty, frame, kept, speed), (speed + 3) * 256 + 1);
    }
}

TEST(FindTheBestPanelDimension, ProposesWellFilledLengths)
{
    // Pieces 300 (x4) and 200 (x6) within 500..1000: exact fillings score highest.
    TPanels parts;
    for (auto [len, qty] : {std::pair{300, 4}, std::pair{200, 6}}) {
        T2DStock s;
        s.p_cx = len;
        s.p_number = qty;
        parts.AddPanel(s);
    }
    std::array<int32_t, 10> out{};
    int n = TSeeds::FindTheBestPanelDimension(parts, 500, 1000, out);
    ASSERT_GT(n, 0);
    ASSERT_LE(n, 10);
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(out[static_cast<size_t>(i)], 500);
        EXPECT_LE(out[static_cast<size_t>(i)], 1000);
        EXPECT_EQ(out[static_cast<size_t>(i)] % 100, 0); // only sums of piece lengths
    }
}

TEST(FindTheBestPanelDimension, NarrowRangeAccumulatesFromTheMinimum)
{
    // Range of 100 units (< 128): window 0, so scores are running totals from the minimum upward
    // and, with fewer than ten candidates, the lengths come in ascending order.
    TPanels parts;
    for (auto [len, qty] : {std::pair{30, 3}, std::pair{20, 3}}) {
        T2DStock s;
        s.p_cx = len;
        s.p_number = qty;
        parts.AddPanel(s);
    }
    std::array<int32_t, 10> out{};
    int n = TSeeds::FindTheBestPanelDimension(parts, 50, 100, out);
    std::vector<int32_t> got(out.begin(), out.begin() + n);
    // The leaves are the greedy fillings (3,0)=90, (2,2)=100, (1,3)=90, (0,3)=60.
    EXPECT_EQ(got, (std::vector<int32_t>{60, 90, 100}));
}

TEST(FindTheBestPanelDimension, RefusesLengthsBeyondTheTable)
{
    TPanels parts;
    T2DStock s;
    s.p_cx = 1000;
    s.p_number = 1;
    parts.AddPanel(s);
    std::array<int32_t, 10> out{};
    EXPECT_THROW(TSeeds::FindTheBestPanelDimension(parts, 0, LengthHistogramSize, out), std::out_of_range);
    EXPECT_EQ(TSeeds::FindTheBestPanelDimension(TPanels(), 0, 5000, out), 0);
}

} // namespace

namespace {

// The generator keeps a filling without comparing it with the stored ones when the set holds no
// pattern of that bar yet. Seeding the set with an empty pattern of the bar forces the full
// comparison (the empty pattern is replaced by the first filling), which must keep the same set.
TEST(FindAllSchemes, FastFilterKeepsWhatTheFullComparisonKeeps)
{
    barvell::testing::SplitMix rng(99);
    for (int round = 0; round < 40; ++round) {
        const int types = rng.Range(2, 9);
        std::vector<int32_t> lengths;
        std::vector<int32_t> qty;
        for (int i = 0; i < types; ++i) {
            lengths.push_back(rng.Range(2, 40));
            qty.push_back(rng.Range(0, 6));
        }
        std::sort(lengths.rbegin(), lengths.rend());
        auto list = PieceList(lengths, qty);
        T2DStock stock;
        stock.p_cx = rng.Range(20, 120);
        stock.p_id = 3;
        TPacket frame = PatternFrame(stock, list);
        TSchemes fast;
        const int offeredFast = TSeeds::FindAllSchemes(qty, frame, fast, round % 3);

        TSchemes full;
        full.AddScheme(PatternFrame(stock, list)); // empty pattern of the same bar
        TPacket frame2 = PatternFrame(stock, list);
        const int offeredFull = TSeeds::FindAllSchemes(qty, frame2, full, round % 3);
        if (offeredFull == 0)
            full.RemoveAll(); // nothing replaced the seed

        EXPECT_EQ(offeredFast, offeredFull);
        ASSERT_EQ(Dense(fast, lengths.size()), Dense(full, lengths.size())) << "round " << round;
    }
}

} // namespace

namespace {

// The generator as first written: a depth-first walk over the dense counts in decreasing
// lexicographic order (every position but the last over its feasible counts, the last as many as
// fit), keeping a filling when no piece still allowed fits into its free length.
struct Enumeration
{
    std::vector<std::vector<int32_t>> kept;
    int offered = 0;
};

Enumeration ReferenceEnumeration(const std::vector<int32_t>& lengths, const std::vector<int32_t>& allowed,
                                 int64_t bar, int speedLevel)
{
    Enumeration out;
    const int n = static_cast<int>(lengths.size());
    const int limit = (speedLevel + 3) * 256;
    std::vector<int32_t> work(lengths.size(), 0);
    bool stop = false;
    // Fills position i onward with `rem` free; returns when the walk below i is done.
    std::function<void(int, int64_t)> walk = [&](int i, int64_t rem) {
        const auto u = static_cast<size_t>(i);
        const int32_t most = static_cast<int32_t>(std::min<int64_t>(rem / lengths[u], allowed[u]));
        if (i == n - 1) {
            work[u] = most;
            int64_t total = 0;
            for (int32_t w : work)
                total += w;
            if (total == 0) {
                stop = true;
                return;
            }
            const int64_t free = rem - int64_t{most} * lengths[u];
            bool maximal = true;
            for (size_t k = 0; k < work.size(); ++k)
                if (work[k] < allowed[k] && lengths[k] <= free)
                    maximal = false;
            if (maximal)
                out.kept.push_back(work);
            ++out.offered;
            if (out.offered > limit)
                stop = true;
            work[u] = 0;
            return;
        }
        for (int32_t c = most; c >= 0 && !stop; --c) {
            work[u] = c;
            walk(i + 1, rem - int64_t{c} * lengths[u]);
        }
        work[u] = 0;
    };
    if (n > 0)
        walk(0, bar);
    return out;
}

struct EnumerationCase
{
    const char* name;
    int maxTypes;
    int32_t shortest;
    int32_t longest;
    int maxAllowed;
    int percentZero; // types with no piece allowed
    int32_t barMin;
    int32_t barMax;
    int rounds;
};

void PrintTo(const EnumerationCase& c, std::ostream* out)
{
    *out << c.name;
}

class Enumerations : public ::testing::TestWithParam<EnumerationCase>
{
};

// Piece lengths never increase along the engine's list; the generator relies on that to skip
// pieces and must keep exactly the fillings, in the order, that the plain walk keeps.
TEST_P(Enumerations, SameFillingsAsThePlainWalk)
{
    const EnumerationCase c = GetParam();
    barvell::testing::SplitMix rng(static_cast<uint64_t>(c.maxTypes * 1000 + c.longest));
    for (int round = 0; round < c.rounds; ++round) {
        const int types = rng.Range(1, c.maxTypes);
        std::vector<int32_t> lengths;
        std::vector<int32_t> qty;
        for (int i = 0; i < types; ++i) {
            lengths.push_back(rng.Range(c.shortest, c.longest));
            qty.push_back(rng.Range(0, 99) < c.percentZero ? 0 : rng.Range(1, c.maxAllowed));
        }
        std::sort(lengths.rbegin(), lengths.rend());
        auto list = PieceList(lengths, qty);
        T2DStock stock;
        stock.p_cx = rng.Range(c.barMin, c.barMax);
        const int speed = round % 3;
        TPacket frame = PatternFrame(stock, list);
        TSchemes kept;
        const int offered = TSeeds::FindAllSchemes(qty, frame, kept, speed);
        const Enumeration want = ReferenceEnumeration(lengths, qty, stock.p_cx, speed);
        EXPECT_EQ(offered, want.offered) << "round " << round;
        ASSERT_EQ(Dense(kept, lengths.size()), want.kept) << "round " << round;
        EXPECT_TRUE(frame.counts.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Enumerations,
    ::testing::Values(EnumerationCase{"few_types", 4, 2, 30, 5, 20, 1, 100, 300},
                      EnumerationCase{"equal_lengths", 8, 10, 12, 4, 30, 20, 90, 200},
                      EnumerationCase{"many_zero_types", 40, 5, 60, 3, 80, 50, 300, 100},
                      EnumerationCase{"over_the_offer_limit", 30, 3, 40, 20, 10, 100, 400, 40},
                      EnumerationCase{"pieces_longer_than_bar", 10, 50, 200, 3, 10, 30, 150, 200},
                      EnumerationCase{"one_piece_each", 60, 100, 900, 1, 0, 1000, 3000, 40}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
