#pragma once

#include "optimal/knapsack.h"
#include "optimal/plan.h"

#include <map>
#include <memory>
#include <vector>

class ClpSimplex;

namespace barvell::optimal {

// Plans one material type with the least stock length (or cost) and proves a lower bound.
//
// Column generation: a restricted master linear program over the patterns found so far (solved
// with CLP), new patterns priced by an exact bounded knapsack, until no pattern can improve the
// program; its value is the lower bound. The integer plan comes from residual rounding: the bars
// that the program's solution uses whole are fixed, the rest of the demand is planned again by
// the same column generation, until every wanted piece is cut. When that plan does not reach the
// bound, CBC searches for a better combination of all the patterns found.
//
// Stock on hand limits the bars of each length. When the pieces cannot be cut from it, the
// planning starts again with the bars to buy (StockKind::bought) open, each at a penalty above
// every bar on hand, so the plan uses the bars on hand first and buys as few bars as it can; with
// no bar to buy it starts again without the limits. The plan shows the bars that are missing.
// The work is bounded by a budget counted in steps, not in seconds: the same problem and budget
// always give the same plan.
class PlanSolver
{
  public:
    PlanSolver(const Problem& problem, const PlanOptions& options);
    ~PlanSolver();
    PlanSolver(const PlanSolver&) = delete;
    PlanSolver& operator=(const PlanSolver&) = delete;

    Plan Solve();

  private:
    struct Column
    {
        int stock;
        std::vector<int32_t> counts;
    };

    std::string Check() const;
    void BuildMaster();
    // Adds a pattern column unless it is already there; returns its master index or -1.
    int AddPattern(int stock, const std::vector<int32_t>& counts);
    void AddSinglePieceColumns();
    // The bounds of the integer models' rows: each piece between its wanted and its largest
    // quantity, each stock at most its quantity on hand (unless stock is opened up).
    void AppendPieceAndStockRows(std::vector<double>& rowLower, std::vector<double>& rowUpper) const;
    // The pattern fits its bar and cuts no piece more often than allowed.
    bool Fits(const PlannedPattern& pattern) const;
    // Solves the master, pricing new patterns while time allows. Returns false when the demand
    // cannot be met (a piece still needs its artificial column).
    bool SolveMaster();
    void SetResidualBounds();
    // The bound that duals of the master's rows prove (any duals the artificial columns allow),
    // with the best fill of each stock at those duals; minus infinity when they prove none.
    double LagrangianBound(const std::vector<double>& duals, const std::vector<Knapsack::Fill>& fills,
                           int64_t barsAtMost) const;
    // One exact pricing round with smoothed duals; returns the patterns added (none: the master
    // is solved to the end).
    int SmoothedPricing(Knapsack& knapsack, const std::vector<int32_t>& bounds, int64_t barsAtMost);
    // The work budget of the current phase (or the safety net) is spent.
    bool Expired(int64_t phaseLimit);
    // Adds the iterations of the master's last solve to the work done.
    void CountMasterWork();
    // Processor seconds of the planning so far.
    double Elapsed() const;
    bool Dive();
    // A search for a plan better than the dive's (and than the start patterns' plan): dives that
    // fix one pattern at a time, solve and price again, and turn back where the bound of the
    // bars fixed so far shows that no better plan can follow; a few times along each path a
    // pattern other than the dive's choice is fixed instead.
    void SearchBetterPlan();
    // One node of that search; true when the search should end (the bound reached, the budget
    // spent, a stop request).
    bool SearchNode(int depth, int discrepancies, const std::vector<size_t>& tabu);
    // The residual demand, stock and master bounds for the bars in m_fixedBars.
    void Refix();
    // The objective of the start patterns' plan (normalised), or infinity when they are no plan.
    double StartPlanValue() const;
    // Branch and bound over every pattern found, starting from the dive's plan, while time
    // allows and the plan is not yet proven optimal.
    void ImproveByBranching();
    // With Bundle Optimize: the plan's objective with as few distinct patterns as the search
    // finds among the patterns known.
    void FewerPatterns();
    // Adds a pattern per stock that holds the pieces in proportion to their wanted quantities.
    void AddProportionalPatterns();
    bool Feasible(const std::vector<int64_t>& bars) const;
    // The most bars of a stock kind that may still be cut when `used` are cut (COIN_DBL_MAX: no
    // limit): the quantity on hand; for bars to buy none until the stock proves short.
    double StockUpper(size_t stock, int64_t used) const;
    // The stock proved short and bars may be bought.
    bool PurchasesOpen() const;
    // The penalty of the bars bought in a plan (bars per pattern column), normalised.
    double Penalty(const std::vector<int64_t>& bars) const;
    double NormalisedObjective() const;
    double ProvenNormalisedBound() const;
    // A value of the master (normalised, with the priorities' surcharge) as the least value a
    // plan of at least that objective can take (normalised, without the surcharge).
    double StepCeiling(double masterValue) const;
    // The bound of cutting the wanted pieces from bars that could be filled without a gap.
    double ContinuousBound() const;
    void FillPlan(Plan& plan) const;

