#pragma once
// One side of a convex test: a world-space point cloud (not owned) and a point inside it. A cloud
// may list a point more than once (a box hull gives each face its own corners, and contact
// features are keyed by those indices); distinctPoints, when set, holds each point once, in order
// of first appearance, with distinctIndices giving that first appearance's index in points. A
// search for the first point furthest along a direction, or for the points near it, finds the same
// points in the distinct list, a third as long for a box.
#include <cstdint>

#include "physics/PhysVector3.h"

namespace Nimbic::Collision {

struct ConvexShape {
  const PhysVector3* points = nullptr;
  std::uint32_t count = 0;
  PhysVector3 centre;
  const PhysVector3* distinctPoints = nullptr;
  const std::uint32_t* distinctIndices = nullptr;
  std::uint32_t distinctCount = 0;
};

}  // namespace Nimbic::Collision
