#pragma once
// The plane geometry the navigation mesh is made of: containment, segment tests and the
// shared-edge test between two quads. Exact float expressions matter here: paths and links
// depend on every tolerance and comparison as written.
#include "ai/NavQuad.h"

namespace Nimbic {

Vector3 QuadCentre(const NavQuad& quad);

// p inside or on the edges of the convex quad, in the x-z plane.
bool QuadContains(const NavQuad& quad, const Vector3& p);

// p lies strictly inside segment a-b: on its line, and nearer to each end than the ends are
// to each other.
bool StrictlyInsideSegment(const Vector3& a, const Vector3& b, const Vector3& p);

// The first pair of edges (A's edges outer, B's inner) that the two quads share, as
// (a0, a1, b0, b1); false with all zeros when they share none.
struct SharedEdgeResult {
  Vector3 a0, a1, b0, b1;
};
bool SharedEdge(const NavQuad& a, const NavQuad& b, SharedEdgeResult& out);

// The link cost of two linked nodes: ceil of the distance between their centres, saturated
// where it would not fit an int.
int LinkCost(const Vector3& centreA, const Vector3& centreB);

}  // namespace Nimbic
