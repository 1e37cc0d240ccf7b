#pragma once

#include "engine/optimize2d.h"
#include "optimal/plan.h"

#include <string>

namespace barvell::optimal {

// Plans the stocks and pieces loaded into `engine` (RemoveAll, AddSheet, AddPart as for its own
// Run) with the optimal-plans method and leaves the result where Run leaves it: best_result with
// the patterns (lengths with one blade width, pieces by label, sorted by utilisation),
// m_rest_sheets with the bars left per stock (negative where stock is short), parts, MinParts
// and sheets as given (pieces longest first). The blade width and the cost and bundle choices
// come from the engine's settings, which also receive the progress steps.
//
// Returns the error text, empty on success; `plan` receives the bound, the gap and the figures.
std::string RunPlan(engine::TOptimize2d& engine, const PlanOptions& options, Plan& plan);

} // namespace barvell::optimal
