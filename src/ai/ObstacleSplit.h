#pragma once
// Cuts an obstacle's footprint out of the mesh by splitting every quad it overlaps or crosses
// into four corner quads, recursively, until each piece is either clear of the footprint (kept)
// or inside it or smaller than half a unit (removed).
#include <array>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

using Footprint = std::array<Vector3, 4>;

// Far from the origin float midpoints stop halving: splitting ends at this depth, and a child
// that comes out equal to its parent or without area is removed rather than split again. Sixteen halvings take a
// quad 32,768 units across down to the half-unit pieces the split removes anyway.
inline constexpr int kMaxSplitDepth = 16;

// Long thin quads split into ever thinner slivers whose edges stay long: one obstacle may split
// at most this many quads; past it, pieces that still overlap the footprint are removed whole.
inline constexpr int kMaxSplitsPerObstacle = 512;

// splitBudget counts down the splits left to this obstacle.
void SplitAroundObstacle(const NavQuad& quad, const Footprint& footprint, std::vector<NavQuad>& kept,
                         std::vector<NavQuad>& removed, int& splitBudget);

// The four corner quads of quad: each corner, the midpoints of its two edges and the centre.
std::array<NavQuad, 4> SplitQuad(const NavQuad& quad);

}  // namespace Nimbic
