// The search's shortcuts (runs of equal placements taken at once, a search that cannot succeed
// ended before its first construction) must leave every result exactly as the step-by-step search
// leaves it: same patterns, same bars, same messages, same random state for what follows.
#include "engine/cutting.h"
#include "engine/optimize2d.h"

#include "instance.h"

#include <gtest/gtest.h>

#include <string>

namespace barvell::engine {
namespace {

using barvell::testing::DescribeOutcome;
using barvell::testing::Instance;
using barvell::testing::SplitMix;

struct ShortcutCase
{
    const char* name;
    uint64_t seed;
    int types;        // piece types
    int stocks;       // stock rows
    int stockPercent; // bars on hand against the demand's length
    int32_t most;     // largest wanted quantity of a type
    int speed;
    bool cost;
    bool expectRepeats; // the search must take a run of equal placements at once
    bool bundle = false;
};

void PrintTo(const ShortcutCase& c, std::ostream* out)
{
    *out << c.name;
}

// Few piece types of large quantities (the first type much larger than the rest) over stock rows
// of different lengths and priorities, with `stockPercent` of the bars the demand needs.
Instance HugeInstance(const ShortcutCase& c)
{
    SplitMix rng(c.seed);
    Instance in;
    int64_t needed = 0;
    for (int i = 0; i < c.types; ++i) {
        const int32_t mm = rng.Range(300, 2500);
        const int32_t qty = i == 0 ? c.most : rng.Range(1, c.most / 20 + 1);
        const int32_t maxQty = qty + (rng.Range(0, 2) == 0 ? rng.Range(1, 5) : 0);
        in.pieces.push_back({"P" + std::to_string(i + 1), mm * 1000, qty, maxQty});
        needed += int64_t{mm + 3} * qty;
    }
    const int32_t bars[] = {6000, 12000, 6500, 7200};
    for (int s = 0; s < c.stocks; ++s) {
        const int32_t mm = bars[s % 4];
        const auto qty = static_cast<int32_t>(needed * c.stockPercent / 100 / mm / c.stocks + 1);
        in.stocks.push_back({"S" + std::to_string(mm), mm * 1000, qty, mm * 3, rng.Range(0, 1)});
    }
    return in;
}

struct EngineRun
{
    std::string error;
    std::string result;
    int64_t randomState = 0;
    TOptimize2d::SearchStats stats;
};

EngineRun RunEngine(const Instance& in, const ShortcutCase& c, bool shortcuts)
{
    EngineSettings settings;
    settings.SpeedLevel = c.speed;
    settings.BladeWidth = 3000;
    settings.CostOptimize = c.cost;
    settings.BundleOptimize = c.bundle;
    settings.SearchShortcuts = shortcuts;
    TOptimize2d o(settings);
    EngineRun run;
    run.error = barvell::testing::Load(o, in);
    if (run.error.empty())
        run.error = o.Run();
    if (run.error.empty())
        run.result = barvell::testing::Describe(o);
    run.randomState = settings.EngineRandomState;
    run.stats = o.m_searchStats;
    return run;
}

class Shortcuts : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(Shortcuts, SameResultAsTheStepByStepSearch)
{
    const ShortcutCase c = GetParam();
    const Instance in = HugeInstance(c);
    const EngineRun plain = RunEngine(in, c, false);
    const EngineRun fast = RunEngine(in, c, true);
    EXPECT_EQ(fast.error, plain.error);
    EXPECT_EQ(fast.result, plain.result);
    EXPECT_EQ(fast.randomState, plain.randomState);
    EXPECT_EQ(plain.stats.repeatedBars, 0);
    if (c.expectRepeats) {
        EXPECT_GT(fast.stats.repeatedBars, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Instances, Shortcuts,
    ::testing::Values(ShortcutCase{"one_type", 1, 1, 1, 130, 20000, 2, false, true},
                      ShortcutCase{"one_type_two_rows", 2, 1, 2, 130, 20000, 1, false, true},
                      ShortcutCase{"one_type_cost", 3, 1, 3, 130, 20000, 2, true, true},
                      ShortcutCase{"one_type_short", 4, 1, 1, 40, 20000, 2, false, true},
                      ShortcutCase{"one_type_short_rows", 5, 1, 3, 40, 20000, 0, false, false},
                      ShortcutCase{"two_types", 6, 2, 1, 130, 8000, 2, false, false},
                      ShortcutCase{"three_types_short", 7, 3, 2, 50, 8000, 2, false, false},
                      ShortcutCase{"four_types_cost", 8, 4, 3, 120, 5000, 1, true, false},
                      ShortcutCase{"three_types_speed0", 9, 3, 1, 130, 8000, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Scores kept from earlier scans of a list bound the present ones while no piece comes back; a
// candidate whose bound loses to the best is passed over. Racks of one-bar rows give back bars and
// pieces in the first pool, open the stock up when short, and regenerate long lists.
struct BoundCase
{
    const char* name;
    uint64_t seed;
    int types;
    int rows;       // stock rows of one bar each
    bool supplier;  // a row of many bars of a higher priority number beside them
    bool belowMost; // the wanted quantities below the most allowed
    int speed;
    bool cost;
    bool bundle;
};

void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShortcutsBounds : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(ShortcutsBounds, SameResultAsScoringEveryCandidate)
{
    const BoundCase c = GetParam();
    SplitMix rng(c.seed);
    Instance in;
    for (int i = 0; i < c.types; ++i) {
        const int32_t qty = rng.Range(1, 12);
        in.pieces.push_back({"P" + std::to_string(i + 1), rng.Range(300, 2500) * 1000, qty,
                             c.belowMost ? qty + rng.Range(0, 3) : qty});
    }
    if (c.supplier)
        in.stocks.push_back({"S6000", 6000 * 1000, 400, 6000 * 3, 1});
    for (int r = 0; r < c.rows; ++r) {
        const int32_t mm = rng.Range(3000, 12000);
        in.stocks.push_back({"R" + std::to_string(r + 1), mm * 1000, 1, mm * (2 + r % 3), 0});
    }
    const ShortcutCase settings{c.name, c.seed, 0, 0, 0, 0, c.speed, c.cost, false, c.bundle};
    const EngineRun plain = RunEngine(in, settings, false);
    const EngineRun fast = RunEngine(in, settings, true);
    EXPECT_EQ(fast.error, plain.error);
    EXPECT_EQ(fast.result, plain.result);
    EXPECT_EQ(fast.randomState, plain.randomState);
    EXPECT_EQ(plain.stats.boundSkips, 0);
    EXPECT_GT(fast.stats.boundSkips, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Racks, ShortcutsBounds,
    ::testing::Values(BoundCase{"rack_supplier", 11, 40, 30, true, false, 2, false, false},
                      BoundCase{"rack_short", 12, 40, 30, false, false, 2, false, false},
                      BoundCase{"rack_more_allowed", 13, 40, 30, true, true, 0, false, false},
                      BoundCase{"rack_cost", 14, 30, 25, true, true, 1, true, false},
                      BoundCase{"rack_bundle", 15, 30, 25, true, false, 2, false, true},
                      BoundCase{"rack_short_cost", 16, 30, 25, false, true, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Staged: more than 1,024 piece types, a few of them in large quantities.
TEST(ShortcutsStaged, SameResultAsTheStepByStepSearch)
{
    Instance in = barvell::testing::Generate(31, 1040, 1040, 1, true, 400, 2400);
    for (int i = 0; i < 3; ++i) {
        in.pieces[static_cast<size_t>(i)].qty = 600 + 200 * i;
        in.pieces[static_cast<size_t>(i)].maxQty = 600 + 200 * i;
    }
    int64_t needed = 0;
    for (const auto& p : in.pieces)
        needed += int64_t{p.length + 3000} * p.qty;
    in.stocks[0].qty = static_cast<int32_t>(needed / in.stocks[0].length * 13 / 10);
    const ShortcutCase c{"staged", 0, 0, 0, 0, 0, 0, false, false};
    const EngineRun plain = RunEngine(in, c, false);
    const EngineRun fast = RunEngine(in, c, true);
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(fast.error, plain.error);
    EXPECT_EQ(fast.result, plain.result);
    EXPECT_EQ(fast.randomState, plain.randomState);
    EXPECT_GT(fast.stats.repeatedBars, 0);
    EXPECT_GT(fast.stats.boundSkips, 0); // scores kept from earlier scans passed candidates over
    EXPECT_EQ(plain.stats.boundSkips, 0);
}

// The stock holds the wanted pieces exactly, and more are allowed: the construction completes
// with the last bar, which a run of equal placements must leave to the plain step.
TEST(ShortcutsLastBar, CompletesWithTheLastBarOnHand)
{
    for (const int32_t bars : {1, 2, 7, 1000}) {
        Instance in;
        in.pieces = {{"A", 1000 * 1000, 5 * bars, 5 * bars + 7}};
        in.stocks = {{"S6000", 6000 * 1000, bars, 18000, 0}};
        const ShortcutCase c{"last_bar", 0, 0, 0, 0, 0, 2, false, false};
        const EngineRun plain = RunEngine(in, c, false);
        const EngineRun fast = RunEngine(in, c, true);
        ASSERT_EQ(plain.error, "");
        EXPECT_EQ(fast.result, plain.result) << bars << " bars";
        EXPECT_EQ(fast.randomState, plain.randomState) << bars << " bars";
        EXPECT_EQ(plain.result,
                  "S6000 x" + std::to_string(bars) + " len=6000000 : A*5 left=985000\nrest: S6000=0\n");
    }
}

// A demand that no construction can meet, not even on opened-up stock: the search fails at
// once, with the step-by-step search's text and random state.
TEST(ShortcutsFailure, ProvedBeforeTheFirstConstruction)
{
    Instance in;
    in.pieces = {{"A", 1000 * 1000, 1000000, 1000000}};
    in.stocks = {{"S6000", 6000 * 1000, 5, 18000, 0}};
    const ShortcutCase c{"failure", 0, 0, 0, 0, 0, 2, false, false};
    const EngineRun plain = RunEngine(in, c, false);
    const EngineRun fast = RunEngine(in, c, true);
    EXPECT_NE(plain.error, "");
    EXPECT_EQ(fast.error, plain.error);
    EXPECT_EQ(fast.randomState, plain.randomState);
    EXPECT_FALSE(plain.stats.failureProved);
    EXPECT_TRUE(fast.stats.failureProved);
    EXPECT_EQ(fast.stats.constructions, 0);

    // More than the bars on hand hold, but room enough on opened-up stock: the search runs.
    in.pieces[0].qty = in.pieces[0].maxQty = 1000;
    const EngineRun opened = RunEngine(in, c, true);
    EXPECT_FALSE(opened.stats.failureProved);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.result, RunEngine(in, c, false).result);
}

// The whole job: the shortage settlement after the search, messages, bars to buy, stock left,
// and a second material type planned after a first one whose search fails.
CuttingOutcome Job(const CuttingInput& input, bool shortcuts, bool cost)
{
    EngineSettings settings;
    settings.BladeWidth = 3000;
    settings.CostOptimize = cost;
    settings.SearchShortcuts = shortcuts;
    return Optimize(input, settings);
}

StockRow Stock(const std::string& label, const std::string& type, int32_t mm, int32_t qty, int32_t priority)
{
    return {label, type, mm * 1000, std::to_string(mm), 0, qty, mm * 3, priority, ""};
}

PieceRow Piece(const std::string& label, const std::string& type, int32_t mm, int32_t wanted, int32_t most)
{
    return {label, type, mm * 1000, std::to_string(mm), most, wanted, ""};
}

TEST(ShortcutsJob, SameOutcomeAsTheStepByStepSearch)
{
    SplitMix rng(77);
    for (int round = 0; round < 6; ++round) {
        CuttingInput input;
        // A material type that no construction can plan, then one short of stock with one large
        // type, then one with enough stock.
        input.Stocks.push_back(Stock("A-6000", "Alu", 6000, 3, 0));
        input.Pieces.push_back(Piece("A1", "Alu", 1000, 1000000, 1000000));
        input.Stocks.push_back(Stock("R-" + std::to_string(round), "Steel", rng.Range(3000, 9000), 2, 0));
        input.Stocks.push_back(Stock("S-6000", "Steel", 6000, rng.Range(5, 40), 1));
        input.Pieces.push_back(Piece("S1", "Steel", rng.Range(300, 1500), 4000, 4000));
        input.Pieces.push_back(Piece("S2", "Steel", rng.Range(300, 2500), rng.Range(1, 30), 30));
        input.Stocks.push_back(Stock("T-12000", "Timber", 12000, 2000, 0));
        input.Pieces.push_back(Piece("T1", "Timber", rng.Range(500, 2000), rng.Range(2000, 6000), 6000));
        const bool cost = round % 2 == 1;
        const std::string plain = DescribeOutcome(Job(input, false, cost));
        const std::string fast = DescribeOutcome(Job(input, true, cost));
        EXPECT_EQ(fast, plain) << "round " << round;
        // The Steel stock is short: bars of the standard bar are bought.
        EXPECT_EQ(plain.find("buy:\n"), std::string::npos) << plain;
        EXPECT_NE(plain.find("[Alu] \"" + EngineMessages().MSG_CANT_GET_RESULT), std::string::npos) << plain;
    }
}

} // namespace
} // namespace barvell::engine
