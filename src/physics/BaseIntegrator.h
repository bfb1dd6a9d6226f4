#pragma once
// Advances one body by one step.
#include "physics/BodyState.h"

namespace Nimbic {

class PhysicsObject;

class BaseIntegrator {
 public:
  virtual ~BaseIntegrator() = default;
  virtual void Integrate(PhysicsObject& body, float dt, BodyState& out) = 0;
};

}  // namespace Nimbic
