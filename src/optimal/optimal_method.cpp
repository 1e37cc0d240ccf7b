#include "optimal/optimal_method.h"

#include "optimal/engine_plan.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace barvell::optimal {

namespace {

using Bound = engine::CuttingResult::QualityBound;

// The processor time of a whole job (the standard search beside the method included) stops at
// its time limit and this much more: the counted work normally ends it before.
constexpr double JobMarginSeconds = 0.5;

// The budget of a job shared out over its material types, and the plans they got.
class TypeBudgets
{
  public:
    TypeBudgets(const engine::MethodSettings& settings, int typeCount)
        : m_settings(settings), m_workLeft(JobWork(settings)), m_typesLeft(std::max(1, typeCount)),
          m_safetySecondsLeft(std::max(0.0, settings.TimeLimitSeconds) + JobMarginSeconds)
    {
    }

    engine::TypePlan PlanNext(const engine::TypeRows& rows, const engine::EngineSettings& settings)
    {
        PlanOptions options;
        options.timeLimitSeconds = m_settings.TimeLimitSeconds;
        // Each type gets an even share of what the types before it left; a type the job did not
        // expect still gets a small share of its own.
        options.workLimit = std::max(m_workLeft / m_typesLeft, JobWork(m_settings) / 50);
        m_typesLeft = std::max(1, m_typesLeft - 1);
        options.safetyLimitSeconds = std::max(0.0, m_safetySecondsLeft);
        options.stop = settings.Stop;
        optimal::Plan plan;
        engine::TypePlan result = PlanType(rows, settings, options, plan);
        m_workLeft = std::max<int64_t>(0, m_workLeft - plan.work);
        m_safetySecondsLeft -= plan.seconds;
        if (result.Error.empty())
            m_plans.push_back({plan, rows.Stocks.Empty() ? 0.0 : static_cast<double>(rows.Stocks[0].p_cx)});
        return result;
    }

    // The plans' objectives and bounds summed; absent when a plan has no bound.
    Bound Total() const
    {
        Bound total;
        if (m_plans.empty())
            return total;
        bool allBars = true;
        for (const Entry& e : m_plans) {
            if (!e.plan.HasBound())
                return total;
            allBars &= e.plan.unit == ObjectiveUnit::Bars;
        }
        total.Present = true;
        total.Kind = m_settings.Engine.CostOptimize ? Bound::Unit::Cost
                     : allBars                      ? Bound::Unit::Bars
                                                    : Bound::Unit::Length;
        for (const Entry& e : m_plans) {
            double objective = e.plan.objective;
            double bound = e.plan.lowerBound;
            if (total.Kind == Bound::Unit::Cost && e.plan.unit != ObjectiveUnit::Cost) {
                // Every bar of this type is free: nothing to pay, nothing to bound.
                objective = 0.0;
                bound = 0.0;
            } else if (total.Kind == Bound::Unit::Length && e.plan.unit == ObjectiveUnit::Bars) {
                objective *= e.length;
                bound *= e.length;
            }
            total.Objective += objective;
            total.LowerBound += std::clamp(bound, 0.0, objective);
        }
        return total;
    }

  private:
    static int64_t JobWork(const engine::MethodSettings& settings)
    {
        return settings.WorkLimit >= 0 ? settings.WorkLimit : PlanOptions::WorkFor(settings.TimeLimitSeconds);
    }

    struct Entry
    {
        optimal::Plan plan;
        double length; // the one stock length of the type (scaled)
    };
    const engine::MethodSettings& m_settings;
    int64_t m_workLeft;
    int m_typesLeft;
    // Processor seconds left to the safety net of the whole job.
    double m_safetySecondsLeft;
    std::vector<Entry> m_plans;
};

} // namespace

engine::CuttingOutcome OptimalMethod::Plan(const engine::CuttingInput& input,
                                           const engine::MethodSettings& settings,
                                           const engine::Progress& progress, std::stop_token stop) const
{
    std::set<std::string> types;
    for (const engine::StockRow& stock : input.Stocks)
        if (std::find(input.SkippedTypes.begin(), input.SkippedTypes.end(), stock.MaterialType) ==
            input.SkippedTypes.end())
            types.insert(stock.MaterialType);
    TypeBudgets budgets(settings, static_cast<int>(types.size()));
    engine::EngineSettings engineSettings = settings.Engine;
    engineSettings.Progress = progress;
    engineSettings.Stop = std::move(stop);
    engine::CuttingOutcome outcome = engine::Optimize(
        input, engineSettings,
        [&budgets](const engine::TypeRows& rows, const engine::EngineSettings& typeSettings) {
            return budgets.PlanNext(rows, typeSettings);
        });
    if (!outcome.Result.Empty() && !engineSettings.BestDimension)
        outcome.Result.Bound = budgets.Total();
    return outcome;
}

std::unique_ptr<engine::PlanningMethod> MethodFor(engine::MethodKind kind)
{
    if (kind == engine::MethodKind::Optimal)
        return std::make_unique<OptimalMethod>();
    return std::make_unique<engine::StandardSearch>();
}

} // namespace barvell::optimal
