#pragma once
// The per-step velocity loss of dynamic bodies: a fixed factor per step, not scaled by the step
// length, so it is tied to the 0.01 s step.
#include "physics/BodyState.h"

namespace Nimbic {

void ApplyStepDamping(BodyState& state);

}  // namespace Nimbic
