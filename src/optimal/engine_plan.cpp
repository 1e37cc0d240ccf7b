#include "optimal/engine_plan.h"

#include "optimal/plan_solver.h"

#include <memory>

namespace barvell::optimal {

std::string RunPlan(engine::TOptimize2d& engine, const PlanOptions& options, Plan& plan)
{
    engine::EngineSettings& settings = engine.Settings();
    const int32_t blade = settings.BladeWidth;
    settings.SinglePassRun = true;
    engine.best_result.RemoveAll();
    engine.m_rest_sheets.RemoveAll();
    if (engine.sheets.Empty())
        return "no Sheet";
    // Orders the pieces longest first and numbers them, as the engine's own run does.
    if (std::string error = engine.GenAllPartsId(); !error.empty())
        return error;

    // The records as the patterns carry them: lengths with one blade width, pieces without their
    // display texts (they come back from the given list below).
    engine::TPanels pieces(engine.parts);
    engine::TPanels stocks(engine.sheets);
    for (engine::T2DStock& p : pieces) {
        p.RemoveDispValue();
        p.p_cx += blade;
        p.p_cy += blade;
        p.CopyExtInfo(engine.parts[p.p_id], blade);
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
        if (!fits)
            return "Part[label=" + p.p_lab + "] is too large.";
    }

    Problem problem;
    problem.bladeWidth = blade;
    problem.costOptimize = settings.CostOptimize;
    problem.bundleOptimize = settings.BundleOptimize;
    for (const engine::T2DStock& s : engine.sheets)
        problem.stocks.push_back({s.p_cx, s.p_number, s.p_cost, s.Priority});
    for (int i = 0; i < engine.parts.Count(); ++i)
        problem.pieces.push_back(
            {engine.parts[i].p_cx, engine.MinParts[i].p_number, engine.parts[i].p_number});

    PlanOptions withProgress = options;
    withProgress.progress = [&settings, &options] {
        settings.ReportProgress(engine::ProgressStep::One);
        if (options.progress)
            options.progress();
    };
    plan = PlanCutting(problem, withProgress);
    settings.ReportProgress(engine::ProgressStep::Full);
    if (!plan.error.empty())
        return plan.error;
    if (plan.patterns.empty())
        return settings.Messages.MSG_CANT_GET_RESULT;

    auto pieceList = std::make_shared<const engine::TPanels>(std::move(pieces));
    for (const PlannedPattern& planned : plan.patterns) {
        engine::TPacket pattern = engine::PatternFrame(stocks[planned.stock], pieceList);
        for (int i = 0; i < static_cast<int>(planned.counts.size()); ++i)
            pattern.SetNumber(i, planned.counts[static_cast<size_t>(i)]);
        pattern.p_number = static_cast<int32_t>(planned.bars);
        engine.best_result.AppendScheme(pattern);
    }
    engine.best_result.SortUtilization(blade);
    engine.m_rest_sheets.Copy(stocks);
    for (int s = 0; s < stocks.Count(); ++s)
        engine.m_rest_sheets[s].SetNegativeNumber(
            stocks[s].p_number - static_cast<int32_t>(plan.barsUsed[static_cast<size_t>(s)]));
    return {};
}

} // namespace barvell::optimal
