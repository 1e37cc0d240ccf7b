#pragma once

#include "engine/method.h"

#include <memory>

namespace barvell::optimal {

// The optimal-plans method for a whole job: each material type is planned by PlanType within what
// is left of the job's budget of counted work (so the plans do not depend on the machine's load),
// and the plans' objectives and bounds are summed in one unit: the price with cost optimisation,
// else bars when every type has one stock length, else stock length. In best-dimension mode the
// engine's own search plans (the method has no bar length to choose).
class OptimalMethod final : public engine::PlanningMethod
{
  public:
    engine::CuttingOutcome Plan(const engine::CuttingInput& input, const engine::MethodSettings& settings,
                                const engine::Progress& progress, std::stop_token stop) const override;
};

// The method of a kind.
std::unique_ptr<engine::PlanningMethod> MethodFor(engine::MethodKind kind);

} // namespace barvell::optimal
