#pragma once
// The time derivative of a BodyState, less the orientation (the integrator turns the angular
// velocity into an orientation change itself).
#include "physics/PhysVector3.h"

namespace Nimbic {

struct BodyDerivative {
  PhysVector3 velocity;
  PhysVector3 angularVelocity;
  PhysVector3 linearAcceleration;
  PhysVector3 angularAcceleration;
};

}  // namespace Nimbic
