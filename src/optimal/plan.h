#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace barvell::optimal {

// One stock length of a material type. Lengths and prices are scaled integers (value x 1000).
struct StockKind
{
    int32_t length = 0;   // without blade allowance
    int32_t quantity = 0; // bars on hand
    int32_t cost = 0;     // price of one bar
    int32_t priority = 0; // a lower number is preferred
    // Bars to buy beyond the stock (of the standard bar): none while the stock on hand can cut
    // the wanted pieces, else as many as needed, each at a penalty above every bar on hand, so
    // that the bars on hand are used first. `quantity` is not read.
    bool bought = false;
};

// One piece type: at least `wanted`, at most `maximum` pieces.
struct PieceKind
{
    int32_t length = 0; // without blade allowance
    int32_t wanted = 0;
    int32_t maximum = 0;
};

// One pattern of a plan: `bars` bars of stock `stock` cut into `counts[i]` pieces of type i.
struct PlannedPattern
{
    int stock = 0;
    std::vector<int32_t> counts; // aligned with Problem::pieces
    int64_t bars = 0;
    bool operator==(const PlannedPattern&) const = default;
};

// What to plan for one material type. A piece takes its length plus one blade width; a bar offers
// its length plus one blade width.
struct Problem
{
    std::vector<StockKind> stocks;
    std::vector<PieceKind> pieces;
    int32_t bladeWidth = 0;
    // Least cost instead of least stock length used.
    bool costOptimize = false;
    // Fewer distinct patterns as a secondary aim.
    bool bundleOptimize = false;
    // Patterns known to be good (from another plan) that the column generation starts with; ones
    // that do not fit their bar or cut more pieces than allowed are left out.
    std::vector<PlannedPattern> startPatterns;
    // When the stock on hand cannot cut the wanted pieces: stop with stockShort set and no plan
    // (the caller plans again with bars to buy) instead of planning without the stock's limits.
    bool stopWhenShort = false;
};

// How long the planning may take. The limit is a budget of work counted in elementary steps of
// the algorithms (knapsack table cells, branch-and-bound nodes, simplex iterations), so the same
// problem and limit give the same plan however busy the machine is. A limit of processor time of
// the planning thread (which a busy machine does not use up) is only a safety net for inputs
// whose steps are far slower than usual; when it stops the planning, the plan found by then is
// returned.
struct PlanOptions
{
    // The user's limit: sets the work budget (WorkPerSecond steps a second) and the safety net.
    double timeLimitSeconds = 10.0;
    // When not negative, the work budget instead of the one the seconds give.
    int64_t workLimit = -1;
    // When not negative, the safety net (processor seconds) instead of SafetyAllowance x the
    // seconds.
    double safetyLimitSeconds = -1.0;
    // Called now and then on the planning thread; may be empty.
    std::function<void()> progress;
    // A stop request ends the planning within a moment, with the plan found by then (or none).
    std::stop_token stop;

    // Steps of work per second of the limit: about two thirds of what one core of an ordinary
    // desktop machine does, so a budget spent to the end still ends within the seconds on an idle
    // machine, and the plan stays the same on one up to four times slower.
    static constexpr double WorkPerSecond = 500e6;
    // The safety net stops the planning after this many times the limit in processor time.
    static constexpr double SafetyAllowance = 3.0;

    static int64_t WorkFor(double seconds);
    int64_t WorkBudget() const { return workLimit >= 0 ? workLimit : WorkFor(timeLimitSeconds); }
    double SafetyBudget() const
    {
        return safetyLimitSeconds >= 0.0 ? safetyLimitSeconds : timeLimitSeconds * SafetyAllowance;
    }
};

// What the objective of a plan counts.
enum class ObjectiveUnit { Bars, Length, Cost };

struct Plan
{
    // Empty when there is a plan; otherwise why there is none.
    std::string error;
    std::vector<PlannedPattern> patterns;
    // Bars used per stock kind, and how many of them are beyond the quantity on hand (all bars of
    // a kind to buy).
    std::vector<int64_t> barsUsed;
    std::vector<int64_t> shortfall;
    bool stockShort = false;

    ObjectiveUnit unit = ObjectiveUnit::Length;
    // The plan's objective and a proven lower bound of the best possible one, in `unit` (bars, or
    // scaled length, or scaled cost). The bound is negative when none could be proven.
    double objective = 0.0;
    double lowerBound = -1.0;
    // The work budget ran out before the planning was done (the plan may be weaker, but is the
    // same for every run of the same problem and budget).
    bool workLimitReached = false;
    // The safety net stopped the planning.
    bool timedOut = false;
    // A stop request ended the planning early.
    bool stopped = false;
    // The standard search's plan was better than the one found here and is the plan returned
    // (the bound is still this method's).
    bool standardKept = false;

    // Figures of the run.
    int columns = 0;
    int pricingRounds = 0;
    int fixingSteps = 0;
    int searchNodes = 0; // nodes of the search for a better plan than the dive's
    bool improvedByBranching = false;
    int64_t work = 0;     // steps of work done (see PlanOptions)
    double seconds = 0.0; // processor time of the planning thread

    bool HasBound() const { return lowerBound >= 0.0; }
    // Relative distance between plan and bound in percent (never negative); negative when there
    // is no bound.
    double GapPercent() const;
    // The bound is reached: no plan can be better.
    bool Proven() const { return HasBound() && GapPercent() < 1e-9; }
};

} // namespace barvell::optimal
