#pragma once
// One body's placed copy of a ConvexHull: the world-space vertices the collision and ray tests
// read, rewritten whenever the body moves.
#include <vector>

#include "physics/ConvexHull.h"
#include "physics/ConvexShape.h"

namespace Nimbic {

class HullInstance {
 public:
  // The hull must outlive the instance.
  explicit HullInstance(const ConvexHull& hull);

  // World vertices = local vertices through transform, a rigid placement (its last column is
  // (0, 0, 0, 1), so the homogeneous divide would be by exactly 1), each distinct point transformed
  // once; the test centre is the transformed origin.
  void Place(const PhysMatrix4& transform);
  // The axis-aligned box of the world vertices.
  void ComputeBox(PhysVector3& centre, PhysVector3& halfExtents) const;
  // The largest distance from point to a world vertex.
  float RadiusAround(const PhysVector3& point) const;

  Collision::ConvexShape GetShape() const;

 private:
  const ConvexHull* mHull;
  std::vector<PhysVector3> mWorldVertices;
  std::vector<PhysVector3> mDistinctWorldVertices;
  PhysVector3 mCentre;
};

}  // namespace Nimbic
