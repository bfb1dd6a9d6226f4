#pragma once
// Velocity of a body at a world point as the contact code measures it: v + Rᵀ((R(p − x)) × ω),
// with R the body's rotation. The double rotation of the arm is how contacts have always been
// measured here and the tuning depends on it.
#include "physics/BodyState.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point);

}  // namespace Nimbic
