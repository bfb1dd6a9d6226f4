/*
 * Splits a mesh quad against an obstacle footprint by recursive quartering. Each piece is tested
 * in a fixed order: an edge that is too short, or all four corners inside the footprint, removes
 * it; no overlap and no crossing keeps it. Anything else is quartered again until the depth limit
 * or the shared budget runs out, and is then removed whole.
 */
#include "ai/ObstacleSplit.h"

#include "ai/NavGeometry.h"

namespace Nimbic {

namespace {

Vector3 Midpoint(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }

bool SameQuad(const NavQuad& a, const NavQuad& b) { return a.c == b.c; }

// Where float midpoints no longer fall between the corners, children collapse onto a line.
bool HasNoArea(const NavQuad& q) {
  double sum = 0.0;
  // Signed shoelace sum; only an exactly zero sum counts as no area.
  for (int i = 0; i < 4; ++i) sum += double(q.c[i].x) * q.c[(i + 1) % 4].z - double(q.c[(i + 1) % 4].x) * q.c[i].z;
  return sum == 0.0;
}

// Segments p0-p1 and q0-q1 cross with both parameters strictly between 0 and 1 (x-z plane).
bool ProperlyCross(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
  const float dx = p1.x - p0.x, dz = p1.z - p0.z;
  const float ex = q1.x - q0.x, ez = q1.z - q0.z;
  const float denominator = dx * ez - dz * ex;
  if (denominator == 0.0f) return false;
  const float wx = q0.x - p0.x, wz = q0.z - p0.z;
  const float t = (wx * ez - wz * ex) / denominator;
  const float u = (wx * dz - wz * dx) / denominator;
  // Strict bounds: segments that only touch at an end, or that run along each other, do not count.
  return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}

void Split(const NavQuad& quad, const NavQuad& footprint, int depth, std::vector<NavQuad>& kept,
           std::vector<NavQuad>& removed, int& splitBudget) {
  for (int i = 0; i < 4; ++i) {
    // Any edge under half a unit ends the split for this piece, whatever its overlap.
    if (Vec3Length(quad.c[(i + 1) % 4] - quad.c[i]) < 0.5f) {
      removed.push_back(quad);
      return;
    }
  }
  int cornersInside = 0;
  for (const Vector3& c : quad.c) cornersInside += QuadContains(footprint, c) ? 1 : 0;
  if (cornersInside == 4) {
    removed.push_back(quad);
    return;
  }
  bool overlaps = cornersInside > 0;
  // Overlap also covers a footprint corner inside the quad, as when a small footprint sits wholly
  // within it.
  for (const Vector3& f : footprint.c) overlaps = overlaps || QuadContains(quad, f);
  if (!overlaps) {
    bool crosses = false;
    for (int i = 0; i < 4 && !crosses; ++i)
      for (int j = 0; j < 4 && !crosses; ++j)
        crosses = ProperlyCross(quad.c[i], quad.c[(i + 1) % 4], footprint.c[j], footprint.c[(j + 1) % 4]);
    // Only a quad with no corner inside the footprint, no footprint corner inside it and no proper
    // edge crossing is kept.
    if (!crosses) {
      kept.push_back(quad);
      return;
    }
  }
  if (depth >= kMaxSplitDepth || splitBudget <= 0) {
    removed.push_back(quad);
    return;
  }
  --splitBudget;
  // One budget unit is spent per quartering, before the four children recurse.
  for (const NavQuad& child : SplitQuad(quad)) {
    // A child equal to its parent, or one with no area, cannot shrink further and is removed.
    if (SameQuad(child, quad) || HasNoArea(child)) {
      removed.push_back(child);
      continue;
    }
    Split(child, footprint, depth + 1, kept, removed, splitBudget);
  }
}

}  // namespace

std::array<NavQuad, 4> SplitQuad(const NavQuad& quad) {
  const auto& c = quad.c;
  const Vector3 centre = QuadCentre(quad);
  std::array<Vector3, 4> mid;
  for (int i = 0; i < 4; ++i) mid[i] = Midpoint(c[i], c[(i + 1) % 4]);  // mid[i] on edge ci -> ci+1
  // Each child runs in the parent's winding: its corner, the next edge's midpoint, the centre and
  // the previous edge's midpoint.
  std::array<NavQuad, 4> children;
  for (int i = 0; i < 4; ++i) children[i] = NavQuad{{c[i], mid[i], centre, mid[(i + 3) % 4]}};
  return children;
}

void SplitAroundObstacle(const NavQuad& quad, const Footprint& footprint, std::vector<NavQuad>& kept,
                         std::vector<NavQuad>& removed, int& splitBudget) {
  // The footprint's four corners are wrapped as a quad, so the same containment tests serve both
  // shapes.
  Split(quad, NavQuad{footprint}, 0, kept, removed, splitBudget);
}

}  // namespace Nimbic
