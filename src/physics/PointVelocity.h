#pragma once
// Velocity of a body at a world point: v + ω × (p − x), with ω the world-frame angular velocity
// the integrator turns into orientation change. The contact rows use the same convention, so the
// torques they produce turn the body the way its contact points are measured to move.
#include "physics/BodyState.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point);

}  // namespace Nimbic
