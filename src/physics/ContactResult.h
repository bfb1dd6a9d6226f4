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
  // The unit normal of the final portal, pointing like normal, and the origin's distance to the
  // portal's plane: the surface the test converged on. The point, normal and depth above are
  // read off the portal by barycentric weights, which lose every digit on a sliver portal (a
  // small box resting on a large floor away from its centre gets a sideways normal and a depth
  // of a metre); these two do not. The contact response holds contacts along them.
  PhysVector3 surfaceNormal;
  float surfaceDepth = 0.0f;
};

}  // namespace Nimbic::Collision
