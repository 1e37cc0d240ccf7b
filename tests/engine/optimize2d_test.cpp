#include "engine/optimize2d.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

using namespace barvell::engine;
using barvell::testing::Describe;
using barvell::testing::Generate;
using barvell::testing::Instance;
using barvell::testing::Load;

namespace {

std::string AddStock(TOptimize2d& o, const std::string& label, int32_t len, int32_t qty, int32_t priority = 0,
                     int32_t cost = 1000, int32_t maxLen = 0)
{
    return o.AddSheet(label, std::to_string(len / 1000), "1", "", "", len, maxLen, 1000, qty, priority, cost,
                      owSheet);
}

std::string AddPiece(TOptimize2d& o, const std::string& label, int32_t len, int32_t maxQty, int32_t minQty)
{
    return o.AddPart(label, std::to_string(len / 1000), "1", "", len, 1000, false, maxQty, minQty, shRect,
                     nullptr);
}

// Checks what every result must satisfy; returns the first violation.
std::string Violation(const TOptimize2d& o, const Instance& in)
{
    return barvell::testing::Violation(o.best_result, in);
}

TEST(AddSheet, RefusalsInOrder)
{
    EngineSettings settings;
    TOptimize2d o(settings);
    EXPECT_EQ(AddStock(o, "", 1000, 1), "the field can not be empty []");
    EXPECT_EQ(AddStock(o, "S", 0, 1), "the data of field is invalid [S]");
    EXPECT_EQ(o.AddSheet("S", "1", "1", "", "", 1000, 0, 0, 1, 0, 1, owSheet),
              "the data of field is invalid [S]");
    EXPECT_EQ(AddStock(o, "S", 1000, -1), "the data of field is invalid [S]");
    EXPECT_EQ(AddStock(o, "S", 1000, 1, 0, -1), "the data of field is invalid [S]");
    EXPECT_EQ(AddStock(o, "S", 1000, 0), "");
    EXPECT_EQ(AddStock(o, "S", 2000, 3), "\"S\" Name is not unique");
    ASSERT_EQ(o.sheets.Count(), 1);
    EXPECT_EQ(o.sheets[0].p_cy, 1000);
    EXPECT_EQ(o.sheets[0].disp_YSize, "1");
    EXPECT_EQ(o.sheets[0].p_id, 0);

    settings.BestDimension = true;
    EXPECT_EQ(AddStock(o, "B", 5000, -4, 0, 1, 5000), "the data of field is invalid [B]");
    EXPECT_EQ(AddStock(o, "B", 5000, -4, 0, 1, 9000), ""); // the quantity is not checked in this mode

    settings.Messages.MSG_LABEL_ISNT_UNIQUE = "Nom non unique";
    EXPECT_EQ(AddStock(o, "B", 5000, 1, 0, 1, 9000), "\"B\" Nom non unique");
}

TEST(AddPart, RefusalsAndLongestFirstOrder)
{
    EngineSettings settings;
    TOptimize2d o(settings);
    EXPECT_EQ(AddPiece(o, "", 1000, 1, 1), "the field can not be empty []");
    EXPECT_EQ(AddPiece(o, "A", -5, 1, 1), "the data of field is invalid [A]");
    EXPECT_EQ(AddPiece(o, "A", 500, -1, 0), "the data of field is invalid [A]");
    EXPECT_EQ(AddPiece(o, "A", 500, 2, 1), "");
    EXPECT_EQ(AddPiece(o, "A", 700, 2, 1), "Name is not unique [A]");
    EXPECT_EQ(AddPiece(o, "B", 900, 3, 2), "");
    EXPECT_EQ(AddPiece(o, "C", 500, 4, 4), ""); // equal length goes after the earlier one
    EXPECT_EQ(AddPiece(o, "D", 100, 5, 0), "");
    std::string order;
    for (const auto& p : o.parts)
        order += p.p_lab;
    EXPECT_EQ(order, "BACD");
    ASSERT_EQ(o.MinParts.Count(), 4);
    EXPECT_EQ(o.MinParts[0].p_number, 2);
    EXPECT_EQ(o.MinParts[2].p_number, 4);
    EXPECT_FALSE(o.parts[0].p_can_rotate);
    EXPECT_EQ(o.parts[0].owner, owPart);
}

// A run adds one blade width to every length: a length that would pass 32 bits with it is refused
// with the length message.
TEST(AddSheetAndAddPart, LengthPlusBladeBeyond32BitsIsRefused)
{
    constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int32_t length;
        int32_t blade;
        bool accepted;
    };
    for (Case c : {Case{Max32 - 3000, 3000, true}, Case{Max32 - 2999, 3000, false}, Case{Max32, 0, true},
                   Case{Max32, 1, false}, Case{900, Max32 - 1000, true}, Case{900, Max32 - 999, false}}) {
        EngineSettings settings;
        settings.BladeWidth = c.blade;
        TOptimize2d o(settings);
        const std::string want = c.accepted ? "" : "the data of field is invalid [L]";
        EXPECT_EQ(AddStock(o, "L", c.length, 1), want) << c.length << " + " << c.blade;
        EXPECT_EQ(AddPiece(o, "L", c.length, 1, 1), want) << c.length << " + " << c.blade;
    }
}

