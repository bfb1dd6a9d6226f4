/*
 * Multiplies both velocities by 0.998 each step, about 18% lost per 100 steps.
 */
#include "physics/StepDamping.h"

namespace Nimbic {

void ApplyStepDamping(BodyState& state) {
  const float factor = 0.998f;
  state.velocity *= factor;
  state.angularVelocity *= factor;
}

}  // namespace Nimbic
