#include "optimal/plan_solver.h"

#include "optimal/knapsack.h"

#include <CbcEventHandler.hpp>
#include <CbcHeuristic.hpp>
#include <CbcHeuristicDiveCoefficient.hpp>
#include <CbcHeuristicLocal.hpp>
#include <CbcHeuristicRINS.hpp>
#include <CbcModel.hpp>
#include <CglGomory.hpp>
#include <CglKnapsackCover.hpp>
#include <CglMixedIntegerRounding2.hpp>
#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <set>
#include <utility>

#include <sys/resource.h>

namespace barvell::optimal {

namespace {

// A pattern enters the master only when it improves the objective by more than this (the
// simplex's own optimality tolerance, so that the master agrees that the pattern is better).
constexpr double ReducedCostTolerance = 1e-7;
// Relative surcharge per priority step: small enough never to trade a bar for a priority, large
// enough for the simplex to see it.
constexpr double PrioritySurcharge = 1e-5;
// Objective of a unit of demand left uncovered; the normalised bar costs at most about 1.
constexpr double UncoveredCost = 1e4;
// Objective added to every bar bought beyond the stock: above every bar on hand (normalised at
// most about 1), far below a piece left uncovered.
constexpr double ShortfallPenalty = 100.0;
constexpr double FixTolerance = 1e-6;
constexpr int BranchingNodeLimit = 2000;
// Work of the simplex (see CountMasterWork).
constexpr int64_t LpSolveIterations = 5;
constexpr int64_t LpStepWeight = 30;
// Simplex iterations a node of the branch and bound takes, about.
constexpr int64_t NodeIterations = 20;
// Exact pricing rounds per step of the rounding.
constexpr int ResidualExactRounds = 3;
// Pricing rounds per step of the rounding, quick or exact.
constexpr int ResidualRounds = 12;
// Shares of the work budget: pricing at the root may use the first part, pricing while rounding
// up to the second, the branch and bound the rest.
constexpr double RootShare = 0.5;
constexpr double RoundingShare = 0.92;
// The search for a better plan than the dive's may use this part of what is left after the dive
// (before the branch and bound).
constexpr double SearchShare = 0.75;
// The search's exact pricing rounds per node, and the alternatives it tries against the choice
// of the dive: at most this many in all along a path, each only in the first levels.
constexpr int SearchExactRounds = 25;
constexpr int SearchDiscrepancies = 3;
constexpr int SearchDiscrepancyDepth = 8;
// Nodes of the search at most (each solves the residual program and prices it again).
constexpr int SearchNodeLimit = 300;
// Weight of the centre in the smoothed duals of the pricing at the root.
constexpr double SmoothingWeight = 0.8;
constexpr double BranchingShare = 0.95;
// Nodes of the search for fewer patterns.
constexpr int BundleNodeLimit = 500;

// Stops the branch and bound once its simplex iterations reach a limit, or on a stop request.
class IterationLimit : public CbcEventHandler
{
  public:
    IterationLimit(int64_t iterations, std::stop_token stopToken)
        : m_iterations(iterations), m_stop(std::move(stopToken))
    {
    }
    CbcAction event(CbcEvent) override
    {
        return m_stop.stop_requested() || (model_ && model_->getIterationCount() >= m_iterations) ? stop
                                                                                                  : noAction;
    }
    CbcEventHandler* clone() const override { return new IterationLimit(*this); }

