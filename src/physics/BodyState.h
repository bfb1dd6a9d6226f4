#pragma once
// The 13 numbers the integrator advances: position, orientation, velocity, angular velocity.
#include "physics/PhysQuaternion.h"
#include "physics/PhysVector3.h"

namespace Nimbic {

struct BodyState {
  PhysVector3 position;
  PhysQuaternion orientation;
  PhysVector3 velocity;
  PhysVector3 angularVelocity;
};

}  // namespace Nimbic
