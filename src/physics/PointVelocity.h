#pragma once
// Velocity of a body at a world point: v + Rᵀ((R(p − x)) × ω), with R = FromQuaternion(q) the
// map from world to body (see BodyRotation). ω is body-frame and the body turns about −ω, hence
// the arm crossed with ω rather than ω with the arm.
#include "physics/BodyFrame.h"
#include "physics/BodyState.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point);
PhysVector3 PointVelocity(const BodyFrame& body, const PhysVector3& point);

}  // namespace Nimbic
