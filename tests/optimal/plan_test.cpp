#include "engine/optimize2d.h"
#include "optimal/engine_plan.h"
#include "optimal/knapsack.h"
#include "optimal/plan_solver.h"

#include "../engine/instance.h"
#include "plan_on_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <stop_token>
#include <thread>

using namespace barvell::optimal;
using barvell::engine::EngineSettings;
using barvell::engine::TOptimize2d;
using barvell::testing::Generate;
using barvell::testing::Instance;
using barvell::testing::Load;
using barvell::testing::RunPlan;
using barvell::testing::Violation;

namespace {

constexpr int32_t Mm = 1000; // one unit, scaled

int64_t Bars(const Plan& plan)
{
    int64_t bars = 0;
    for (const PlannedPattern& p : plan.patterns)
        bars += p.bars;
    return bars;
}

// Every pattern fits its bar with the blade rule, and every piece is cut between its wanted
// quantity and its maximum. Returns the first violation.
std::string Infeasibility(const Problem& problem, const Plan& plan)
{
    std::vector<int64_t> cut(problem.pieces.size(), 0);
    for (const PlannedPattern& p : plan.patterns) {
        if (p.bars <= 0)
            return "a pattern without bars";
        int64_t used = 0;
        for (size_t i = 0; i < p.counts.size(); ++i) {
            used += int64_t{p.counts[i]} * (problem.pieces[i].length + problem.bladeWidth);
            cut[i] += p.counts[i] * p.bars;
        }
        if (used > int64_t{problem.stocks[static_cast<size_t>(p.stock)].length} + problem.bladeWidth)
            return "a pattern longer than its bar";
    }
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i] < problem.pieces[i].wanted || cut[i] > problem.pieces[i].maximum)
            return "piece " + std::to_string(i) + " cut " + std::to_string(cut[i]) + " times";
    return {};
}

// Small plans whose optimum is known by hand.
struct KnownCase
{
    const char* name;
    Problem problem;
    int64_t bars;     // bars of the optimum
    double objective; // the optimum in the plan's unit
    ObjectiveUnit unit;
};

class KnownOptimum : public ::testing::TestWithParam<KnownCase>
{
};

TEST_P(KnownOptimum, IsReachedAndProven)
{
    const KnownCase& c = GetParam();
    const Plan plan = PlanCutting(c.problem);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(Infeasibility(c.problem, plan), "");
    EXPECT_EQ(Bars(plan), c.bars);
    EXPECT_EQ(plan.unit, c.unit);
    EXPECT_DOUBLE_EQ(plan.objective, c.objective);
    EXPECT_DOUBLE_EQ(plan.lowerBound, c.objective);
    EXPECT_TRUE(plan.Proven());
    EXPECT_EQ(plan.GapPercent(), 0.0);
    EXPECT_FALSE(plan.stockShort);
}

Problem OneLength(int32_t length, int32_t blade, std::vector<PieceKind> pieces)
{
    Problem p;
    p.stocks = {{length, 100, 1000, 0}};
    p.pieces = std::move(pieces);
    p.bladeWidth = blade;
    return p;
}