  private:
    int64_t m_iterations;
    std::stop_token m_stop;
};

} // namespace

double ThreadSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Plan::GapPercent() const
{
    if (!HasBound())
        return -1.0;
    if (objective <= 0.0)
        return 0.0;
    return std::max(0.0, (objective - lowerBound) / objective * 100.0);
}

int64_t PlanOptions::WorkFor(double seconds)
{
    const double work = std::clamp(seconds, 0.0, 1e9) * WorkPerSecond;
    return work >= 9e18 ? INT64_MAX : static_cast<int64_t>(work);
}

PlanSolver::PlanSolver(const Problem& problem, const PlanOptions& options)
    : m_problem(problem), m_options(options), m_startSeconds(ThreadSeconds())
{
    m_workLimit = std::max<int64_t>(0, options.WorkBudget());
    m_rootLimit = static_cast<int64_t>(static_cast<double>(m_workLimit) * RootShare);
    m_roundingLimit = static_cast<int64_t>(static_cast<double>(m_workLimit) * RoundingShare);
    // With fewer patterns as a second aim, the last part of the budget is kept for that.
    m_branchingLimit = problem.bundleOptimize
                           ? static_cast<int64_t>(static_cast<double>(m_workLimit) * BranchingShare)
                           : m_workLimit;
    m_safetyLimit = options.SafetyBudget();
}

PlanSolver::~PlanSolver() = default;

std::string PlanSolver::Check() const
{
    if (m_problem.stocks.empty())
        return "no stock";
    if (m_problem.bladeWidth < 0)
        return "the blade width is negative";
    for (size_t s = 0; s < m_problem.stocks.size(); ++s) {
        const StockKind& k = m_problem.stocks[s];
        if (k.length <= 0 || k.quantity < 0 || k.cost < 0)
            return "stock " + std::to_string(s + 1) + " has an invalid length, quantity or price";
    }
    for (size_t i = 0; i < m_problem.pieces.size(); ++i) {
        const PieceKind& p = m_problem.pieces[i];
        if (p.length <= 0 || p.wanted < 0 || p.maximum < 0)
            return "piece " + std::to_string(i + 1) + " has an invalid length or quantity";
        if (std::max(p.wanted, p.maximum) == 0)
            continue;
        bool fits = false;
        for (const StockKind& k : m_problem.stocks)
            fits |= p.length <= k.length;
        if (!fits)
            return "piece " + std::to_string(i + 1) + " is longer than every stock";
    }
    return {};
}

bool PlanSolver::Expired(int64_t phaseLimit)
{
    if (m_options.stop.stop_requested()) {
        m_stopped = true;
        return true;
    }
    if (m_work >= phaseLimit) {
        m_workLimitReached = true;
        return true;
    }
    if (Elapsed() > m_safetyLimit) {
        m_timedOut = true;
        return true;
    }
    return false;
}

double PlanSolver::Elapsed() const
{
    return ThreadSeconds() - m_startSeconds;
}

void PlanSolver::CountMasterWork()
{
    // An iteration of the simplex costs a few passes over the rows and the columns; every solve
    // costs about as much again as a few iterations. The weight makes a step of the simplex worth
    // about as much time as a cell of the knapsack table.
    m_work += (static_cast<int64_t>(m_master->numberIterations()) + LpSolveIterations) *
              (m_master->numberRows() + m_master->numberColumns()) * LpStepWeight;
}

void PlanSolver::BuildMaster()
{
    const Problem& p = m_problem;
    m_pieceCount = static_cast<int>(p.pieces.size());
    m_stockCount = static_cast<int>(p.stocks.size());

    bool anyCost = false;
    bool oneLength = true;
    for (const StockKind& k : p.stocks) {
        anyCost |= k.cost > 0;
        oneLength &= k.length == p.stocks.front().length;
    }
    m_unit = p.costOptimize && anyCost ? ObjectiveUnit::Cost
             : oneLength               ? ObjectiveUnit::Bars
                                       : ObjectiveUnit::Length;
    std::set<int32_t> priorities;
    for (const StockKind& k : p.stocks)
        priorities.insert(k.priority);
    m_trueCost.clear();
    for (const StockKind& k : p.stocks)
        m_trueCost.push_back(m_unit == ObjectiveUnit::Cost   ? k.cost
                             : m_unit == ObjectiveUnit::Bars ? 1.0
                                                             : static_cast<double>(k.length));
    m_costScale = *std::max_element(m_trueCost.begin(), m_trueCost.end());
    m_priorityAllowance = PrioritySurcharge * static_cast<double>(priorities.size() - 1);
    m_costStep = 0;
    for (double t : m_trueCost)
        m_costStep = std::gcd(m_costStep, static_cast<int64_t>(std::llround(t)));
    m_costStep = std::max<int64_t>(m_costStep, 1);
    m_cost.clear();
    for (size_t s = 0; s < p.stocks.size(); ++s) {
        const auto rank = std::distance(priorities.begin(), priorities.find(p.stocks[s].priority));
        m_cost.push_back(m_trueCost[s] / m_costScale * (1.0 + PrioritySurcharge * static_cast<double>(rank)) +
                         (p.stocks[s].bought ? ShortfallPenalty : 0.0));
    }
    m_hasBought = std::any_of(p.stocks.begin(), p.stocks.end(), [](const StockKind& k) { return k.bought; });
    m_weight.clear();
    for (const PieceKind& piece : p.pieces)
        m_weight.push_back(int64_t{piece.length} + p.bladeWidth);
    m_capacity.clear();
    for (const StockKind& k : p.stocks)
        m_capacity.push_back(int64_t{k.length} + p.bladeWidth);

    m_master = std::make_unique<ClpSimplex>();
    m_master->setLogLevel(0);
    m_master->resize(m_pieceCount + m_stockCount, 0);
    // One artificial column per piece keeps the master feasible; a solution that still needs one
    // means the demand cannot be met.
    for (int i = 0; i < m_pieceCount; ++i) {
        const double one = 1.0;
        m_master->addColumn(1, &i, &one, 0.0, COIN_DBL_MAX, UncoveredCost);
    }
    m_columns.clear();
    m_known.clear();
    for (const PlannedPattern& start : p.startPatterns)
        if (Fits(start))
            AddPattern(start.stock, start.counts);
}

void PlanSolver::AppendPieceAndStockRows(std::vector<double>& rowLower, std::vector<double>& rowUpper) const
{
    for (const PieceKind& piece : m_problem.pieces) {
        rowLower.push_back(piece.wanted);
        rowUpper.push_back(std::max(piece.maximum, piece.wanted));
    }
    for (size_t s = 0; s < m_problem.stocks.size(); ++s) {
        rowLower.push_back(-COIN_DBL_MAX);
        rowUpper.push_back(StockUpper(s, 0));
    }
}

bool PlanSolver::Fits(const PlannedPattern& pattern) const
{
    if (pattern.stock < 0 || pattern.stock >= m_stockCount ||
        pattern.counts.size() != static_cast<size_t>(m_pieceCount))
        return false;
    int64_t used = 0;
    for (size_t i = 0; i < pattern.counts.size(); ++i) {
        const int32_t count = pattern.counts[i];
        if (count < 0 || count > std::max(m_problem.pieces[i].maximum, m_problem.pieces[i].wanted))
            return false;
        used += int64_t{count} * m_weight[i];
    }
    return used > 0 && used <= m_capacity[static_cast<size_t>(pattern.stock)];
}

int PlanSolver::AddPattern(int stock, const std::vector<int32_t>& counts)
{
    std::vector<int32_t> key(counts);
    key.push_back(stock);
    if (!m_known.emplace(std::move(key), static_cast<int>(m_columns.size())).second)
        return -1;
    std::vector<int> rows;
    std::vector<double> elements;
    for (int i = 0; i < m_pieceCount; ++i) {
        if (counts[static_cast<size_t>(i)] > 0) {
            rows.push_back(i);
            elements.push_back(counts[static_cast<size_t>(i)]);
        }
    }
    rows.push_back(m_pieceCount + stock);
    elements.push_back(1.0);
    m_master->addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX,
                        m_cost[static_cast<size_t>(stock)]);
    m_columns.push_back({stock, counts});
    m_fixedBars.push_back(0);
    return m_pieceCount + static_cast<int>(m_columns.size()) - 1;
}

void PlanSolver::AddSinglePieceColumns()
{
    for (int i = 0; i < m_pieceCount; ++i) {
        const size_t pi = static_cast<size_t>(i);
        const PieceKind& piece = m_problem.pieces[pi];
        const int64_t wanted = piece.wanted - m_made[pi];
        const int64_t room = std::max(piece.maximum, piece.wanted) - m_made[pi];
        if (wanted <= 0)
            continue;
        for (int s = 0; s < m_stockCount; ++s) {
            const int64_t fit = std::min(room, m_capacity[static_cast<size_t>(s)] / m_weight[pi]);
            if (fit <= 0)
                continue;
            std::vector<int32_t> counts(static_cast<size_t>(m_pieceCount), 0);
            counts[pi] = static_cast<int32_t>(fit);
            AddPattern(s, counts);
        }
    }
}

