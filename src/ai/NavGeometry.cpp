/*
 * Computes quad centres, x-z containment, segment tests, the shared-edge test and link costs for
 * the navigation mesh, built on CrossLength and Side. SharedEdge tries every edge of A against
 * every edge of B. It accepts a collinear pair when the corners match exactly in reverse, or when
 * the edges overlap with the two quad centres not strictly on the same side.
 */
#include "ai/NavGeometry.h"

#include <cmath>
#include <limits>

namespace Nimbic {

namespace {

float CrossLength(const Vector3& a, const Vector3& b) { return Vec3Length(Vec3Cross(a, b)); }

// Which side of the line a0->a1 q lies on, in the x-z plane.
float Side(const Vector3& a0, const Vector3& a1, const Vector3& q) {
  // Example: a0 = (0, 0), a1 = (1, 0) in (x, z) and q = (0, 1) give (0 - 1) * 1 - 0 * 1 = -1.
  return (a1.z - q.z) * (a1.x - a0.x) - (a1.z - a0.z) * (a1.x - q.x);
}

}  // namespace

Vector3 QuadCentre(const NavQuad& quad) {
  const auto& c = quad.c;
  return {(c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f, (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f,
          (c[0].z + c[1].z + c[2].z + c[3].z) * 0.25f};
}

bool QuadContains(const NavQuad& quad, const Vector3& p) {
  for (int i = 0; i < 4; ++i) {
    const Vector3& ci = quad.c[i];
    const Vector3& cj = quad.c[(i + 1) % 4];
    // This is Side(ci, cj, p) written out; a point on an edge gives 0 and counts as inside, and a
    // NaN fails the negated comparison and is rejected.
    if (!((cj.z - p.z) * (cj.x - ci.x) - (cj.z - ci.z) * (cj.x - p.x) >= 0.0f)) return false;
  }
  return true;
}

bool StrictlyInsideSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  const float length = Vec3Length(b - a);
  // The collinearity tolerance is absolute, not scaled by the segment's length.
  return CrossLength(b - a, p - a) <= 0.00001f && Vec3Length(p - a) < length && Vec3Length(b - p) < length;
}

bool SharedEdge(const NavQuad& a, const NavQuad& b, SharedEdgeResult& out) {
  const Vector3 centreA = QuadCentre(a);
  const Vector3 centreB = QuadCentre(b);
  for (int i = 0; i < 4; ++i) {
    const Vector3& a0 = a.c[i];
    const Vector3& a1 = a.c[(i + 1) % 4];
    for (int j = 0; j < 4; ++j) {
      const Vector3& b0 = b.c[j];
      const Vector3& b1 = b.c[(j + 1) % 4];
      // Both ends of B's edge must lie within the tolerance of the line through A's edge, or the
      // two edges cannot be one.
      if (!(CrossLength(a0 - b0, a1 - b0) <= 0.001f) || !(CrossLength(a0 - b1, a1 - b1) <= 0.001f)) continue;
      bool shared = a0 == b1 && a1 == b0;
      if (!shared) {
        const float sa = Side(a0, a1, centreA);
        const float sb = Side(a0, a1, centreB);
        // Centres strictly on the same side mean the quads overlap rather than adjoin; a zero on
        // either side does not reject the pair.
        if ((sa > 0.0f && sb > 0.0f) || (sa < 0.0f && sb < 0.0f)) continue;
        // Edges that meet only at a shared end point have no end strictly inside the other, so
        // they are not shared.
        shared = StrictlyInsideSegment(a0, a1, b0) ||
                 StrictlyInsideSegment(a0, a1, b1) || StrictlyInsideSegment(b0, b1, a0) ||
                 StrictlyInsideSegment(b0, b1, a1);
      }
      if (shared) {
        out = {a0, a1, b0, b1};
        return true;
      }
    }
  }
  out = {};
  return false;
}

int LinkCost(const Vector3& centreA, const Vector3& centreB) {
  // The ceil is taken in double, so a distance of 2.1 gives 3 and coincident centres give 0; a NaN
  // fails the next test and saturates.
  const double cost = std::ceil(static_cast<double>(Vec3Length(centreA - centreB)));
  if (!(cost < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  return static_cast<int>(cost);
}

}  // namespace Nimbic
