#pragma once
// One side of a convex test: a world-space point cloud (not owned) and a point inside it. A cloud
// may list a point more than once (a box hull gives each face its own corners, and contact
// features are keyed by those indices); distinctPoints, when set, holds each point once, in order
// of first appearance, for tests that need only the cloud's extent.
#include <cstdint>

#include "physics/PhysVector3.h"

namespace Nimbic::Collision {

struct ConvexShape {
  const PhysVector3* points = nullptr;
  std::uint32_t count = 0;
  PhysVector3 centre;
  const PhysVector3* distinctPoints = nullptr;
  std::uint32_t distinctCount = 0;
};

}  // namespace Nimbic::Collision