void PlanSolver::SetResidualBounds()
{
    for (int i = 0; i < m_pieceCount; ++i) {
        const size_t pi = static_cast<size_t>(i);
        const PieceKind& piece = m_problem.pieces[pi];
        const double lower = static_cast<double>(std::max<int64_t>(0, piece.wanted - m_made[pi]));
        const double upper = static_cast<double>(std::max(piece.maximum, piece.wanted) - m_made[pi]);
        m_master->setRowBounds(i, lower, upper);
    }
    for (int s = 0; s < m_stockCount; ++s) {
        const size_t ps = static_cast<size_t>(s);
        m_master->setRowBounds(m_pieceCount + s, -COIN_DBL_MAX, StockUpper(ps, m_stockUsed[ps]));
    }
    // A pattern that now holds more of a piece than may still be cut is out for good.
    for (size_t j = 0; j < m_columns.size(); ++j) {
        for (int i = 0; i < m_pieceCount; ++i) {
            const size_t pi = static_cast<size_t>(i);
            const PieceKind& piece = m_problem.pieces[pi];
            if (m_columns[j].counts[pi] > std::max(piece.maximum, piece.wanted) - m_made[pi]) {
                m_master->setColumnUpper(m_pieceCount + static_cast<int>(j), 0.0);
                break;
            }
        }
    }
    AddSinglePieceColumns();
}

bool PlanSolver::SolveMaster()
{
    Knapsack knapsack(m_weight, m_capacity);
    knapsack.SetQuickMethodsFirst(true);
    const bool atRoot = m_fixingSteps == 0;
    const int64_t phaseLimit = m_searching ? m_searchLimit : atRoot ? m_rootLimit : m_roundingLimit;
    const int exactLimit = m_searching ? SearchExactRounds : ResidualExactRounds;
    m_nodeBound = -1.0;
    m_nodePruned = false;
    std::vector<double> values(static_cast<size_t>(m_pieceCount));
    std::vector<int32_t> bounds(static_cast<size_t>(m_pieceCount));
    int64_t knapsackWork = 0;
    int exactRounds = 0;
    int residualRounds = 0;
    auto countKnapsackWork = [&] {
        m_work += knapsack.Work() - knapsackWork;
        knapsackWork = knapsack.Work();
    };
    for (;;) {
        m_master->primal();
        CountMasterWork();
        if (m_options.progress)
            m_options.progress();
        if (Expired(phaseLimit))
            break;
        ++m_pricingRounds;
        if (!atRoot && !m_searching && ++residualRounds > ResidualRounds)
            break;
        const double* duals = m_master->dualRowSolution();
        int64_t barsAtMost = 0;
        for (int i = 0; i < m_pieceCount; ++i) {
            const size_t pi = static_cast<size_t>(i);
            const PieceKind& piece = m_problem.pieces[pi];
            values[pi] = duals[i];
            bounds[pi] = static_cast<int32_t>(std::max(piece.maximum, piece.wanted) - m_made[pi]);
            barsAtMost += bounds[pi];
        }
        auto stockLeft = [&](int s) {
            const size_t ps = static_cast<size_t>(s);
            const double upper = StockUpper(ps, m_stockUsed[ps]);
            return upper >= COIN_DBL_MAX ? barsAtMost
                                         : std::min<int64_t>(barsAtMost, static_cast<int64_t>(upper));
        };
        auto price = [&](const std::vector<Knapsack::Fill>& fills, double* lagrangian) {
            int added = 0;
            for (int s = 0; s < m_stockCount; ++s) {
                const size_t ps = static_cast<size_t>(s);
                const int64_t left = stockLeft(s);
                if (left <= 0)
                    continue;
                const double reduced = m_cost[ps] - fills[ps].value - duals[m_pieceCount + s];
                if (lagrangian)
                    *lagrangian += static_cast<double>(left) * std::min(0.0, reduced);
                if (reduced < -ReducedCostTolerance && AddPattern(s, fills[ps].counts) >= 0)
                    ++added;
            }
            return added;
        };
        // Quick fills first; the exact knapsack only when they find nothing better.
        const std::vector<Knapsack::Fill> quick = knapsack.Greedy(values, bounds);
        countKnapsackWork();
        if (price(quick, nullptr) > 0)
            continue;
        // While rounding, the program need not be solved to the end: a few exact rounds a step.
        if (!atRoot && exactRounds >= exactLimit)
            break;
        ++exactRounds;
        if (atRoot && !PurchasesOpen()) {
            // Smoothed pricing: the patterns are priced at duals between the best ones found so
            // far (the centre) and the master's; every pricing proves a bound.
            const int added = SmoothedPricing(knapsack, bounds, barsAtMost);
            countKnapsackWork();
            if (StepCeiling(m_bound) >= StepCeiling(m_master->objectiveValue()) || added == 0)
                break;
            continue;
        }
        double lagrangian = 0.0;
        const std::vector<Knapsack::Fill> exact = knapsack.Solve(values, bounds);
        countKnapsackWork();
        const int added = price(exact, &lagrangian);
        // Every bar plan is worth at least the master's value plus the best improvement each
        // stock's patterns could still bring: a bound at every round, the master's value at the end.
        // Bars bought carry their penalty in the master: its value bounds no plan's objective then.
        if (atRoot && knapsack.Exact() && !PurchasesOpen()) {
            m_bound = std::max(m_bound, m_master->objectiveValue() + lagrangian);
            // Once the bound and the master's value round up to the same value a plan can take,
            // more patterns can no longer raise the proven bound.
            if (StepCeiling(m_bound) >= StepCeiling(m_master->objectiveValue()))
                break;
        }
        if (m_searching && knapsack.Exact()) {
            // No completion of the bars fixed so far can beat what the node must beat.
            m_nodeBound = std::max(m_nodeBound, m_master->objectiveValue() + lagrangian);
            if (StepCeiling(m_fixedCost + m_nodeBound) > m_searchCutoff) {
                m_nodePruned = true;
                break;
            }
        }
        if (added == 0)
            break;
    }
    const double* solution = m_master->primalColumnSolution();
    for (int i = 0; i < m_pieceCount; ++i)
        if (solution[i] > FixTolerance)
            return false;
    return true;
}

