// The search's arithmetic on count vectors: the closeness rate of a pattern and the weight steps.
#include "engine/weights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace barvell::engine;

namespace {

constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

TEST(CloseRate, SumsOverThePatternsPiecesAndRefusesShortRemains)
{
    const std::vector<int32_t> total{9, 5, 4};
    const std::vector<int32_t> minimum{7, 0, 4};
    const std::vector<int32_t> weights{10, 3, 1000};
    // Needs three of piece 1 with two remaining: exactly -1 whatever else contributes.
    {
        const std::vector<int32_t> remaining{5, 2, 4};
        const std::vector<CountEntry> pattern{{0, 1}, {1, 3}};
        EXPECT_EQ(CloseRate(pattern.data(), pattern.data() + pattern.size(), total.data(), minimum.data(),
                            remaining.data(), weights.data()),
                  -1.0);
    }
    // n*w*r/(t+1); piece 1 has made 0 >= minimum 0 pieces, so its share is divided by 0 - 0 + 1;
    // piece 0 has made 5 of a minimum 7: undivided. Piece 2 is not in the pattern.
    const std::vector<int32_t> remaining{4, 5, 4};
    const std::vector<CountEntry> pattern{{0, 2}, {1, 1}};
    EXPECT_DOUBLE_EQ(CloseRate(pattern.data(), pattern.data() + pattern.size(), total.data(), minimum.data(),
                               remaining.data(), weights.data()),
                     2.0 * 10 * 4 / 10.0 + 1.0 * 3 * 5 / 6.0);
    // Once more pieces are made than the minimum, the share shrinks with the surplus.
    const std::vector<int32_t> fewLeft{1, 5, 4};
    const std::vector<CountEntry> one{{0, 1}};
    EXPECT_DOUBLE_EQ(CloseRate(one.data(), one.data() + one.size(), total.data(), minimum.data(),
                               fewLeft.data(), weights.data()),
                     1.0 * 10 * 1 / 10.0 / (8 - 7 + 1));
}

TEST(CloseRate, ProductBeyond64BitsSaturates)
{
    // n x w x r = 2^31-1 squared times 2^30: far beyond 64 bits. It must stay a large positive
    // share, not wrap to a negative one that would disqualify the pattern.
    const std::vector<int32_t> total{Max32};
    const std::vector<int32_t> minimum{0};
    const std::vector<int32_t> remaining{Max32};
    const std::vector<int32_t> weights{Max32};
    const std::vector<CountEntry> pattern{{0, 1 << 30}};
    const double rate = CloseRate(pattern.data(), pattern.data() + pattern.size(), total.data(),
                                  minimum.data(), remaining.data(), weights.data());
    EXPECT_DOUBLE_EQ(rate, static_cast<double>(std::numeric_limits<int64_t>::max()) / (Max32 + 1.0));
}

TEST(SaturatedProduct, ExactInsideAndBoundsOutside)
{
    struct Case
    {
        int32_t n, w, r;
        int64_t want;
    };
    for (Case c : {Case{3, 4, 5, 60}, Case{Max32, Max32, 2, int64_t{Max32} * Max32 * 2},
                   Case{Max32, Max32, 4, std::numeric_limits<int64_t>::max()},
                   Case{Max32, Min32, 5, std::numeric_limits<int64_t>::min()},
                   Case{Min32, Min32, Min32, std::numeric_limits<int64_t>::min()},
                   Case{Min32, Min32, -7, std::numeric_limits<int64_t>::min()},
                   Case{Min32, Max32, 3, std::numeric_limits<int64_t>::min()}, Case{0, Max32, Max32, 0}})
        EXPECT_EQ(SaturatedProduct(c.n, c.w, c.r), c.want) << c.n << " x " << c.w << " x " << c.r;
}

TEST(Weights, RaiseAndLowerWithTheCeiling)
{
    struct Case
    {
        const char* name;
        bool raise;
        int32_t weight;
        int32_t count;
        int64_t demand;
        int types;
        int32_t want;
    };
    for (Case c : {
             Case{"raise by half", true, 10, 2, 12, 3, 15},     // mean 4: factor 1.5
             Case{"raise halves to even", true, 5, 1, 8, 4, 8}, // mean 2: 7.5 -> 8
             Case{"whole mean only", true, 10, 2, 14, 3, 15},   // 14 / 3 = 4 pieces
             Case{"above the ceiling", true, 10000000, 2, 12, 3, 10000000},
             Case{"at the ceiling", true, 9999999, 4, 12, 3, 19999998},
             Case{"zero mean", true, 10, 2, 2, 3, 10},
             Case{"beyond 32 bits", true, 9999999, 2000000000, 3, 3, Max32},
             Case{"lower by a quarter", false, 15, 3, 12, 3, 11}, // 11.25
             Case{"lower above the ceiling", false, 10000000, 3, 12, 3, 10000000},
             Case{"lower with no demand", false, 15, 3, 0, 3, 15},
             Case{"lower past zero", false, 9, 30, 10, 3, -18},
         }) {
        int32_t w = c.weight;
        if (c.raise)
            RaiseWeight(w, c.count, c.demand, c.types);
        else
            LowerWeight(w, c.count, c.demand);
        EXPECT_EQ(w, c.want) << c.name;
    }
}

TEST(RoundToInt32, HalfToEvenAndSaturatingBounds)
{
    struct Case
    {
        double x;
        int32_t want;
    };
    for (Case c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{11.25, 11}, Case{2147483647.4, Max32},
          Case{2147483648.0, Max32}, Case{1e19, Max32}, Case{-2147483648.0, Min32},
          Case{-2147483649.0, Min32}, Case{-1e300, Min32}, Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(RoundToInt32(c.x), c.want) << c.x;
}

} // namespace
