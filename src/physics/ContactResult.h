#pragma once
// What a convex test found: the contact point, the unit normal from B's surface point to A's, the
// distance between those surface points, and whether the contact counts.
#include "physics/PhysVector3.h"

namespace Nimbic::Collision {

struct ContactResult {
  PhysVector3 point;
  float depth = 0.0f;
  PhysVector3 normal;
  bool hit = false;
};

}  // namespace Nimbic::Collision