double PlanSolver::LagrangianBound(const std::vector<double>& duals, const std::vector<Knapsack::Fill>& fills,
                                   int64_t barsAtMost) const
{
    const double lowest = -std::numeric_limits<double>::infinity();
    const double* rowLower = m_master->rowLower();
    const double* rowUpper = m_master->rowUpper();
    double bound = 0.0;
    // What the rows bring: each dual times the end of its row's range that it favours.
    for (int r = 0; r < m_pieceCount + m_stockCount; ++r) {
        const double dual = duals[static_cast<size_t>(r)];
        if (std::abs(dual) <= 1e-12)
            continue;
        const double end = dual > 0.0 ? rowLower[r] : rowUpper[r];
        if (std::abs(end) >= COIN_DBL_MAX)
            return lowest;
        bound += dual * end;
    }
    // An uncovered piece may not be cheaper than its artificial column allows.
    for (int i = 0; i < m_pieceCount; ++i)
        if (duals[static_cast<size_t>(i)] > UncoveredCost)
            return lowest;
    // What the best pattern of each stock could still bring, on as many bars as a plan can use.
    for (int s = 0; s < m_stockCount; ++s) {
        const size_t ps = static_cast<size_t>(s);
        const double upper = StockUpper(ps, m_stockUsed[ps]);
        const int64_t left =
            upper >= COIN_DBL_MAX ? barsAtMost : std::min<int64_t>(barsAtMost, static_cast<int64_t>(upper));
        if (left <= 0)
            continue;
        const double reduced = m_cost[ps] - fills[ps].value - duals[static_cast<size_t>(m_pieceCount + s)];
        bound += static_cast<double>(left) * std::min(0.0, reduced);
    }
    return bound;
}

int PlanSolver::SmoothedPricing(Knapsack& knapsack, const std::vector<int32_t>& bounds, int64_t barsAtMost)
{
    const size_t rows = static_cast<size_t>(m_pieceCount + m_stockCount);
    const double* master = m_master->dualRowSolution();
    const std::vector<double> out(master, master + rows);
    if (m_centre.size() != rows) {
        m_centre = out;
        m_centreBound = -std::numeric_limits<double>::infinity();
    }
    std::vector<double> duals(rows);
    for (int attempt = 1;; ++attempt) {
        // Each pricing that finds nothing for the master moves the duals nearer to its own.
        const double weight = std::max(0.0, 1.0 - attempt * (1.0 - SmoothingWeight));
        for (size_t r = 0; r < rows; ++r)
            duals[r] = weight * m_centre[r] + (1.0 - weight) * out[r];
        const std::vector<double> values(duals.begin(), duals.begin() + m_pieceCount);
        const std::vector<Knapsack::Fill> fills = knapsack.Solve(values, bounds);
        if (knapsack.Exact()) {
            const double bound = LagrangianBound(duals, fills, barsAtMost);
            m_bound = std::max(m_bound, bound);
            if (bound > m_centreBound) {
                m_centreBound = bound;
                m_centre = duals;
            }
        }
        int added = 0;
        for (int s = 0; s < m_stockCount; ++s) {
            const size_t ps = static_cast<size_t>(s);
            double reduced = m_cost[ps] - out[static_cast<size_t>(m_pieceCount + s)];
            for (int i = 0; i < m_pieceCount; ++i)
                reduced -= fills[ps].counts[static_cast<size_t>(i)] * out[static_cast<size_t>(i)];
            if (reduced < -ReducedCostTolerance && AddPattern(s, fills[ps].counts) >= 0)
                ++added;
        }
        if (added > 0 || weight <= 0.0)
            return added;
    }
}

bool PlanSolver::Dive()
{
    m_made.assign(static_cast<size_t>(m_pieceCount), 0);
    m_stockUsed.assign(static_cast<size_t>(m_stockCount), 0);
    std::fill(m_fixedBars.begin(), m_fixedBars.end(), 0);
    for (int j = 0; j < static_cast<int>(m_columns.size()); ++j)
        m_master->setColumnUpper(m_pieceCount + j, COIN_DBL_MAX);
    m_fixingSteps = 0;
    m_bound = -1.0;
    m_centre.clear();

    for (;;) {
        bool demandLeft = false;
        for (int i = 0; i < m_pieceCount; ++i)
            demandLeft |= m_made[static_cast<size_t>(i)] < m_problem.pieces[static_cast<size_t>(i)].wanted;
        if (!demandLeft && m_fixingSteps > 0)
            return true;
        SetResidualBounds();
        if (!SolveMaster())
            return false;
        if (!demandLeft)
            return true;
        ++m_fixingSteps;

        // Bars the solution uses whole are fixed; when there are none, the most used pattern
        // gets one bar.
        const double* x = m_master->primalColumnSolution() + m_pieceCount;
        auto fix = [&](size_t j, int64_t bars) {
            m_fixedBars[j] += bars;
            for (int i = 0; i < m_pieceCount; ++i)
                m_made[static_cast<size_t>(i)] += bars * m_columns[j].counts[static_cast<size_t>(i)];
            m_stockUsed[static_cast<size_t>(m_columns[j].stock)] += bars;
        };
        bool fixed = false;
        size_t most = 0;
        for (size_t j = 0; j < m_columns.size(); ++j) {
            const auto whole = static_cast<int64_t>(std::floor(x[j] + FixTolerance));
            if (whole >= 1) {
                fix(j, whole);
                fixed = true;
            }
            if (x[j] > x[most])
                most = j;
        }
        if (!fixed) {
            if (m_columns.empty() || x[most] <= FixTolerance)
                return false;
            fix(most, 1);
        }
    }
}

void PlanSolver::Refix()
{
    m_fixedBars.resize(m_columns.size(), 0);
    m_made.assign(static_cast<size_t>(m_pieceCount), 0);
    m_stockUsed.assign(static_cast<size_t>(m_stockCount), 0);
    m_fixedCost = 0.0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        const int64_t bars = m_fixedBars[j];
        m_master->setColumnUpper(m_pieceCount + static_cast<int>(j), COIN_DBL_MAX);
        if (bars == 0)
            continue;
        for (int i = 0; i < m_pieceCount; ++i)
            m_made[static_cast<size_t>(i)] += bars * m_columns[j].counts[static_cast<size_t>(i)];
        m_stockUsed[static_cast<size_t>(m_columns[j].stock)] += bars;
        m_fixedCost += m_cost[static_cast<size_t>(m_columns[j].stock)] * static_cast<double>(bars);
    }
    SetResidualBounds();
}

