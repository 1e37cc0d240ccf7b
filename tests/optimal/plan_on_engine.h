#pragma once

#include "engine/optimize2d.h"
#include "optimal/engine_plan.h"

#include <string>
#include <utility>

namespace barvell::testing {

// Plans the rows loaded into `engine` (RemoveAll, AddSheet, AddPart as for its Run) with the
// optimal method and leaves the result where Run leaves it; returns the error text.
inline std::string RunPlan(engine::TOptimize2d& engine, const optimal::PlanOptions& options,
                           optimal::Plan& plan)
{
    engine.best_result.RemoveAll();
    engine.m_rest_sheets.RemoveAll();
    if (std::string error = engine.GenAllPartsId(); !error.empty())
        return error;
    const std::string type;
    engine::TypePlan result =
        optimal::PlanType(engine::TypeRows{type, engine.sheets, engine.parts, engine.MinParts},
                          engine.Settings(), options, plan);
    if (!result.Error.empty())
        return result.Error;
    engine.best_result = std::move(result.Patterns);
    engine.m_rest_sheets = std::move(result.StockLeft);
    return {};
}

} // namespace barvell::testing
