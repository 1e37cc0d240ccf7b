#pragma once

#include "engine/cutting.h"
#include "engine/settings.h"
#include "optimal/plan.h"

namespace barvell::optimal {

// Plans the rows of one material type (as the engine took them: pieces longest first and
// numbered) with the optimal-plans method. The result is what the engine's own search leaves:
// the patterns (lengths with one blade width, pieces by label, sorted by utilisation) and the bars
// left per stock (negative where stock is short). The blade width, the cost and bundle choices and
// the texts come from settings, which also receive the progress steps; the standard search runs
// beside the method on a copy of them, so their random state is left as it was.
//
// `plan` receives the bound, the gap and the figures. When the method finds no plan of its own
// (its budget spent or a stop request before the first) the standard search's plan is returned,
// with the bound proven by then.
engine::TypePlan PlanType(const engine::TypeRows& rows, const engine::EngineSettings& settings,
                          const PlanOptions& options, Plan& plan);

} // namespace barvell::optimal