double PlanSolver::StartPlanValue() const
{
    const double none = std::numeric_limits<double>::infinity();
    if (m_problem.startPatterns.empty())
        return none;
    std::vector<int64_t> cut(static_cast<size_t>(m_pieceCount), 0);
    std::vector<int64_t> used(static_cast<size_t>(m_stockCount), 0);
    double value = 0.0;
    for (const PlannedPattern& p : m_problem.startPatterns) {
        if (!Fits(p) || p.bars <= 0)
            return none;
        for (size_t i = 0; i < cut.size(); ++i)
            cut[i] += p.bars * p.counts[i];
        used[static_cast<size_t>(p.stock)] += p.bars;
        value += m_trueCost[static_cast<size_t>(p.stock)] * static_cast<double>(p.bars) / m_costScale;
    }
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i] < m_problem.pieces[i].wanted ||
            cut[i] > std::max(m_problem.pieces[i].maximum, m_problem.pieces[i].wanted))
            return none;
    for (size_t s = 0; s < used.size(); ++s)
        if (static_cast<double>(used[s]) > StockUpper(s, 0))
            return none;
    return value;
}

void PlanSolver::SearchBetterPlan()
{
    if (m_columns.empty() || PurchasesOpen() || m_stopped || m_timedOut || m_work >= m_branchingLimit)
        return;
    const double step = static_cast<double>(m_costStep) / m_costScale;
    const double bound = ProvenNormalisedBound();
    m_bestBars = m_fixedBars;
    m_bestValue = NormalisedObjective();
    // A plan must beat the dive's and the start patterns' plans by a step of the objective.
    const double toBeat = std::min(m_bestValue, StartPlanValue());
    if (toBeat <= bound + step * 1e-6)
        return;
    m_searchCutoff = toBeat - step * 0.5;
    m_searchLimit =
        m_work + static_cast<int64_t>(static_cast<double>(m_branchingLimit - m_work) * SearchShare);
    m_searching = true;
    std::fill(m_fixedBars.begin(), m_fixedBars.end(), 0);
    SearchNode(0, SearchDiscrepancies, {});
    m_searching = false;
    m_fixedBars = m_bestBars;
    m_fixedBars.resize(m_columns.size(), 0);
}

bool PlanSolver::SearchNode(int depth, int discrepancies, const std::vector<size_t>& tabu)
{
    Refix();
    const bool covered = SolveMaster();
    ++m_searchNodes;
    if (m_stopped || m_timedOut || m_work >= m_searchLimit || m_searchNodes >= SearchNodeLimit)
        return true;
    if (m_nodePruned || !covered)
        return false;
    const double step = static_cast<double>(m_costStep) / m_costScale;
    const double* x = m_master->primalColumnSolution() + m_pieceCount;
    const size_t n = m_columns.size();

    // Patterns the solution uses whole go with every choice; the fractional ones are the choices,
    // the one nearest to its rounded value first.
    std::vector<std::pair<size_t, int64_t>> whole;
    struct Choice
    {
        size_t column;
        int64_t bars;
        double distance;
    };
    std::vector<Choice> choices;
    bool integral = true;
    for (size_t j = 0; j < n; ++j) {
        if (x[j] <= FixTolerance)
            continue;
        const double rounded = std::floor(x[j] + 0.5);
        if (std::abs(x[j] - rounded) <= FixTolerance) {
            whole.emplace_back(j, static_cast<int64_t>(rounded));
            continue;
        }
        integral = false;
        if (std::find(tabu.begin(), tabu.end(), j) == tabu.end())
            choices.push_back({j, std::max<int64_t>(1, static_cast<int64_t>(rounded)),
                               std::abs(x[j] - std::max(1.0, rounded))});
    }
    if (integral) {
        // An integer solution of the residual demand: a whole plan.
        std::vector<int64_t> bars = m_fixedBars;
        double value = 0.0;
        for (const auto& [j, b] : whole)
            bars[j] += b;
        for (size_t j = 0; j < n; ++j)
            value += m_trueCost[static_cast<size_t>(m_columns[j].stock)] * static_cast<double>(bars[j]) /
                     m_costScale;
        if (value <= m_searchCutoff && Feasible(bars)) {
            m_bestBars = std::move(bars);
            m_bestValue = value;
            m_searchCutoff = value - step * 0.5;
            m_improved = true;
        }
        return m_bestValue <= ProvenNormalisedBound() + step * 1e-6;
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.distance < b.distance; });
    // No more bars of a pattern than the pieces and the stock allow beside the whole ones.
    std::vector<int64_t> made = m_made;
    std::vector<int64_t> stockUsed = m_stockUsed;
    for (const auto& [j, b] : whole) {
        for (size_t i = 0; i < made.size(); ++i)
            made[i] += b * m_columns[j].counts[i];
        stockUsed[static_cast<size_t>(m_columns[j].stock)] += b;
    }
    for (Choice& c : choices) {
        const Column& column = m_columns[c.column];
        for (size_t i = 0; i < made.size(); ++i) {
            if (column.counts[i] > 0) {
                const int64_t room =
                    std::max(m_problem.pieces[i].maximum, m_problem.pieces[i].wanted) - made[i];
                c.bars = std::min(c.bars, room / column.counts[i]);
            }
        }
        const size_t stock = static_cast<size_t>(column.stock);
        const double stockLeft = StockUpper(stock, stockUsed[stock]);
        if (stockLeft < COIN_DBL_MAX)
            c.bars = std::min(c.bars, static_cast<int64_t>(stockLeft));
    }
    choices.erase(std::remove_if(choices.begin(), choices.end(), [](const Choice& c) { return c.bars <= 0; }),
                  choices.end());
    const int alternatives = depth < SearchDiscrepancyDepth ? discrepancies : 0;
    const std::vector<int64_t> saved = m_fixedBars;
    std::vector<size_t> childTabu = tabu;
    for (int k = 0; k <= alternatives && static_cast<size_t>(k) < choices.size(); ++k) {
        m_fixedBars = saved;
        m_fixedBars.resize(m_columns.size(), 0);
        for (const auto& [j, b] : whole)
            m_fixedBars[j] += b;
        m_fixedBars[choices[static_cast<size_t>(k)].column] += choices[static_cast<size_t>(k)].bars;
        if (SearchNode(depth + 1, discrepancies - k, childTabu))
            return true;
        childTabu.push_back(choices[static_cast<size_t>(k)].column);
    }
    m_fixedBars = saved;
    m_fixedBars.resize(m_columns.size(), 0);
    return false;
}

