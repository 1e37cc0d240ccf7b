#include "optimal/engine_plan.h"

#include "engine/shortage.h"
#include "optimal/plan_solver.h"

#include <algorithm>
#include <map>
#include <memory>

namespace barvell::optimal {

namespace {

// The standard search's plan of the rows, as patterns of the same stocks and pieces (by
// position). It runs on an engine of its own with a copy of the settings, so the caller's random
// state and the progress bar stay as they were. Empty when the search finds no plan or one this
// method cannot express.
std::vector<PlannedPattern> StandardPatterns(const engine::TypeRows& rows,
                                             const engine::EngineSettings& given, std::stop_token stop)
{
    engine::EngineSettings settings = given;
    settings.Progress = {};
    settings.Stop = std::move(stop);
    engine::TOptimize2d standard(settings);
    standard.parts = rows.Pieces;
    standard.MinParts = rows.Wanted;
    standard.sheets = rows.Stocks;
    if (!standard.Run().empty())
        return {};

    std::map<std::string, int> stockIndex;
    std::map<std::string, int> pieceIndex;
    for (int s = 0; s < rows.Stocks.Count(); ++s)
        stockIndex.emplace(rows.Stocks[s].p_lab, s);
    for (int i = 0; i < rows.Pieces.Count(); ++i)
        pieceIndex.emplace(rows.Pieces[i].p_lab, i);
    std::vector<PlannedPattern> patterns;
    for (const engine::TPacket& scheme : standard.best_result.schemes) {
        const auto stock = stockIndex.find(scheme.p_lab);
        if (stock == stockIndex.end() || scheme.p_number <= 0)
            return {};
        PlannedPattern pattern{stock->second,
                               std::vector<int32_t>(static_cast<size_t>(rows.Pieces.Count()), 0),
                               scheme.p_number};
        for (const engine::CountEntry& e : scheme.counts) {
            const auto piece = pieceIndex.find(scheme.Piece(e.index).p_lab);
            if (piece == pieceIndex.end())
                return {};
            pattern.counts[static_cast<size_t>(piece->second)] += e.count;
        }
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

// The objective of one bar of each stock in the plan's unit.
double BarObjective(const StockKind& stock, ObjectiveUnit unit)
{
    return unit == ObjectiveUnit::Cost   ? stock.cost
           : unit == ObjectiveUnit::Bars ? 1.0
                                         : static_cast<double>(stock.length);
}

// Replaces the plan by the standard search's patterns when they cut every wanted piece within
// the maxima and the stock on hand, for a lower objective or where the plan has to buy bars. On a
// tie the plan stays. A standard plan short of stock never replaces it: the standard search opens
// up every row, offcuts too, where this plan buys only standard bars.
void KeepBetterStandard(const Problem& problem, const std::vector<PlannedPattern>& standard, Plan& plan)
{
    if (standard.empty())
        return;
    std::vector<int64_t> cut(problem.pieces.size(), 0);
    std::vector<int64_t> bars(problem.stocks.size(), 0);
    double objective = 0.0;
    for (const PlannedPattern& p : standard) {
        const size_t s = static_cast<size_t>(p.stock);
        bars[s] += p.bars;
        objective += BarObjective(problem.stocks[s], plan.unit) * static_cast<double>(p.bars);
        int64_t used = 0;
        for (size_t i = 0; i < p.counts.size(); ++i) {
            cut[i] += int64_t{p.counts[i]} * p.bars;
            used += int64_t{p.counts[i]} * (problem.pieces[i].length + problem.bladeWidth);
        }
        if (used > int64_t{problem.stocks[s].length} + problem.bladeWidth)
            return;
    }
    for (size_t i = 0; i < cut.size(); ++i)
        if (cut[i] < problem.pieces[i].wanted ||
            cut[i] > std::max(problem.pieces[i].maximum, problem.pieces[i].wanted))
            return;
    std::vector<int64_t> shortfall(bars.size(), 0);
    bool stockShort = false;
    for (size_t s = 0; s < bars.size(); ++s) {
        shortfall[s] = std::max<int64_t>(0, bars[s] - problem.stocks[s].quantity);
        stockShort |= shortfall[s] > 0;
    }
    const double tolerance = 1e-9 * std::max(1.0, plan.objective);
    if (!plan.patterns.empty() &&
        (stockShort || (!plan.stockShort && objective >= plan.objective - tolerance)))
        return;
    plan.patterns = standard;
    plan.barsUsed = std::move(bars);
    plan.shortfall = std::move(shortfall);
    plan.stockShort = stockShort;
    plan.objective = objective;
    plan.standardKept = true;
}

// The bars to buy are bars of the standard bar's row: their patterns move onto it (joined with an
// equal pattern there) and its bars used count them.
void BoughtOntoStandardBar(Plan& plan, int stockCount, int standardBar)
{
    std::vector<PlannedPattern> patterns;
    for (PlannedPattern& pattern : plan.patterns) {
        if (pattern.stock >= stockCount)
            pattern.stock = standardBar;
        auto same = std::find_if(patterns.begin(), patterns.end(), [&pattern](const PlannedPattern& p) {
            return p.stock == pattern.stock && p.counts == pattern.counts;
        });
        if (same == patterns.end())
            patterns.push_back(std::move(pattern));
        else
            same->bars += pattern.bars;
    }
    plan.patterns = std::move(patterns);
    for (size_t s = static_cast<size_t>(stockCount); s < plan.barsUsed.size(); ++s) {
        plan.barsUsed[static_cast<size_t>(standardBar)] += plan.barsUsed[s];
        plan.shortfall[static_cast<size_t>(standardBar)] += plan.shortfall[s];
    }
    plan.barsUsed.resize(static_cast<size_t>(stockCount));
    plan.shortfall.resize(static_cast<size_t>(stockCount));
}

} // namespace

engine::TypePlan PlanType(const engine::TypeRows& rows, const engine::EngineSettings& settings,
                          const PlanOptions& options, Plan& plan)
{
    engine::TypePlan result;
    const int32_t blade = settings.BladeWidth;
    if (rows.Stocks.Empty()) {
        result.Error = "no Sheet";
        return result;
    }

    // The records as the patterns carry them: lengths with one blade width, pieces without their
    // display texts (they come back from the given list below).
    engine::TPanels pieces(rows.Pieces);
    engine::TPanels stocks(rows.Stocks);
    for (engine::T2DStock& p : pieces) {
        p.RemoveDispValue();
        p.p_cx += blade;
        p.p_cy += blade;
        p.CopyExtInfo(rows.Pieces[p.p_id], blade);
    }
    for (engine::T2DStock& s : stocks) {
        s.p_cx += blade;
        s.p_cy += blade;
    }
    for (const engine::T2DStock& p : pieces) {
        if (p.p_number <= 0)
            continue;
        bool fits = false;
        for (const engine::T2DStock& s : stocks)
            fits |= p.p_cx <= s.p_cx;
        if (!fits) {
            result.Error = "Part[label=" + p.p_lab + "] is too large.";
            return result;
        }
    }

    Problem problem;
    problem.bladeWidth = blade;
    problem.costOptimize = settings.CostOptimize;
    problem.bundleOptimize = settings.BundleOptimize;
    for (const engine::T2DStock& s : rows.Stocks)
        problem.stocks.push_back({s.p_cx, s.p_number, s.p_cost, s.Priority});
    for (int i = 0; i < rows.Pieces.Count(); ++i)
        problem.pieces.push_back({rows.Pieces[i].p_cx, rows.Wanted[i].p_number, rows.Pieces[i].p_number});

    // A stop request ends the standard search and the method alike.
    const std::stop_token stop = options.stop.stop_possible() ? options.stop : settings.Stop;
    // The standard search's plan is an incumbent to beat, and its patterns start the column
    // generation. Its processor time counts against the safety net of the whole run.
    const double standardStart = ThreadSeconds();
    const std::vector<PlannedPattern> standard =
        settings.BestDimension ? std::vector<PlannedPattern>{} : StandardPatterns(rows, settings, stop);
    const double standardSeconds = std::max(0.0, ThreadSeconds() - standardStart);
    problem.startPatterns = standard;

    PlanOptions withProgress = options;
    withProgress.progress = [&settings, &options] {
        settings.ReportProgress(engine::ProgressStep::One);
        if (options.progress)
            options.progress();
    };
    withProgress.stop = stop;
    withProgress.safetyLimitSeconds = std::max(0.0, options.SafetyBudget() - standardSeconds);
    // Short of stock, bars can only be bought as the type's standard bar (never as offcuts): the
    // planning stops where the stock on hand proves short and plans again with those bars to buy.
    const int standardBar = engine::StandardBar(rows.Stocks, settings.OffcutPrefix);
    problem.stopWhenShort = standardBar >= 0;
    plan = PlanCutting(problem, withProgress);
    if (problem.stopWhenShort && !plan.error.empty() && plan.stockShort) {
        StockKind bought = problem.stocks[static_cast<size_t>(standardBar)];
        bought.quantity = 0;
        bought.bought = true;
        problem.stocks.push_back(bought);
        problem.stopWhenShort = false;
        PlanOptions buying = withProgress;
        const int64_t budget = options.WorkBudget();
        buying.workLimit = std::max(budget - plan.work, budget / 2);
        buying.safetyLimitSeconds = std::max(0.0, withProgress.SafetyBudget() - plan.seconds);
        const int64_t work = plan.work;
        const double seconds = plan.seconds;
        plan = PlanCutting(problem, buying);
        if (!plan.error.empty()) {
            // Planned as before, without the stock's limits; the caller settles the plan.
            problem.stocks.pop_back();
            plan = PlanCutting(problem, buying);
        }
        plan.work += work;
        plan.seconds += seconds;
    }
    plan.seconds += standardSeconds;
    settings.ReportProgress(engine::ProgressStep::Full);
    if (!plan.error.empty()) {
        // No plan of its own: the standard search's plan, with what the method proved.
        if (standard.empty()) {
            result.Error = settings.Messages.MSG_PLAN_NOT_FOUND;
            return result;
        }
        plan.error.clear();
        plan.patterns.clear();
    }
    KeepBetterStandard(problem, standard, plan);
    if (plan.patterns.empty()) {
        result.Error = settings.Messages.MSG_CANT_GET_RESULT;
        return result;
    }
    if (problem.stocks.size() > static_cast<size_t>(rows.Stocks.Count()))
        BoughtOntoStandardBar(plan, rows.Stocks.Count(), standardBar);
    // A bound is never above the plan it bounds.
    if (plan.HasBound())
        plan.lowerBound = std::min(plan.lowerBound, plan.objective);

    auto pieceList = std::make_shared<const engine::TPanels>(std::move(pieces));
    for (const PlannedPattern& planned : plan.patterns) {
        engine::TPacket pattern = engine::PatternFrame(stocks[planned.stock], pieceList);
        for (int i = 0; i < static_cast<int>(planned.counts.size()); ++i)
            pattern.SetNumber(i, planned.counts[static_cast<size_t>(i)]);
        pattern.p_number = static_cast<int32_t>(planned.bars);
        result.Patterns.AppendScheme(pattern);
    }
    result.Patterns.SortUtilization(blade);
    result.StockLeft.Copy(stocks);
    for (int s = 0; s < stocks.Count(); ++s)
        result.StockLeft[s].SetNegativeNumber(stocks[s].p_number -
                                              static_cast<int32_t>(plan.barsUsed[static_cast<size_t>(s)]));
    return result;
}

} // namespace barvell::optimal