    const Problem& m_problem;
    const PlanOptions& m_options;
    double m_startSeconds = 0.0; // processor time of the thread when the planning began
    std::unique_ptr<ClpSimplex> m_master;

    int m_pieceCount = 0;
    int m_stockCount = 0;
    ObjectiveUnit m_unit = ObjectiveUnit::Length;
    std::vector<double> m_trueCost;  // objective of one bar per stock kind, in the unit
    std::vector<double> m_cost;      // the master's objective per bar: normalised, priorities folded in
    double m_costScale = 1.0;        // true objective = normalised objective x scale
    double m_priorityAllowance = 0;  // the largest relative surcharge of a priority
    std::vector<int64_t> m_weight;   // piece length + blade
    std::vector<int64_t> m_capacity; // bar length + blade

    std::vector<Column> m_columns; // pattern columns; master index = pieces + position
    std::map<std::vector<int32_t>, int> m_known;

    // The stock on hand proved short: bars may be bought (or, with none to buy, the limits go).
    bool m_unlimited = false;
    bool m_hasBought = false;
    // Residual demand and stock while fixing bars.
    std::vector<int64_t> m_made;
    std::vector<int64_t> m_stockUsed;
    std::vector<int64_t> m_fixedBars; // per pattern column
    double m_bound = -1.0;            // proven bound of the normalised objective
    bool m_boundExact = true;
    bool m_timedOut = false;
    bool m_stopped = false;
    bool m_workLimitReached = false;
    // Work done, and the budgets for pricing at the root, for pricing while rounding, and in all.
    int64_t m_work = 0;
    int64_t m_rootLimit = 0;
    int64_t m_roundingLimit = 0;
    int64_t m_branchingLimit = 0;
    int64_t m_workLimit = 0;
    double m_safetyLimit = 0.0;
    int m_pricingRounds = 0;
    int m_fixingSteps = 0;
    int64_t m_costStep = 1; // every plan's true objective is a multiple of this
    bool m_improved = false;
    // The search for a better plan.
    bool m_searching = false;
    int64_t m_searchLimit = 0;
    double m_fixedCost = 0.0;    // the master's objective of the bars fixed
    double m_nodeBound = -1.0;   // bound of the residual master of the last solve (master units)
    bool m_nodePruned = false;   // the last solve showed that the node cannot beat the cutoff
    double m_searchCutoff = 0.0; // a plan must come out at most this (normalised) to be better
    std::vector<int64_t> m_bestBars;
    // The duals with the best bound of the pricing at the root, and that bound.
    std::vector<double> m_centre;
    double m_centreBound = 0.0;
    double m_bestValue = 0.0;
    int m_searchNodes = 0;
};

// Processor time of the calling thread, in seconds.
double ThreadSeconds();

// The whole method in one call.
Plan PlanCutting(const Problem& problem, const PlanOptions& options = {});

} // namespace barvell::optimal