void PlanSolver::FillPlan(Plan& plan) const
{
    plan.unit = m_unit;
    plan.barsUsed.assign(static_cast<size_t>(m_stockCount), 0);
    plan.shortfall.assign(static_cast<size_t>(m_stockCount), 0);
    std::vector<size_t> order;
    for (size_t j = 0; j < m_columns.size(); ++j)
        if (m_fixedBars[j] > 0)
            order.push_back(j);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_fixedBars[a] > m_fixedBars[b]; });
    plan.objective = 0.0;
    for (size_t j : order) {
        const Column& c = m_columns[j];
        plan.patterns.push_back({c.stock, c.counts, m_fixedBars[j]});
        plan.barsUsed[static_cast<size_t>(c.stock)] += m_fixedBars[j];
        plan.objective += m_trueCost[static_cast<size_t>(c.stock)] * static_cast<double>(m_fixedBars[j]);
    }
    for (int s = 0; s < m_stockCount; ++s) {
        const size_t ps = static_cast<size_t>(s);
        plan.shortfall[ps] = m_problem.stocks[ps].bought
                                 ? plan.barsUsed[ps]
                                 : std::max<int64_t>(0, plan.barsUsed[ps] - m_problem.stocks[ps].quantity);
        plan.stockShort |= plan.shortfall[ps] > 0;
    }
    plan.lowerBound = ProvenNormalisedBound() * m_costScale;
    plan.timedOut = m_timedOut;
    plan.stopped = m_stopped;
    plan.workLimitReached = m_workLimitReached;
    plan.work = m_work;
    plan.columns = static_cast<int>(m_columns.size());
    plan.pricingRounds = m_pricingRounds;
    plan.fixingSteps = m_fixingSteps;
    plan.searchNodes = m_searchNodes;
    plan.improvedByBranching = m_improved;
}

double PlanSolver::ProvenNormalisedBound() const
{
    return StepCeiling(std::max(m_bound, ContinuousBound() * (1.0 + m_priorityAllowance)));
}

double PlanSolver::StepCeiling(double masterValue) const
{
    // The priorities' surcharge is taken off, then the value rises to the next value a plan can
    // take: plans cost whole multiples of the common divisor of the bar costs.
    const double value = masterValue / (1.0 + m_priorityAllowance) * m_costScale;
    const double unit = static_cast<double>(m_costStep);
    const double steps = value / unit;
    return std::max(0.0, std::ceil(steps - 1e-6 * std::max(1.0, steps)) * unit) / m_costScale;
}

double PlanSolver::ContinuousBound() const
{
    double cheapest = std::numeric_limits<double>::max();
    for (int s = 0; s < m_stockCount; ++s) {
        const size_t ps = static_cast<size_t>(s);
        cheapest = std::min(cheapest, m_trueCost[ps] / static_cast<double>(m_capacity[ps]));
    }
    double length = 0.0;
    for (int i = 0; i < m_pieceCount; ++i) {
        const size_t pi = static_cast<size_t>(i);
        length += static_cast<double>(m_weight[pi]) * m_problem.pieces[pi].wanted;
    }
    return length * cheapest / m_costScale;
}

double PlanSolver::NormalisedObjective() const
{
    double total = 0.0;
    for (size_t j = 0; j < m_columns.size(); ++j)
        total += m_trueCost[static_cast<size_t>(m_columns[j].stock)] * static_cast<double>(m_fixedBars[j]);
    return total / m_costScale;
}

void PlanSolver::ImproveByBranching()
{
    if (m_columns.empty() || Expired(m_branchingLimit))
        return;
    const double step = static_cast<double>(m_costStep) / m_costScale;
    if (NormalisedObjective() <= ProvenNormalisedBound() + step * 1e-6 && !PurchasesOpen())
        return;

    const int columns = m_pieceCount + static_cast<int>(m_columns.size());
    std::vector<double> lower(static_cast<size_t>(columns), 0.0);
    std::vector<double> upper(static_cast<size_t>(columns), COIN_DBL_MAX);
    std::vector<double> objective(static_cast<size_t>(columns), 0.0);
    std::vector<double> start(static_cast<size_t>(columns), 0.0);
    for (int i = 0; i < m_pieceCount; ++i)
        upper[static_cast<size_t>(i)] = 0.0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        const size_t c = static_cast<size_t>(m_pieceCount) + j;
        objective[c] = m_cost[static_cast<size_t>(m_columns[j].stock)];
        start[c] = static_cast<double>(m_fixedBars[j]);
    }
    std::vector<double> rowLower;
    std::vector<double> rowUpper;
    AppendPieceAndStockRows(rowLower, rowUpper);
    OsiClpSolverInterface solver;
    solver.loadProblem(*m_master->matrix(), lower.data(), upper.data(), objective.data(), rowLower.data(),
                       rowUpper.data());
    for (int j = m_pieceCount; j < columns; ++j)
        solver.setInteger(j);
    solver.messageHandler()->setLogLevel(0);

    CbcModel model(solver);
    model.setLogLevel(0);
    // Processor time, as the safety net counts it.
    model.setUseElapsedTime(false);
    // The search is bounded by nodes, so what it finds does not depend on the machine's load.
    const int64_t stepWork = LpStepWeight * (columns + solver.getNumRows());
    const int64_t nodeWork = NodeIterations * stepWork;
    const int64_t nodes = std::min<int64_t>(BranchingNodeLimit, (m_branchingLimit - m_work) / nodeWork);
    if (nodes <= 0) {
        m_workLimitReached = true;
        return;
    }
    model.setMaximumNodes(static_cast<int>(nodes));
    model.setMaximumSeconds(std::max(0.0, m_safetyLimit - Elapsed()));
    // Only plans at least one cost step better count; the search ends at the proven bound.
    model.setCutoffIncrement(step * (1.0 - 1e-3));
    model.setAllowableGap(step * (1.0 - 1e-3));
    model.setBestSolution(start.data(), columns,
                          NormalisedObjective() * (1.0 + m_priorityAllowance) + Penalty(m_fixedBars) + 1e-9,
                          false);
    // Heuristics that find better plans near the ones known: rounding, diving, the
    // neighbourhood of the start plan.
    CbcRounding rounding(model);
    CbcHeuristicDiveCoefficient diving(model);
    CbcHeuristicLocal local(model);
    CbcHeuristicRINS rins(model);
    for (CbcHeuristic* heuristic : std::initializer_list<CbcHeuristic*>{&rounding, &diving, &local, &rins})
        model.addHeuristic(heuristic);
    // Cuts at the root only: they raise the search's bound so that fewer nodes prove a plan.
    CglGomory gomory;
    CglMixedIntegerRounding2 rounding2;
    CglKnapsackCover cover;
    model.addCutGenerator(&gomory, -99, "Gomory");
    model.addCutGenerator(&rounding2, -99, "MixedIntegerRounding2");
    model.addCutGenerator(&cover, -99, "KnapsackCover");
    // The simplex iterations are bounded too: a node can take many.
    const IterationLimit limit((m_branchingLimit - m_work) / stepWork, m_options.stop);
    model.passInEventHandler(&limit);
    model.branchAndBound();
    m_work += static_cast<int64_t>(model.getIterationCount()) * stepWork;
    const double* best = model.bestSolution();
    if (!best)
        return;
    std::vector<int64_t> bars(m_columns.size(), 0);
    double total = 0.0;
    for (size_t j = 0; j < m_columns.size(); ++j) {
        bars[j] = std::llround(best[static_cast<size_t>(m_pieceCount) + j]);
        total +=
            m_trueCost[static_cast<size_t>(m_columns[j].stock)] * static_cast<double>(bars[j]) / m_costScale;
    }
    // Fewer bars bought count first.
    total += Penalty(bars);
    if (total < NormalisedObjective() + Penalty(m_fixedBars) - step * 1e-6 && Feasible(bars)) {
        m_fixedBars = std::move(bars);
        m_improved = true;
    }
    if (model.maximumSecondsReached())
        m_timedOut = true;
}

