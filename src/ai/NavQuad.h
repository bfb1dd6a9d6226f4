#pragma once
// One walkable convex quad of the navigation mesh. Corners run like (x, z) = (1, 1), (1, -1),
// (-1, -1), (-1, 1) around the unit square; adjacent quads list their common edge in opposite
// directions.
#include <array>

#include "math/MathTypes.h"

namespace Nimbic {

// Every point of the mesh lies at this height.
inline constexpr float MeshHeight = 3.0f;

struct NavQuad {
  std::array<Vector3, 4> c;
};

}  // namespace Nimbic
