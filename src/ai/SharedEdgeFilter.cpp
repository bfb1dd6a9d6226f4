#include "ai/SharedEdgeFilter.h"

#include <algorithm>
#include <cmath>

#include "ai/NavGeometry.h"

namespace Nimbic {

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far, along x and along z, a point can lie beyond the bounds of the segment a-b while the
// float strict-inside test still accepts it. That test needs |p - a| and |b - p| below |b - a|
// and the float cross product of u = b - a and v = p - a at most 1e-5 long. Float rounding
// (2^-24 per operation) lets p overshoot either end by 7.3 * 2^-24 * |u|, and lets the true cross
// product reach 1e-5 plus 4.1 * 2^-24 times the sum of the magnitudes of the products u_i * v_j
// (i != j); for p near the segment that sum is at most S + 2 * d * |u|_1, with
// S = |u|_1^2 - |u|^2 (zero for an edge along an axis) and d the distance from the segment. The
// margins below are wider than these bounds. Beyond 1e19 the float lengths overflow and only
// |p - a| and |b - p| staying finite bound p.
struct Reach {
  double x, z;
};

Reach EdgeReach(const Vector3& a, const Vector3& b) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double uu = ux * ux + uy * uy + uz * uz;
  const double length = std::sqrt(uu);
  if (length > 1e19) return {2.0 * length, 2.0 * length};
  const double l1 = std::fabs(ux) + std::fabs(uy) + std::fabs(uz);
  const double products = std::max(0.0, l1 * l1 - uu);
  const double across = length > 0.0 ? std::min(1.01 * length, (1.01e-5 + 1e-6 * products) / (0.99 * length)) : 0.0;
  return {across + 1e-6 * std::fabs(ux) + 1e-15, across + 1e-6 * std::fabs(uz) + 1e-15};
}

// Whether the float strict-inside test can accept p on the segment a-b, judged in double with
// the test's rounding bounded. With u = b - a and v = p - a, each component of the float cross
// product is off by at most 4.1 * 2^-24 times the sum of the magnitudes of the two products it
// subtracts, and the float lengths by 3.6 * 2^-24 of their size; the margins below are wider.
bool MayLieStrictlyInside(const Vector3& a, const Vector3& b, const Vector3& p) {
  constexpr double kUlp = 0x1p-24;
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(p.x) - a.x, vy = double(p.y) - a.y, vz = double(p.z) - a.z;
  const double uu = ux * ux + uy * uy + uz * uz;
  // Past 1e19 the float length of u overflows and no longer bounds p along the segment.
  if (uu <= 1e38) {
    const double wx = double(b.x) - p.x, wy = double(b.y) - p.y, wz = double(b.z) - p.z;
    const double limit = uu * (1.0 + 16.0 * kUlp) + 1e-40;
    if (vx * vx + vy * vy + vz * vz > limit || wx * wx + wy * wy + wz * wz > limit) return false;
  }
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  const double products = std::fabs(uy * vz) + std::fabs(uz * vy) + std::fabs(uz * vx) + std::fabs(ux * vz) +
                          std::fabs(ux * vy) + std::fabs(uy * vx);
  return std::sqrt(cx * cx + cy * cy + cz * cz) <= 1.01e-5 + 8.0 * kUlp * products;
}

}  // namespace

void SharedEdgeFilter::Build(const std::vector<NavQuad>& quads) {
  mQuads = &quads;
  mBounds.resize(quads.size());
  mEdgeBits.resize(quads.size());
  for (std::size_t q = 0; q < quads.size(); ++q) {
    const auto& c = quads[q].c;
    Reach reach{0.0, 0.0};
    std::uint8_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      const Vector3& a = c[i];
      const Vector3& b = c[(i + 1) % 4];
      // SharedEdge's first test takes differences of all four end points: one that is not
      // finite makes every cross product inf or nan, so such an edge shares nothing.
      if (!IsFinite(a) || !IsFinite(b)) continue;
      bits |= std::uint8_t(1u << i);
      const Reach edge = EdgeReach(a, b);
      reach = {std::max(reach.x, edge.x), std::max(reach.z, edge.z)};
      // A reversed copy of this edge passes the first test with zero cross products unless the
      // difference of its ends overflows.
      if (IsFinite(b - a)) bits |= std::uint8_t(1u << (kExactShift + i));
    }
    Bounds b{c[0].x, c[0].z, c[0].x, c[0].z};
    for (const Vector3& corner : c) {
      b.minX = std::min(b.minX, double(corner.x));
      b.maxX = std::max(b.maxX, double(corner.x));
      b.minZ = std::min(b.minZ, double(corner.z));
      b.maxZ = std::max(b.maxZ, double(corner.z));
    }
    mBounds[q] = {b.minX - reach.x, b.minZ - reach.z, b.maxX + reach.x, b.maxZ + reach.z};
    mEdgeBits[q] = bits;
  }
}

bool SharedEdgeFilter::HasReverseEdge(int i, int j, bool& exact) const {
  const auto& a = (*mQuads)[i].c;
  const auto& b = (*mQuads)[j].c;
  bool found = false;
  exact = false;
  for (int k = 0; k < 4; ++k) {
    if (!(mEdgeBits[i] & (1u << k))) continue;
    const Vector3& a0 = a[k];
    const Vector3& a1 = a[(k + 1) % 4];
    for (int m = 0; m < 4; ++m) {
      if (a0 == b[(m + 1) % 4] && a1 == b[m]) {
        found = true;
        if (mEdgeBits[i] & (1u << (kExactShift + k))) exact = true;
      }
    }
  }
  return found;
}

bool SharedEdgeFilter::CornerNearEdge(int c, int e) const {
  const auto& edges = (*mQuads)[e].c;
  const Bounds& bounds = mBounds[e];
  for (const Vector3& p : (*mQuads)[c].c) {
    if (p.x < bounds.minX || p.x > bounds.maxX || p.z < bounds.minZ || p.z > bounds.maxZ) continue;
    for (int k = 0; k < 4; ++k) {
      if (!(mEdgeBits[e] & (1u << k))) continue;
      const Vector3& a = edges[k];
      const Vector3& b = edges[(k + 1) % 4];
      // An end point itself is never strictly inside: its two distances repeat the edge's length.
      if (p == a || p == b) continue;
      if (MayLieStrictlyInside(a, b, p)) return true;
    }
  }
  return false;
}

bool SharedEdgeFilter::Shares(int i, int j) const {
  if (!CanShare(i) || !CanShare(j)) return false;
  const Bounds& bi = mBounds[i];
  const Bounds& bj = mBounds[j];
  if (bj.minX > bi.maxX || bj.maxX < bi.minX || bj.minZ > bi.maxZ || bj.maxZ < bi.minZ) return false;
  bool exact = false;
  const bool reversed = HasReverseEdge(i, j, exact);
  if (exact) return true;
  if (!reversed && !CornerNearEdge(j, i) && !CornerNearEdge(i, j)) return false;
  SharedEdgeResult edge;
  return SharedEdge((*mQuads)[i], (*mQuads)[j], edge);
}

}  // namespace Nimbic