void PlanSolver::AddProportionalPatterns()
{
    // Each bar filled with the pieces in proportion to their wanted quantities: the piece cut
    // least often for its quantity comes next (the longer first), as long as one fits. Cut many
    // times, such a pattern can replace several.
    for (int s = 0; s < m_stockCount; ++s) {
        std::vector<int32_t> counts(static_cast<size_t>(m_pieceCount), 0);
        int64_t room = m_capacity[static_cast<size_t>(s)];
        for (;;) {
            int next = -1;
            for (int i = 0; i < m_pieceCount; ++i) {
                const size_t pi = static_cast<size_t>(i);
                const PieceKind& piece = m_problem.pieces[pi];
                if (piece.wanted <= 0 || m_weight[pi] > room ||
                    counts[pi] >= std::max(piece.maximum, piece.wanted))
                    continue;
                if (next < 0)
                    next = i;
                const size_t pn = static_cast<size_t>(next);
                // counts[i] / wanted[i] below counts[next] / wanted[next], or equal and longer.
                const int64_t left = int64_t{counts[pi]} * m_problem.pieces[pn].wanted;
                const int64_t right = int64_t{counts[pn]} * piece.wanted;
                if (left < right || (left == right && m_weight[pi] > m_weight[pn]))
                    next = i;
            }
            if (next < 0)
                break;
            ++counts[static_cast<size_t>(next)];
            room -= m_weight[static_cast<size_t>(next)];
        }
        if (std::any_of(counts.begin(), counts.end(), [](int32_t c) { return c > 0; }))
            AddPattern(s, counts);
    }
}