TEST(Run, PieceLargerThanEveryStock)
{
    EngineSettings settings;
    settings.BladeWidth = 3000;
    TOptimize2d o(settings);
    AddStock(o, "S", 6000000, 5);
    AddPiece(o, "small", 1000000, 2, 2);
    AddPiece(o, "huge", 6500000, 1, 1);
    EXPECT_EQ(o.Run(), "Part[label=huge] is too large.");
}

TEST(Run, NoPatternAtAllAndTheOffcutHint)
{
    // The piece passes the size check (it is compared with the bar's width too) but fits no bar.
    EngineSettings settings;
    TOptimize2d o(settings);
    AddStock(o, "S", 300, 5);
    AddPiece(o, "P", 500, 1, 1);
    EXPECT_EQ(o.Run(), "can not get solution, please check the data.");

    settings.MinOffcutSize = 1;
    settings.EngineRandomState = 479;
    Load(o, Instance{{{"S", 300, 5, 1, 0}}, {{"P", 500, 1, 1}}});
    EXPECT_EQ(
        o.Run(),
        "can not get solution, please check the data.\r\nSetup Minimum Offcut Size to 0, try it again.");
}

TEST(Run, OneBarDemandStopsAfterTheFirstConstruction)
{
    EngineSettings settings;
    settings.BladeWidth = 3000;
    TOptimize2d o(settings);
    AddStock(o, "S", 6000000, 10);
    AddPiece(o, "A", 2000000, 2, 2);
    AddPiece(o, "B", 1000000, 1, 1);
    ASSERT_EQ(o.Run(), "");
    EXPECT_EQ(o.m_searchStats.iterations, 1);
    ASSERT_EQ(o.best_result.Count(), 1);
    const TPacket& p = o.best_result[0];
    EXPECT_EQ(p.p_number, 1);
    EXPECT_EQ(p.real_cx(3000), 6000000);
    EXPECT_EQ(p.GetLeft(3000), 6000000 - 5000000 - 3 * 3000);
    ASSERT_EQ(o.m_rest_sheets.Count(), 1);
    EXPECT_EQ(o.m_rest_sheets[0].p_number, 9);
    // The given lists come back with the user's lengths, pieces longest first.
    EXPECT_EQ(o.parts[0].p_lab, "A");
    EXPECT_EQ(o.parts[0].p_cx, 2000000);
    EXPECT_EQ(o.sheets[0].p_cx, 6000000);
    // Result entries carry the pieces' display texts.
    EXPECT_EQ(p.Piece(p.counts[0].index).disp_XSize, "2000");
}

