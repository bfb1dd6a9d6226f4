#pragma once
// A ray against a convex hull through MPR: the ray is the 2-point segment from the origin to
// origin + direction × 1000, with the direction as the preferred direction.
#include "physics/ConvexShape.h"

namespace Nimbic::Collision {

// The largest float: the distance reported for a miss.
inline constexpr float kRayMiss = 3.4028235e38f;

// Distance from origin to the point where the ray enters hull (written to hitPoint), or kRayMiss.
// A hit behind or at the origin is a miss.
float RayIntersectHull(const ConvexShape& hull, const PhysVector3& origin, const PhysVector3& direction,
                       PhysVector3& hitPoint);

}  // namespace Nimbic::Collision
