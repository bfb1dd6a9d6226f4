#pragma once
// One constraint row for the solver: the Jacobian halves of both bodies, the bias and the bounds
// of the multiplier.
#include "physics/PhysVector3.h"

namespace Nimbic {

struct JacobianRow {
  PhysVector3 linearA;
  PhysVector3 angularA;
  PhysVector3 linearB;
  PhysVector3 angularB;
  float bias = 0.0f;
  float lowerBound = 0.0f;
  float upperBound = 0.0f;
  // For a row bounded by load rows (see Constraint::SetLoadRows): the upper bound is also at most
  // this times the sum of their multipliers.
  float loadShare = 0.0f;
};

}  // namespace Nimbic
