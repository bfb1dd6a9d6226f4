#pragma once
// The convex hull of a point set as outward-facing triangles (clockwise seen from outside in the
// engine's left-handed space, as front faces are), indexing the given points. Sets without volume
// (fewer than four points, all on a line or in a plane) have no hull: the result is empty.
#include <cstdint>
#include <vector>

#include "math/MathTypes.h"

namespace Nimbic {

std::vector<uint32_t> BuildConvexHull(const std::vector<Vector3>& points);

}  // namespace Nimbic