void PlanSolver::FewerPatterns()
{
    const auto used =
        std::count_if(m_fixedBars.begin(), m_fixedBars.end(), [](int64_t bars) { return bars > 0; });
    if (!m_problem.bundleOptimize || used <= 1 || Expired(m_workLimit))
        return;
    AddProportionalPatterns();
    // Bars of every pattern (integer) and whether the pattern is used at all (0 or 1): as few
    // patterns used as can cut the pieces from the stock without a higher objective.
    const int n = static_cast<int>(m_columns.size());
    // The objective with the penalty of the bars bought: a plan with fewer patterns buys no more.
    const double objective = NormalisedObjective() + Penalty(m_fixedBars);
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(m_pieceCount + m_stockCount + 1 + n, 0);
    std::vector<double> columnLower(static_cast<size_t>(2 * n), 0.0);
    std::vector<double> columnUpper(static_cast<size_t>(2 * n), 1.0);
    std::vector<double> cost(static_cast<size_t>(2 * n), 0.0);
    std::vector<double> start(static_cast<size_t>(2 * n), 0.0);
    const int costRow = m_pieceCount + m_stockCount;
    for (int j = 0; j < n; ++j) {
        const Column& c = m_columns[static_cast<size_t>(j)];
        std::vector<int> rows;
        std::vector<double> elements;
        // The most bars a pattern can take: as many as its pieces' maxima (and the stock) allow.
        double most = StockUpper(static_cast<size_t>(c.stock), 0);
        for (int i = 0; i < m_pieceCount; ++i) {
            const int32_t count = c.counts[static_cast<size_t>(i)];
            if (count <= 0)
                continue;
            rows.push_back(i);
            elements.push_back(count);
            const PieceKind& piece = m_problem.pieces[static_cast<size_t>(i)];
            most = std::min(most,
                            std::floor(static_cast<double>(std::max(piece.maximum, piece.wanted)) / count));
        }
        rows.insert(rows.end(), {m_pieceCount + c.stock, costRow, costRow + 1 + j});
        const double penalty = m_problem.stocks[static_cast<size_t>(c.stock)].bought ? ShortfallPenalty : 0.0;
        elements.insert(elements.end(),
                        {1.0, m_trueCost[static_cast<size_t>(c.stock)] / m_costScale + penalty, 1.0});
        matrix.appendCol(static_cast<int>(rows.size()), rows.data(), elements.data());
        columnUpper[static_cast<size_t>(j)] = most;
        start[static_cast<size_t>(j)] = static_cast<double>(m_fixedBars[static_cast<size_t>(j)]);
    }
    for (int j = 0; j < n; ++j) {
        // x_j - most_j y_j <= 0: a pattern's bars need the pattern.
        const int row = costRow + 1 + j;
        const double element = -std::max(1.0, columnUpper[static_cast<size_t>(j)]);
        matrix.appendCol(1, &row, &element);
        cost[static_cast<size_t>(n + j)] = 1.0;
        start[static_cast<size_t>(n + j)] = m_fixedBars[static_cast<size_t>(j)] > 0 ? 1.0 : 0.0;
    }
    std::vector<double> rowLower;
    std::vector<double> rowUpper;
    AppendPieceAndStockRows(rowLower, rowUpper);
    rowLower.push_back(-COIN_DBL_MAX);
    rowUpper.push_back(objective * (1.0 + 1e-12));
    for (int j = 0; j < n; ++j) {
        rowLower.push_back(-COIN_DBL_MAX);
        rowUpper.push_back(0.0);
    }
    OsiClpSolverInterface solver;
    solver.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(),
                       rowUpper.data());
    for (int j = 0; j < 2 * n; ++j)
        solver.setInteger(j);
    solver.messageHandler()->setLogLevel(0);

    CbcModel model(solver);
    model.setLogLevel(0);
    model.setUseElapsedTime(false);
    const int64_t stepWork = LpStepWeight * (2 * n + solver.getNumRows());
    const int64_t nodes =
        std::min<int64_t>(BundleNodeLimit, (m_workLimit - m_work) / (NodeIterations * stepWork));
    if (nodes <= 0) {
        m_workLimitReached = true;
        return;
    }
    model.setMaximumNodes(static_cast<int>(nodes));
    model.setMaximumSeconds(std::max(0.0, m_safetyLimit - Elapsed()));
    // Only a plan with at least one pattern fewer counts.
    model.setCutoffIncrement(1.0 - 1e-3);
    model.setBestSolution(start.data(), 2 * n, static_cast<double>(used) + 1e-9, false);
    CbcRounding rounding(model);
    CbcHeuristicLocal local(model);
    for (CbcHeuristic* heuristic : std::initializer_list<CbcHeuristic*>{&rounding, &local})
        model.addHeuristic(heuristic);
    const IterationLimit limit((m_workLimit - m_work) / stepWork, m_options.stop);
    model.passInEventHandler(&limit);
    model.branchAndBound();
    m_work += static_cast<int64_t>(model.getIterationCount()) * stepWork;
    if (model.maximumSecondsReached())
        m_timedOut = true;
    const double* best = model.bestSolution();
    if (!best)
        return;
    std::vector<int64_t> bars(m_columns.size(), 0);
    for (size_t j = 0; j < m_columns.size(); ++j)
        bars[j] = std::llround(best[j]);
    const std::vector<int64_t> kept = std::exchange(m_fixedBars, bars);
    const auto fewer = std::count_if(bars.begin(), bars.end(), [](int64_t b) { return b > 0; });
    // Kept only when it is a plan, has fewer patterns and costs no more.
    if (!Feasible(bars) || fewer >= used || NormalisedObjective() + Penalty(m_fixedBars) > objective + 1e-9)
        m_fixedBars = kept;
}

double PlanSolver::StockUpper(size_t stock, int64_t used) const
{
    const StockKind& kind = m_problem.stocks[stock];
    if (kind.bought)
        return m_unlimited ? COIN_DBL_MAX : 0.0;
    // Without a bar to buy, a short stock is opened up whole (the caller settles the plan).
    if (m_unlimited && !m_hasBought)
        return COIN_DBL_MAX;
    return static_cast<double>(kind.quantity - used);
}

bool PlanSolver::PurchasesOpen() const
{
    return m_unlimited && m_hasBought;
}

double PlanSolver::Penalty(const std::vector<int64_t>& bars) const
{
    double penalty = 0.0;
    for (size_t j = 0; j < m_columns.size() && j < bars.size(); ++j)
        if (m_problem.stocks[static_cast<size_t>(m_columns[j].stock)].bought)
            penalty += ShortfallPenalty * static_cast<double>(bars[j]);
    return penalty;
}

bool PlanSolver::Feasible(const std::vector<int64_t>& bars) const
{
    std::vector<int64_t> cut(static_cast<size_t>(m_pieceCount), 0);
    std::vector<int64_t> used(static_cast<size_t>(m_stockCount), 0);
    for (size_t j = 0; j < m_columns.size(); ++j) {
        if (bars[j] < 0)
            return false;
        for (size_t i = 0; i < cut.size(); ++i)
            cut[i] += bars[j] * m_columns[j].counts[i];
        used[static_cast<size_t>(m_columns[j].stock)] += bars[j];
    }
    for (size_t i = 0; i < cut.size(); ++i) {
        const PieceKind& piece = m_problem.pieces[i];
        if (cut[i] < piece.wanted || cut[i] > std::max(piece.maximum, piece.wanted))
            return false;
    }
    for (size_t s = 0; s < used.size(); ++s)
        if (static_cast<double>(used[s]) > StockUpper(s, 0))
            return false;
    return true;
}

Plan PlanSolver::Solve()
{
    Plan plan;
    plan.error = Check();
    if (!plan.error.empty())
        return plan;
    BuildMaster();
    m_unlimited = false;
    bool planned = Dive();
    if (!planned && m_problem.stopWhenShort) {
        plan.error = "the wanted pieces cannot be cut from the stock on hand";
        plan.stockShort = true;
        plan.work = m_work;
        plan.seconds = Elapsed();
        return plan;
    }
    if (!planned) {
        // The stock on hand cannot give every wanted piece: plan again with bars to buy (or, when
        // none can be bought, without the stock's limits).
        m_unlimited = true;
        planned = Dive();
    }
    if (!planned) {
        plan.error = "the wanted pieces cannot be cut from the stock";
        // What is proven of any plan, stock on hand or not.
        plan.unit = m_unit;
        plan.lowerBound = StepCeiling(ContinuousBound() * (1.0 + m_priorityAllowance)) * m_costScale;
        plan.stopped = m_stopped;
        plan.timedOut = m_timedOut;
        plan.workLimitReached = m_workLimitReached;
        plan.work = m_work;
        plan.seconds = Elapsed();
        return plan;
    }
    SearchBetterPlan();
    ImproveByBranching();
    FewerPatterns();
    FillPlan(plan);
    plan.seconds = Elapsed();
    return plan;
}

Plan PlanCutting(const Problem& problem, const PlanOptions& options)
{
    return PlanSolver(problem, options).Solve();
}

} // namespace barvell::optimal
