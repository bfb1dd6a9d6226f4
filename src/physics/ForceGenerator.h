#pragma once
// A named source of force or torque that a ForceSet sums at every evaluation.
#include "physics/BodyState.h"

namespace Nimbic {

// What a generator sees: the body's elapsed simulated time plus the trial offset, its mass and
// the trial state.
struct ForceContext {
  float time = 0.0f;
  float mass = 0.0f;
  const BodyState* state = nullptr;
};

class ForceGenerator {
 public:
  virtual ~ForceGenerator() = default;
  virtual void Compute(const ForceContext& context, PhysVector3& out) const = 0;
};

}  // namespace Nimbic