TEST(Run, IterationsAndWeightingsPerSpeedLevel)
{
    struct Case
    {
        int speed;
        int iterations;
        int lastWeightType;
    };
    for (Case c : {Case{0, 20, 3}, Case{1, 22, 4}, Case{2, 24, 4}}) {
        EngineSettings settings;
        settings.SpeedLevel = c.speed;
        settings.BladeWidth = 3000;
        TOptimize2d o(settings);
        Instance in = Generate(7, 12, 60, 2);
        ASSERT_EQ(Load(o, in), "");
        ASSERT_EQ(o.Run(), "");
        EXPECT_EQ(o.m_searchStats.iterations, c.iterations) << "speed " << c.speed;
        EXPECT_EQ(o.m_searchStats.lastWeightType, c.lastWeightType) << "speed " << c.speed;
    }
}

TEST(Run, StockWithoutQuantityStillGetsPatternsAndShortageGoesNegative)
{
    EngineSettings settings;
    settings.BladeWidth = 3000;
    TOptimize2d o(settings);
    AddStock(o, "Empty", 6000000, 0);
    AddStock(o, "Few", 6000000, 1);
    AddPiece(o, "A", 2500000, 8, 8);
    ASSERT_EQ(o.Run(), "");
    bool emptyHasCandidates = false;
    for (int i = 0; i < o.all_schemes.Count(); ++i)
        emptyHasCandidates |= o.all_schemes.Packet(i).p_lab == "Empty";
    EXPECT_TRUE(emptyHasCandidates);
    // Eight pieces of 2500 need four bars; one is on hand: the stock is opened up.
    int64_t bars = 0;
    for (const auto& p : o.best_result.schemes)
        bars += p.p_number;
    EXPECT_EQ(bars, 4);
    int64_t rest = 0;
    for (const auto& s : o.m_rest_sheets)
        rest += s.p_number;
    EXPECT_EQ(rest, 1 - 4);
    bool negative = false;
    for (const auto& s : o.m_rest_sheets)
        negative |= s.p_number < 0;
    EXPECT_TRUE(negative);
}

// Leftovers that no pattern of the first pool fits: after the stock on hand is used up, two bars
// of three pieces leave one piece, and every pattern of the pool holds two. The search opens the
// stock up and fills a bar for the leftover instead of failing; a run that draws no more numbers
// than the failed attempt leaves the random state where that attempt left it.
TEST(Run, StockShortageWithLeftoversThePoolCannotTake)
{
    struct Case
    {
        const char* name;
        int32_t onHand;
        int32_t pieces;
        int64_t bars;
    };
    for (Case c :
         {Case{"one on hand", 1, 3, 2}, Case{"two on hand", 2, 5, 3}, Case{"three on hand", 3, 7, 4}}) {
        EngineSettings settings;
        settings.BladeWidth = 3000;
        settings.SpeedLevel = 0;
        TOptimize2d o(settings);
        Instance in{{{"S", 6000000, c.onHand, 1000, 0}}, {{"A", 2500000, c.pieces, c.pieces}}};
        ASSERT_EQ(Load(o, in), "");
        ASSERT_EQ(o.Run(), "") << c.name;
        EXPECT_EQ(Violation(o, in), "") << c.name;
        int64_t bars = 0;
        for (const auto& p : o.best_result.schemes)
            bars += p.p_number;
        EXPECT_EQ(bars, c.bars) << c.name;
        ASSERT_EQ(o.m_rest_sheets.Count(), 1);
        EXPECT_EQ(o.m_rest_sheets[0].p_number, c.onHand - c.bars) << c.name;
        // Twenty iterations (speed 0) draw weights five times (once before the first iteration),
        // one number per piece type.
        int64_t state = 479;
        for (int draw = 0; draw < 5; ++draw)
            EngineRandom(state, 2);
        EXPECT_EQ(settings.EngineRandomState, state) << c.name;
    }
}

