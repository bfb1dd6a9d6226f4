#pragma once
// Cuts an obstacle's footprint out of the mesh by splitting every quad it overlaps or crosses
// into four corner quads, recursively, until each piece is either clear of the footprint (kept)
// or inside it or smaller than half a unit (removed).
#include <array>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

using Footprint = std::array<Vector3, 4>;

// Far from the origin float midpoints stop halving: splitting ends at this depth, or when a
// child comes out equal to its parent, and the piece is then removed.
inline constexpr int kMaxSplitDepth = 24;

void SplitAroundObstacle(const NavQuad& quad, const Footprint& footprint, std::vector<NavQuad>& kept,
                         std::vector<NavQuad>& removed);

// The four corner quads of quad: each corner, the midpoints of its two edges and the centre.
std::array<NavQuad, 4> SplitQuad(const NavQuad& quad);

}  // namespace Nimbic
