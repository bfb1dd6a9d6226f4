/*
 * Classic fourth-order Runge-Kutta: k1 comes from the stored state, k2 and k3 from half steps
 * along the previous slope, and k4 from a full step along k3. The weighted slope then advances the
 * start state once. mBody is set only for the duration of Integrate.
 */
#include "physics/IntegrateRK4.h"

#include "physics/PhysicsObject.h"

namespace Nimbic {

namespace {

const float kSixth = 1.0f / 6.0f;
const float kThird = 1.0f / 3.0f;

PhysVector3 Weighted(const PhysVector3& k1, const PhysVector3& k2, const PhysVector3& k3, const PhysVector3& k4) {
  // Weights 1/6, 1/3, 1/3, 1/6; four equal slopes v give 2v/6 + 2v/3 = v, up to rounding.
  return (k1 + k4) * kSixth + (k2 + k3) * kThird;
}

}  // namespace

BodyDerivative IntegrateRK4::Evaluate(const BodyDerivative& d, float h) {
  BodyState trial = mStart;
  trial.position += h * d.velocity;
  trial.velocity += h * d.linearAcceleration;
  trial.angularVelocity += h * d.angularAcceleration;
  // Trial orientations are not normalised.
  trial.orientation = AdvanceOrientation(trial.orientation, h * d.angularVelocity, trial.orientation);
  BodyDerivative out;
  mBody->Derive(trial, h, out);
  return out;
}

void IntegrateRK4::Integrate(PhysicsObject& body, float dt, BodyState& out) {
  mBody = &body;
  body.GetState(mStart);
  body.Derive(mStart, 0.0f, mK1);
  const float half = dt / 2.0f;
  mK2 = Evaluate(mK1, half);
  mK3 = Evaluate(mK2, half);
  mK4 = Evaluate(mK3, dt);

  const PhysVector3 velocity = Weighted(mK1.velocity, mK2.velocity, mK3.velocity, mK4.velocity);
  const PhysVector3 angularVelocity =
      Weighted(mK1.angularVelocity, mK2.angularVelocity, mK3.angularVelocity, mK4.angularVelocity);
  const PhysVector3 linearAcceleration =
      Weighted(mK1.linearAcceleration, mK2.linearAcceleration, mK3.linearAcceleration, mK4.linearAcceleration);
  const PhysVector3 angularAcceleration =
      Weighted(mK1.angularAcceleration, mK2.angularAcceleration, mK3.angularAcceleration, mK4.angularAcceleration);

  out = mStart;
  out.position += dt * velocity;
  out.velocity += dt * linearAcceleration;
  out.angularVelocity += dt * angularAcceleration;
  // Only the final orientation is advanced from the start orientation and then normalised.
  out.orientation = Normalised(AdvanceOrientation(out.orientation, dt * angularVelocity, mStart.orientation));
  // Cleared so that no pointer to the body outlives the call.
  mBody = nullptr;
}

}  // namespace Nimbic
