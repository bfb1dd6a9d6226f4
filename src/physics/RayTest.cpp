#include "physics/RayTest.h"

#include "physics/MPR.h"

namespace Nimbic::Collision {

float RayIntersectHull(const ConvexShape& hull, const PhysVector3& origin, const PhysVector3& direction,
                       PhysVector3& hitPoint) {
  const PhysVector3 segment[2] = {origin, origin + direction * 1000.0f};
  ShapePair pair;
  pair.a.points = segment;
  pair.a.count = 2;
  pair.a.centre = segment[1];
  // The support search of MPR finds the same first furthest point in the distinct points.
  pair.b = hull;
  if (hull.distinctPoints != nullptr) {
    pair.b.points = hull.distinctPoints;
    pair.b.count = hull.distinctCount;
  }
  ContactResult result;
  MPR mpr;
  if (!mpr.Collide(pair, result, &direction)) return kRayMiss;
  const PhysVector3 toHit = result.point - origin;
  if (Dot(toHit, direction) <= 0.0f) return kRayMiss;
  hitPoint = result.point;
  return Length(toHit);
}

}  // namespace Nimbic::Collision