TEST(Run, LowerPriorityNumberWins)
{
    EngineSettings settings;
    settings.BladeWidth = 3000;
    TOptimize2d o(settings);
    AddStock(o, "Second", 6000000, 20, 1);
    AddStock(o, "First", 6000000, 20, 0);
    AddPiece(o, "A", 1900000, 9, 9);
    AddPiece(o, "B", 1000000, 4, 4);
    ASSERT_EQ(o.Run(), "");
    for (const auto& p : o.best_result.schemes)
        EXPECT_EQ(p.p_lab, "First");
}

TEST(Run, MinimumQuantitiesMetAndMaximumsKept)
{
    EngineSettings settings;
    settings.BladeWidth = 4000;
    TOptimize2d o(settings);
    Instance in{{{"S6", 6000000, 50, 18000, 0}},
                {{"A", 1450000, 7, 9}, {"B", 990000, 3, 12}, {"C", 2310000, 5, 5}, {"D", 455000, 0, 6}}};
    ASSERT_EQ(Load(o, in), "");
    ASSERT_EQ(o.Run(), "");
    EXPECT_EQ(Violation(o, in), "");
}

// Generated instances: seed, piece types, pieces, stock lengths, speed, blade (scaled), cost,
// bundle, and the piece length range in millimetres.
struct GeneratedCase
{
    uint64_t seed;
    int types;
    int pieces;
    int stocks;
    int speed;
    int32_t blade;
    bool cost;
    bool bundle;
    int32_t shortest = 150;
    int32_t longest = 2400;
};

void PrintTo(const GeneratedCase& c, std::ostream* out)
{
    *out << "seed " << c.seed << ", " << c.types << " types, " << c.pieces << " pieces";
}

// Bars hold one or two pieces, which keeps a run with more than 1024 piece types short.
constexpr int32_t StagedShortest = 2500;
constexpr int32_t StagedLongest = 5900;

class Generated : public ::testing::TestWithParam<GeneratedCase>
{
};

TEST_P(Generated, ResultsAreFeasibleAndRepeatable)
{
    const GeneratedCase c = GetParam();
    Instance in = Generate(c.seed, c.types, c.pieces, c.stocks, true, c.shortest, c.longest);
    std::string first;
    for (int run = 0; run < 2; ++run) {
        EngineSettings settings;
        settings.SpeedLevel = c.speed;
        settings.BladeWidth = c.blade;
        settings.CostOptimize = c.cost;
        settings.BundleOptimize = c.bundle;
        TOptimize2d o(settings);
        ASSERT_EQ(Load(o, in), "");
        ASSERT_EQ(o.Run(), "");
        EXPECT_EQ(Violation(o, in), "");
        EXPECT_EQ(o.parts.Count(), c.types);
        if (run == 0)
            first = Describe(o);
        else
            EXPECT_EQ(Describe(o), first) << "second run differs";
    }
}

INSTANTIATE_TEST_SUITE_P(Instances, Generated,
                         ::testing::Values(GeneratedCase{1, 3, 12, 1, 2, 3000, false, false},
                                           GeneratedCase{2, 10, 100, 2, 2, 3000, false, false},
                                           GeneratedCase{3, 25, 150, 3, 1, 0, true, false},
                                           GeneratedCase{4, 40, 120, 2, 0, 5000, false, true},
                                           GeneratedCase{5, 50, 200, 3, 0, 3000, false, false, 600, 2400},
                                           // more than 1024 piece types: the staged path
                                           GeneratedCase{6, 1030, 1030, 1, 0, 3000, false, false,
                                                         StagedShortest, StagedLongest}),
                         [](const auto& info) {
                             const GeneratedCase& c = info.param;
                             return "seed" + std::to_string(c.seed) + "_types" + std::to_string(c.types) +
                                    "_speed" + std::to_string(c.speed);
                         });