Problem TwoLengths(bool cost, int32_t pieces)
{
    Problem p;
    // Pieces of 2000: three fit a bar of 6000, two a bar of 4000.
    p.stocks = {{6000 * Mm, 50, 20 * Mm, 0}, {4000 * Mm, 50, 6 * Mm, 0}};
    p.pieces = {{2000 * Mm, pieces, pieces}};
    p.costOptimize = cost;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, KnownOptimum,
    ::testing::Values(
        // First-fit decreasing puts 3+3 and 2+2+2 together and needs a third bar for the last 2;
        // 3+2+2 twice fills two bars exactly.
        KnownCase{"GreedyNeedsOneMore", OneLength(7 * Mm, 0, {{3 * Mm, 2, 2}, {2 * Mm, 4, 4}}), 2, 2,
                  ObjectiveUnit::Bars},
        // A bar of 1000 offers 1005 with a blade of 5: three pieces of 330 take 3 x 335 = 1005.
        KnownCase{"KerfJustFits", OneLength(1000 * Mm, 5 * Mm, {{330 * Mm, 3, 3}}), 1, 1,
                  ObjectiveUnit::Bars},
        // With a blade of 10 they take 1020 of 1010: only two per bar.
        KnownCase{"KerfTooWide", OneLength(1000 * Mm, 10 * Mm, {{330 * Mm, 3, 3}}), 2, 2,
                  ObjectiveUnit::Bars},
        // The maximum stops a pattern of three: 4 wanted, at most 4, 3 per bar, so two bars.
        KnownCase{"MaximumCapsPatterns", OneLength(900 * Mm, 0, {{300 * Mm, 4, 4}, {450 * Mm, 0, 1}}), 2, 2,
                  ObjectiveUnit::Bars},
        // Least length for five pieces: 6000 + 4000 beats 3 x 4000 and 2 x 6000.
        KnownCase{"LeastLength", TwoLengths(false, 5), 2, 10000.0 * Mm, ObjectiveUnit::Length},
        // Least cost for four pieces: two bars of 4000 at 6 beat any plan with a 6000 at 20.
        KnownCase{"LeastCost", TwoLengths(true, 4), 2, 12.0 * Mm, ObjectiveUnit::Cost}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces drawn between a quarter and a half of the bar: two or three to a bar. The bound of the
// linear program is tight, but the rounding of its solution to whole bars tends to fall one bar
// short; on these seeds a plan at the rounded-up bound exists.
struct QuarterToHalfCase
{
    int items;
    uint64_t seed;
};

class QuarterToHalf : public ::testing::TestWithParam<QuarterToHalfCase>
{
};

TEST_P(QuarterToHalf, ReachesTheRoundedUpBound)
{
    const QuarterToHalfCase c = GetParam();
    barvell::testing::SplitMix rng(c.seed);
    std::map<int32_t, int32_t> counts;
    for (int i = 0; i < c.items; ++i)
        ++counts[rng.Range(25001, 49999)];
    Problem p;
    p.stocks = {{100000 * Mm, c.items, 0, 0}};
    for (const auto& [length, count] : counts)
        p.pieces.push_back({length * Mm, count, count});
    const Plan plan = PlanCutting(p);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(Infeasibility(p, plan), "");
    EXPECT_EQ(plan.unit, ObjectiveUnit::Bars);
    EXPECT_TRUE(plan.Proven()) << Bars(plan) << " bars, bound " << plan.lowerBound;
    EXPECT_FALSE(plan.workLimitReached);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarterToHalf,
                         ::testing::Values(QuarterToHalfCase{120, 1}, QuarterToHalfCase{160, 2},
                                           QuarterToHalfCase{160, 3}, QuarterToHalfCase{200, 1}),
                         [](const auto& info) {
                             return "items" + std::to_string(info.param.items) + "seed" +
                                    std::to_string(info.param.seed);
                         });

TEST(Plan, BeatsTheStandardEngineWhereGreedyNeedsOneMore)
{
    EngineSettings settings;
    TOptimize2d engine(settings);
    const Instance in{{{"S7", 7 * Mm, 10, 1000, 0}}, {{"A", 3 * Mm, 2, 2}, {"B", 2 * Mm, 4, 4}}};
    ASSERT_EQ(Load(engine, in), "");
    ASSERT_EQ(engine.Run(), "");
    int64_t standardBars = 0;
    for (const auto& p : engine.best_result.schemes)
        standardBars += p.p_number;

    ASSERT_EQ(Load(engine, in), "");
    Plan plan;
    ASSERT_EQ(RunPlan(engine, {}, plan), "");
    EXPECT_EQ(Violation(engine.best_result, in), "");
    int64_t bars = 0;
    for (const auto& p : engine.best_result.schemes)
        bars += p.p_number;
    EXPECT_EQ(bars, 2);
    EXPECT_LE(bars, standardBars);
}

TEST(Plan, ShortStockIsPlannedWithTheShortfallShown)
{
    Problem p;
    p.stocks = {{6000 * Mm, 1, 0, 0}};
    p.pieces = {{2500 * Mm, 8, 8}};
    p.bladeWidth = 3 * Mm;
    const Plan plan = PlanCutting(p);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(Infeasibility(p, plan), "");
    EXPECT_TRUE(plan.stockShort);
    ASSERT_EQ(plan.shortfall.size(), 1u);
    EXPECT_EQ(plan.barsUsed[0], 4);
    EXPECT_EQ(plan.shortfall[0], 3);
    EXPECT_TRUE(plan.Proven());

    // The engine's view of it: the stock left goes negative, as the standard method shows it.
    EngineSettings settings;
    settings.BladeWidth = 3 * Mm;
    TOptimize2d engine(settings);
    const Instance in{{{"S6", 6000 * Mm, 1, 0, 0}}, {{"A", 2500 * Mm, 8, 8}}};
    ASSERT_EQ(Load(engine, in), "");
    Plan enginePlan;
    ASSERT_EQ(RunPlan(engine, {}, enginePlan), "");
    EXPECT_EQ(Violation(engine.best_result, in), "");
    ASSERT_EQ(engine.m_rest_sheets.Count(), 1);
    EXPECT_EQ(engine.m_rest_sheets[0].p_number, -3);
}

TEST(Plan, StockOnHandLimitsEachLength)
{
    // The 6000 bars would be best (three pieces each) but only one is on hand.
    Problem p;
    p.stocks = {{6000 * Mm, 1, 0, 0}, {5000 * Mm, 10, 0, 0}};
    p.pieces = {{2000 * Mm, 9, 9}};
    const Plan plan = PlanCutting(p);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(Infeasibility(p, plan), "");
    EXPECT_FALSE(plan.stockShort);
    EXPECT_EQ(plan.barsUsed[0], 1);
    EXPECT_EQ(plan.barsUsed[1], 3);
    EXPECT_DOUBLE_EQ(plan.objective, 21000.0 * Mm);
    EXPECT_TRUE(plan.Proven());
}

TEST(Plan, BetterPriorityIsUsedWhereItCostsNothing)
{
    // Two stocks of the same length: everything comes from the preferred one (lower number),
    // whichever is listed first; once it runs out the other one fills in.
    for (int32_t onHand : {20, 2}) {
        Problem p;
        p.stocks = {{6000 * Mm, 20, 0, 1}, {6000 * Mm, onHand, 0, 0}};
        p.pieces = {{1900 * Mm, 9, 9}, {1000 * Mm, 4, 4}};
        p.bladeWidth = 3 * Mm;
        const Plan plan = PlanCutting(p);
        ASSERT_EQ(plan.error, "");
        EXPECT_EQ(Infeasibility(p, plan), "");
        EXPECT_TRUE(plan.Proven());
        EXPECT_EQ(plan.barsUsed[1], std::min<int64_t>(onHand, Bars(plan))) << "on hand " << onHand;
    }
}

// The same problem and limit give the same plan, whether the budget of work runs out or not,
// and however slowly the machine runs: the limit counts steps of work, not seconds.
struct BudgetCase
{
    const char* name;
    double seconds;
    bool budgetBites;
};

class SameInput : public ::testing::TestWithParam<BudgetCase>
{
};

TEST_P(SameInput, GivesTheSamePlanOnABusyMachine)
{
    const BudgetCase c = GetParam();
    const Instance in = Generate(11, 12, 80, 2);
    Problem p;
    p.bladeWidth = 3 * Mm;
    for (const auto& s : in.stocks)
        p.stocks.push_back({s.length, s.qty, s.cost, s.priority});
    for (const auto& piece : in.pieces)
        p.pieces.push_back({piece.length, piece.qty, piece.maxQty});
    PlanOptions options;
    options.timeLimitSeconds = c.seconds;
    options.safetyLimitSeconds = 1e6;
    const Plan first = PlanCutting(p, options);
    const Plan second = PlanCutting(p, options);
    // A machine many times slower: every round of pricing is held up.
    PlanOptions slow = options;
    slow.progress = [] { std::this_thread::sleep_for(std::chrono::microseconds(300)); };
    const Plan third = PlanCutting(p, slow);

    ASSERT_EQ(first.error, "");
    EXPECT_EQ(Infeasibility(p, first), "");
    EXPECT_EQ(first.workLimitReached, c.budgetBites) << "work " << first.work;
    EXPECT_FALSE(third.timedOut);
    for (const Plan* other : {&second, &third}) {
        EXPECT_EQ(first.patterns, other->patterns);
        EXPECT_EQ(first.lowerBound, other->lowerBound);
        EXPECT_EQ(first.work, other->work);
    }
    ASSERT_TRUE(first.HasBound());
    EXPECT_GE(first.objective, first.lowerBound);
    EXPECT_GE(first.GapPercent(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Budgets, SameInput,
                         ::testing::Values(BudgetCase{"Unlimited", 1e6, false},
                                           BudgetCase{"SpentPartWay", 2e6 / PlanOptions::WorkPerSecond, true},
                                           BudgetCase{"AlmostNone", 2e5 / PlanOptions::WorkPerSecond, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bundle Optimize: as few distinct patterns as the objective allows, never a worse objective.
TEST(Plan, BundleOptimizeCutsTheSameBarsWithOnePattern)
{
    // Two bars either way: 500+500 and 4 x 250, or twice 500+250+250.
    Problem p = OneLength(1000 * Mm, 0, {{500 * Mm, 2, 2}, {250 * Mm, 4, 4}});
    p.bundleOptimize = true;
    const Plan plan = PlanCutting(p);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(Infeasibility(p, plan), "");
    EXPECT_EQ(Bars(plan), 2);
    ASSERT_EQ(plan.patterns.size(), 1u);
    EXPECT_EQ(plan.patterns[0].counts, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(plan.Proven());
}

class Bundle : public ::testing::TestWithParam<uint64_t>
{
};

TEST_P(Bundle, NeverCostsMoreAndNeverUsesMorePatterns)
{
    const Instance in = Generate(GetParam(), 12, 90, 2);
    Problem p;
    p.bladeWidth = 3 * Mm;
    for (const auto& s : in.stocks)
        p.stocks.push_back({s.length, s.qty, s.cost, s.priority});
    for (const auto& piece : in.pieces)
        p.pieces.push_back({piece.length, piece.qty, piece.maxQty});
    const Plan plain = PlanCutting(p);
    p.bundleOptimize = true;
    const Plan bundled = PlanCutting(p);
    ASSERT_EQ(plain.error, "");
    ASSERT_EQ(bundled.error, "");
    EXPECT_EQ(Infeasibility(p, bundled), "");
    EXPECT_LE(bundled.objective, plain.objective);
    EXPECT_LE(bundled.patterns.size(), plain.patterns.size());
    EXPECT_GE(bundled.objective, bundled.lowerBound);
}

INSTANTIATE_TEST_SUITE_P(Instances, Bundle, ::testing::Values(21u, 22u, 23u));

TEST(Plan, TimeLimitKeepsAFeasiblePlan)
{
    // With no time at all no pattern is priced; the plan is made of what the master starts with,
    // and the bound is still there.
    const Instance in = Generate(12, 60, 400, 2);
    Problem p;
    for (const auto& s : in.stocks)
        p.stocks.push_back({s.length, s.qty, s.cost, s.priority});
    for (const auto& piece : in.pieces)
        p.pieces.push_back({piece.length, piece.qty, piece.maxQty});
    PlanOptions options;
    options.timeLimitSeconds = 0.0;
    const Plan plan = PlanCutting(p, options);
    ASSERT_EQ(plan.error, "");
    EXPECT_TRUE(plan.workLimitReached);
    EXPECT_EQ(plan.pricingRounds, 0);
    EXPECT_EQ(Infeasibility(p, plan), "");
    ASSERT_TRUE(plan.HasBound());
    EXPECT_GT(plan.lowerBound, 0.0);
    EXPECT_LE(plan.lowerBound, plan.objective);
}

TEST(Plan, RefusesWhatCannotBeCut)
{
    Problem p = OneLength(1000 * Mm, 3 * Mm, {{1001 * Mm, 1, 1}});
    EXPECT_EQ(PlanCutting(p).error, "piece 1 is longer than every stock");
    p.stocks.clear();
    EXPECT_EQ(PlanCutting(p).error, "no stock");

    EngineSettings settings;
    TOptimize2d engine(settings);
    ASSERT_EQ(Load(engine, {{{"S", 1000 * Mm, 5, 0, 0}}, {{"Long", 1001 * Mm, 1, 1}}}), "");
    Plan plan;
    EXPECT_EQ(RunPlan(engine, {}, plan), "Part[label=Long] is too large.");
}

// Generated instances through the engine's lists: kerf, maxima and wanted quantities hold.
struct GeneratedCase
{
    uint64_t seed;
    int types;
    int pieces;
    int stocks;
    int32_t blade;
    bool cost;
};

class Generated : public ::testing::TestWithParam<GeneratedCase>
{
};

TEST_P(Generated, PlansAreFeasibleWithANonNegativeGap)
{
    const GeneratedCase c = GetParam();
    const Instance in = Generate(c.seed, c.types, c.pieces, c.stocks);
    EngineSettings settings;
    settings.BladeWidth = c.blade;
    settings.CostOptimize = c.cost;
    TOptimize2d engine(settings);
    ASSERT_EQ(Load(engine, in), "");
    Plan plan;
    PlanOptions options;
    options.timeLimitSeconds = 1e6;
    ASSERT_EQ(RunPlan(engine, options, plan), "");
    EXPECT_EQ(Violation(engine.best_result, in), "");
    ASSERT_TRUE(plan.HasBound());
    EXPECT_GE(plan.objective, plan.lowerBound);
    EXPECT_GE(plan.GapPercent(), 0.0);
    EXPECT_EQ(engine.parts.Count(), c.types);
    // The stock left is what was on hand less the bars of the patterns.
    for (int s = 0; s < engine.sheets.Count(); ++s) {
        int64_t used = 0;
        for (const auto& p : engine.best_result.schemes)
            if (p.p_id == s)
                used += p.p_number;
        EXPECT_EQ(engine.m_rest_sheets[s].p_number, engine.sheets[s].p_number - used);
    }
}

INSTANTIATE_TEST_SUITE_P(Instances, Generated,
                         ::testing::Values(GeneratedCase{1, 3, 12, 1, 3 * Mm, false},
                                           GeneratedCase{2, 10, 100, 2, 3 * Mm, false},
                                           GeneratedCase{3, 25, 150, 3, 0, true},
                                           GeneratedCase{4, 40, 120, 2, 5 * Mm, false}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

// The table over the lengths and the branch and bound answer alike.
TEST(Knapsack, TableAndBranchingAgree)
{
    barvell::testing::SplitMix rng(5);
    for (int round = 0; round < 40; ++round) {
        const int n = rng.Range(1, 12);
        std::vector<int64_t> weights;
        std::vector<double> values;
        std::vector<int32_t> bounds;
        for (int i = 0; i < n; ++i) {
            weights.push_back(rng.Range(3, 60));
            values.push_back(rng.Range(-5, 100) / 7.0);
            bounds.push_back(rng.Range(0, 6));
        }
        const std::vector<int64_t> capacities{rng.Range(1, 200), rng.Range(50, 300)};
        Knapsack table(weights, capacities);
        Knapsack branching(weights, capacities, 0);
        const auto a = table.Solve(values, bounds);
        const auto b = branching.Solve(values, bounds);
        ASSERT_TRUE(table.UsedTable());
        ASSERT_FALSE(branching.UsedTable());
        ASSERT_TRUE(branching.Exact());
        for (size_t k = 0; k < capacities.size(); ++k) {
            EXPECT_NEAR(a[k].value, b[k].value, 1e-9) << "round " << round;
            for (const auto& fill : {a[k], b[k]}) {
                int64_t weight = 0;
                double value = 0;
                for (int i = 0; i < n; ++i) {
                    EXPECT_LE(fill.counts[i], bounds[i]);
                    EXPECT_TRUE(fill.counts[i] == 0 || values[i] > 0);
                    weight += fill.counts[i] * weights[i];
                    value += fill.counts[i] * values[i];
                }
                EXPECT_LE(weight, capacities[k]);
                EXPECT_NEAR(value, fill.value, 1e-9);
            }
        }
    }
}

// With the quick methods first (bars of up to three pieces looked at set by set, the branch and
// bound within a share of the table's work) the fills are as good as the table's.
TEST(Knapsack, QuickMethodsAgreeWithTheTable)
{
    barvell::testing::SplitMix rng(7);
    int tables = 0;
    for (int round = 0; round < 60; ++round) {
        const int n = rng.Range(1, 40);
        // Every other round the pieces are between a quarter and a half of the longer bar.
        const bool few = round % 2 == 0;
        const int64_t longest = rng.Range(400, 2000);
        std::vector<int64_t> weights;
        std::vector<double> values;
        std::vector<int32_t> bounds;
        for (int i = 0; i < n; ++i) {
            weights.push_back(
                few ? rng.Range(static_cast<int32_t>(longest / 4 + 1), static_cast<int32_t>(longest / 2))
                    : rng.Range(5, 300));
            // Values near proportional to the weights, as the duals of a cutting plan are.
            values.push_back(static_cast<double>(weights.back()) * rng.Range(90, 110) / 100.0 -
                             rng.Range(0, 20));
            // Some rounds with bounds beyond what a bar holds: those items go in as often as fit.
            bounds.push_back(rng.Range(0, 4) * (round % 4 == 1 ? 100 : 1));
        }
        const std::vector<int64_t> capacities{
            longest, rng.Range(static_cast<int32_t>(longest / 2), static_cast<int32_t>(longest))};
        Knapsack table(weights, capacities);
        Knapsack quick(weights, capacities);
        quick.SetQuickMethodsFirst(true);
        const auto a = table.Solve(values, bounds);
        const auto b = quick.Solve(values, bounds);
        ASSERT_TRUE(table.UsedTable());
        ASSERT_TRUE(quick.Exact());
        tables += quick.UsedTable() ? 1 : 0;
        if (few) {
            EXPECT_FALSE(quick.UsedTable()) << "round " << round;
            EXPECT_LT(quick.Work(), table.Work()) << "round " << round;
        }
        for (size_t k = 0; k < capacities.size(); ++k) {
            EXPECT_NEAR(a[k].value, b[k].value, 1e-9) << "round " << round;
            int64_t weight = 0;
            double value = 0;
            for (int i = 0; i < n; ++i) {
                EXPECT_LE(b[k].counts[i], bounds[i]);
                EXPECT_TRUE(b[k].counts[i] == 0 || values[i] > 0);
                weight += b[k].counts[i] * weights[i];
                value += b[k].counts[i] * values[i];
            }
            EXPECT_LE(weight, capacities[k]);
            EXPECT_NEAR(value, b[k].value, 1e-9);
        }
    }
    // Some rounds were too much for the branch and bound.
    EXPECT_GT(tables, 0);
}

} // namespace

// The standard search runs beside the method: with a budget too small for the column generation
// to catch up, its plan is the one returned; with any budget the plan is never worse than it,
// the bound stays this method's own and the engine's random state is left as it was.
struct BesideStandardCase
{
    uint64_t seed;
    int types;
    int pieces;
    int stocks;
    bool cost;
    int64_t workLimit;
    bool standardKept; // the budget is too small for the method to match the standard plan
};

class BesideStandard : public ::testing::TestWithParam<BesideStandardCase>
{
};

// The objective of the engine's result in the unit of `plan`.
static double ResultObjective(const TOptimize2d& engine, const Plan& plan)
{
    double total = 0.0;
    for (const auto& p : engine.best_result.schemes) {
        const auto& stock = engine.sheets[p.p_id];
        const double perBar = plan.unit == ObjectiveUnit::Cost   ? stock.p_cost
                              : plan.unit == ObjectiveUnit::Bars ? 1.0
                                                                 : static_cast<double>(stock.p_cx);
        total += perBar * p.p_number;
    }
    return total;
}

TEST_P(BesideStandard, NeverWorseThanTheStandardPlan)
{
    const BesideStandardCase c = GetParam();
    const Instance in = Generate(c.seed, c.types, c.pieces, c.stocks);
    EngineSettings settings;
    settings.BladeWidth = 3 * Mm;
    settings.CostOptimize = c.cost;
    settings.EngineRandomState = 12345;
    TOptimize2d engine(settings);
    EngineSettings standardSettings = settings;
    standardSettings.EngineRandomState = 12345;
    TOptimize2d standardEngine(standardSettings);
    ASSERT_EQ(Load(standardEngine, in), "");
    ASSERT_EQ(standardEngine.Run(), "");

    ASSERT_EQ(Load(engine, in), "");
    Plan plan;
    PlanOptions options;
    options.workLimit = c.workLimit;
    ASSERT_EQ(RunPlan(engine, options, plan), "");
    EXPECT_EQ(settings.EngineRandomState, 12345);
    EXPECT_EQ(Violation(engine.best_result, in), "");
    const double standard = ResultObjective(standardEngine, plan);
    EXPECT_DOUBLE_EQ(ResultObjective(engine, plan), plan.objective);
    EXPECT_LE(plan.objective, standard);
    EXPECT_EQ(plan.standardKept, c.standardKept);
    if (plan.standardKept) {
        EXPECT_DOUBLE_EQ(plan.objective, standard);
    }
    ASSERT_TRUE(plan.HasBound());
    EXPECT_LE(plan.lowerBound, plan.objective);
    EXPECT_GE(plan.GapPercent(), 0.0);

    // The same input gives the same plan again.
    ASSERT_EQ(Load(engine, in), "");
    Plan again;
    ASSERT_EQ(RunPlan(engine, options, again), "");
    EXPECT_EQ(again.patterns, plan.patterns);
    EXPECT_EQ(again.objective, plan.objective);
}

INSTANTIATE_TEST_SUITE_P(Instances, BesideStandard,
                         ::testing::Values(BesideStandardCase{31, 40, 400, 3, false, 0, true},
                                           BesideStandardCase{32, 60, 600, 3, true, 0, true},
                                           BesideStandardCase{33, 30, 200, 2, false, -1, false}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed); });

// A stop request, before the planning or after some of its progress steps, ends it with a whole
// plan and a bound that holds for it.
TEST(Plan, AStopRequestEndsWithTheBestPlanAndItsBound)
{
    const Instance in = Generate(41, 60, 500, 2);
    EngineSettings settings;
    settings.BladeWidth = 3 * Mm;
    TOptimize2d engine(settings);
    ASSERT_EQ(Load(engine, in), "");
    PlanOptions options;
    options.timeLimitSeconds = 1e6;
    int fullSteps = 0;
    options.progress = [&] { ++fullSteps; };
    Plan full;
    ASSERT_EQ(RunPlan(engine, options, full), "");
    EXPECT_FALSE(full.stopped);

    for (int stopAfter : {0, 1, 5, fullSteps / 2}) {
        std::stop_source stop;
        if (stopAfter == 0)
            stop.request_stop();
        int steps = 0;
        options.progress = [&] {
            if (++steps == stopAfter)
                stop.request_stop();
        };
        options.stop = stop.get_token();
        ASSERT_EQ(Load(engine, in), "");
        Plan plan;
        ASSERT_EQ(RunPlan(engine, options, plan), "") << "stopped after " << stopAfter;
        EXPECT_TRUE(plan.stopped) << "stopped after " << stopAfter;
        // No pattern is priced after the request (a round follows a progress step); the plan is
        // rounded from the patterns known by then.
        EXPECT_LE(plan.pricingRounds, stopAfter) << "stopped after " << stopAfter;
        EXPECT_LT(plan.work, full.work) << "stopped after " << stopAfter;
        EXPECT_EQ(Violation(engine.best_result, in), "") << "stopped after " << stopAfter;
        ASSERT_TRUE(plan.HasBound()) << "stopped after " << stopAfter;
        EXPECT_GT(plan.lowerBound, 0.0);
        EXPECT_LE(plan.lowerBound, plan.objective);
        EXPECT_LE(full.lowerBound, plan.objective);
    }
}
