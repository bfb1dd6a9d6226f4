#pragma once
// One side of a convex test: a world-space point cloud (not owned) and a point inside it.
#include <cstdint>

#include "physics/PhysVector3.h"

namespace Nimbic::Collision {

struct ConvexShape {
  const PhysVector3* points = nullptr;
  std::uint32_t count = 0;
  PhysVector3 centre;
};

}  // namespace Nimbic::Collision