// The first pool keeps each pattern as its stock and counts: it must hold, in order, exactly the
// patterns that filling every stock into a list of full patterns gives, with the stock's fields.
struct PoolCase
{
    uint64_t seed;
    int types;
    int pieces;
    int rows; // stock rows of random lengths, some with no bar on hand
    int speed;
};

class FirstPool : public ::testing::TestWithParam<PoolCase>
{
};

TEST_P(FirstPool, HoldsTheFillingsOfEveryStockInOrder)
{
    const PoolCase c = GetParam();
    Instance in = Generate(c.seed, c.types, c.pieces, 1);
    in.stocks.clear();
    barvell::testing::SplitMix rng(c.seed + 100);
    for (int i = 0; i < c.rows; ++i) {
        const int32_t mm = rng.Range(1000, 12000);
        in.stocks.push_back(
            {"R" + std::to_string(i + 1), mm * 1000, rng.Range(0, 2), mm * 3, rng.Range(0, 1)});
    }
    EngineSettings settings;
    settings.SpeedLevel = c.speed;
    settings.BladeWidth = 3000;
    TOptimize2d o(settings);
    ASSERT_EQ(Load(o, in), "");
    ASSERT_EQ(o.GenAllPartsId(), "");
    o.GenAllRealXY();
    ASSERT_EQ(o.GenAllSchemes(), "");

    TSchemes expected;
    std::vector<int32_t> allowed;
    for (const auto& p : o.parts)
        allowed.push_back(p.p_number);
    for (const auto& stock : o.sheets) {
        TPacket frame = PatternFrame(stock, o.all_schemes.Pieces());
        TSeeds::FindAllSchemes(allowed, frame, expected, c.speed);
    }
    ASSERT_GT(expected.Count(), c.rows);
    ASSERT_EQ(o.all_schemes.Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) {
        const TPacket got = o.all_schemes.Packet(i);
        const TPacket& want = expected[i];
        ASSERT_EQ(got.p_lab, want.p_lab) << "pattern " << i;
        ASSERT_EQ(got.p_id, want.p_id) << "pattern " << i;
        ASSERT_EQ(got.p_cx, want.p_cx) << "pattern " << i;
        ASSERT_EQ(got.p_cost, want.p_cost) << "pattern " << i;
        ASSERT_EQ(got.Priority, want.Priority) << "pattern " << i;
        ASSERT_EQ(got.p_number, 1) << "pattern " << i;
        ASSERT_EQ(got.pieces, want.pieces) << "pattern " << i;
        ASSERT_EQ(got.counts, want.counts) << "pattern " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Instances, FirstPool,
                         ::testing::Values(PoolCase{11, 12, 60, 20, 0}, PoolCase{12, 30, 300, 6, 2},
                                           PoolCase{13, 4, 9, 3, 1}, PoolCase{14, 60, 600, 12, 0}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + "_rows" +
                                    std::to_string(info.param.rows);
                         });

// Results recorded from the engine and kept as regression fixtures. A change to one of them must
// be explained in the commit that changes it. Set BARVELL_UPDATE_GOLDEN=1 to rewrite them.
struct GoldenCase
{
    const char* name;
    uint64_t seed;
    int types;
    int pieces;
    int stocks;
    int speed;
    int32_t blade;
    bool cost;
    int32_t shortest = 150;
    int32_t longest = 2400;
    // The engine's random state after the run, recorded with the result: a change in the number
    // of draws shows here even when the patterns happen to come out the same.
    int64_t finalRandomState = -1;
    // Whether the search must have regenerated a pool of more than 1,024 patterns (the sorted case).
    bool largePools = false;
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class Golden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(Golden, MatchesTheRecordedResult)
{
    const GoldenCase c = GetParam();
    EngineSettings settings;
    settings.SpeedLevel = c.speed;
    settings.BladeWidth = c.blade;
    settings.CostOptimize = c.cost;
    TOptimize2d o(settings);
    ASSERT_EQ(Load(o, Generate(c.seed, c.types, c.pieces, c.stocks, true, c.shortest, c.longest)), "");
    ASSERT_EQ(o.Run(), "");
    const std::string got = Describe(o);
    const std::string path = std::string(BARVELL_TEST_DATA) + "/golden_" + c.name + ".txt";
    if (std::getenv("BARVELL_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << got;
        GTEST_SKIP() << "rewrote " << path << "; final random state " << settings.EngineRandomState;
    }
    EXPECT_EQ(settings.EngineRandomState, c.finalRandomState);
    if (c.largePools) {
        EXPECT_GT(o.m_searchStats.largestRegeneratedPool, 1024);
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "missing fixture " << path;
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(got, expected.str());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Golden,
    ::testing::Values(GoldenCase{"small", 11, 6, 40, 1, 2, 3000, false, 150, 2400, 17651},
                      GoldenCase{"two_stocks", 12, 15, 150, 2, 2, 3000, false, 150, 2400, 2249},
                      GoldenCase{"cost", 13, 20, 120, 3, 1, 2000, true, 150, 2400, 27703},
                      GoldenCase{"speed0", 14, 40, 200, 3, 0, 3000, false, 500, 2400, 56007},
                      GoldenCase{"staged", 15, 1040, 1040, 1, 0, 3000, false, StagedShortest, StagedLongest,
                                 7675},
                      // the benchmark's medium case: regenerated pools are sorted
                      GoldenCase{"medium", 2026, 100, 2000, 3, 2, 3000, false, 150, 2400, 24471, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Two solutions of equal utilisation: the one whose last pattern wastes more wins, then the one
// with fewer patterns; otherwise the higher utilisation, or with costs the lower cost.
TEST(CompareResult, UtilisationCostAndTies)
{
    auto pieces = std::make_shared<TPanels>();
    for (int32_t len : {400, 300}) {
        T2DStock p;
        p.p_cx = len;
        p.p_cy = 1000;
        p.p_lab = "L" + std::to_string(len);
        p.p_id = pieces->Count();
        pieces->AddPanel(p);
    }
    auto pattern = [&](std::vector<int32_t> counts, int32_t bars, int32_t cost = 1000) {
        T2DStock bar;
        bar.p_cx = 1000;
        bar.p_cy = 1000;
        bar.p_lab = "S";
        bar.p_cost = cost;
        TPacket p = PatternFrame(bar, pieces);
        for (size_t i = 0; i < counts.size(); ++i)
            p.SetNumber(static_cast<int>(i), counts[i]);
        p.p_number = bars;
        return p;
    };
    auto set = [](std::vector<TPacket> patterns) {
        TSchemes s;
        s.schemes = std::move(patterns);
        return s;
    };
    EngineSettings settings;
    TOptimize2d o(settings);

    // 90 % + 70 % against 70 % + 90 %: equal overall; the one ending with 70 % wins either way.
    TSchemes endsPoor = set({pattern({0, 3}, 1), pattern({1, 1}, 1)});
    TSchemes endsRich = set({pattern({1, 1}, 1), pattern({0, 3}, 1)});
    EXPECT_GT(o.CompareResult(endsPoor, endsRich), 0);
    EXPECT_LT(o.CompareResult(endsRich, endsPoor), 0);

    // Same utilisation, same last pattern, fewer patterns wins.
    TSchemes merged = set({pattern({1, 1}, 2)});
    TSchemes split = set({pattern({1, 1}, 1), pattern({1, 1}, 1)});
    EXPECT_LT(o.CompareResult(split, merged), 0);
    EXPECT_GT(o.CompareResult(merged, split), 0);

    // Higher utilisation wins outright.
    EXPECT_LT(o.CompareResult(set({pattern({1, 0}, 1)}), set({pattern({1, 2}, 1)})), 0);
    EXPECT_GT(o.CompareResult(set({pattern({1, 2}, 1)}), set({pattern({1, 0}, 1)})), 0);

    // With costs, the cheaper solution wins whatever its utilisation.
    settings.CostOptimize = true;
    EXPECT_LT(o.CompareResult(set({pattern({1, 2}, 1, 5000)}), set({pattern({1, 0}, 1, 2000)})), 0);
    EXPECT_GT(o.CompareResult(set({pattern({1, 0}, 1, 2000)}), set({pattern({1, 2}, 1, 5000)})), 0);

    // With bundling, a kept solution with more patterns loses at once.
    settings.CostOptimize = false;
    settings.BundleOptimize = true;
    EXPECT_LT(o.CompareResult(set({pattern({1, 2}, 1), pattern({0, 3}, 1)}), set({pattern({1, 0}, 1)})), 0);
}

} // namespace

namespace {

// Weights: one draw per piece from the engine's sequence (479: 0,0,0,0,0,0,1,0,1,0 for n = 2 and
// 2,88,14,76,16 for n = 100), areas relative to the mean area of the minimum records.
TEST(GenPowerValue, WeightTypesAndRandomDraws)
{
    EngineSettings settings;
    TOptimize2d o(settings);
    // Minimum records: areas 2000x1000 and 1000x1000 (mean 1.5e6), minimum counts 3 and 2 (avg 2).
    T2DStock a;
    a.p_cx = 2000;
    a.p_cy = 1000;
    a.p_number = 3;
    T2DStock b = a;
    b.p_cx = 1000;
    b.p_number = 2;
    o.MinParts.AddPanel(a);
    o.MinParts.AddPanel(b);
    // Weighted records: areas 3e6 and 1.5e6 (a = 2 and 1), counts 5 and 7.
    auto records = [&]() {
        TPanels w;
        T2DStock x = a;
        x.p_cx = 3000;
        x.p_number = 5;
        T2DStock y = a;
        y.p_cx = 1500;
        y.p_number = 7;
        w.AddPanel(x);
        w.AddPanel(y);
        return w;
    };
    auto weights = [&](int type, bool few) {
        settings.EngineRandomState = 479;
        settings.FewPiecesPerType = few;
        TPanels w = records();
        EXPECT_DOUBLE_EQ(o.GenPowerValue(w, type), 1.5e6);
        return std::vector<int32_t>{w[0].p_number, w[1].p_number};
    };
    EXPECT_EQ(weights(0, false), (std::vector<int32_t>{5, 7}));     // n + 0, n + 0
    EXPECT_EQ(weights(0, true), (std::vector<int32_t>{150, 210}));  // counts times 30
    EXPECT_EQ(weights(1, false), (std::vector<int32_t>{2, 2}));     // avgQty
    EXPECT_EQ(weights(2, false), (std::vector<int32_t>{4, 2}));     // avgQty x a
    EXPECT_EQ(weights(3, false), (std::vector<int32_t>{10, 7}));    // a x n
    EXPECT_EQ(weights(4, false), (std::vector<int32_t>{8, 2}));     // avgQty x a^2
    EXPECT_EQ(weights(7, true), (std::vector<int32_t>{2400, 210})); // a^4 x 30n
    EXPECT_EQ(weights(8, false), (std::vector<int32_t>{4, 90}));    // avgQty + 2, avgQty + 88
    EXPECT_EQ(weights(13, false), (std::vector<int32_t>{10, 7}));   // the type counts modulo 10

    // A weight beyond 32 bits stays at the bound instead of wrapping round to a negative one.
    settings.EngineRandomState = 479;
    settings.FewPiecesPerType = true;
    TPanels huge = records();
    huge[0].p_cx = 3000000; // a = 2000: a^4 x 150 is about 2.4e15
    o.GenPowerValue(huge, 7);
    EXPECT_EQ(huge[0].p_number, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(huge[1].p_number, 210);
}

} // namespace
