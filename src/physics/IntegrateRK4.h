#pragma once
// Fourth-order Runge-Kutta over the body's Derive. The velocities of every trial derivative are
// the body's start-of-step velocities (Derive reads the stored state), so only the accelerations
// see the trial states; results depend on that and it is kept.
#include "physics/BaseIntegrator.h"
#include "physics/BodyDerivative.h"

namespace Nimbic {

class IntegrateRK4 final : public BaseIntegrator {
 public:
  void Integrate(PhysicsObject& body, float dt, BodyState& out) override;

 private:
  // Derivative at the trial state S + h × d.
  BodyDerivative Evaluate(const BodyDerivative& d, float h);

  BodyState mStart;
  BodyDerivative mK1, mK2, mK3, mK4;
  PhysicsObject* mBody = nullptr;
};

}  // namespace Nimbic
