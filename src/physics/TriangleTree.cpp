#include "physics/TriangleTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "physics/TriangleTreeBuilder.h"

namespace Nimbic {

namespace {

// The absolute part of the padding of a node's box for rays: twice the tolerance by which the
// builder sorts a triangle to a side of a split.
constexpr double kLeafPad = 2e-6;

bool Overlaps(const TriangleTreeBox& a, const TriangleTreeBox& b) {
  for (int axis = 0; axis < 3; ++axis) {
    if (a.min[axis] > b.max[axis] || b.min[axis] > a.max[axis]) return false;
  }
  return true;
}

}  // namespace

void TriangleTree::BuildFromMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices) {
  const std::size_t vertexCount = positions.size() / 3;
  std::vector<float> corners;
  corners.reserve(indices.size() / 3 * 9);
  std::size_t refused = 0;
  for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
    if (indices[k] >= vertexCount || indices[k + 1] >= vertexCount || indices[k + 2] >= vertexCount) {
      ++refused;
      continue;
    }
    for (int corner = 0; corner < 3; ++corner) {
      const float* p = &positions[indices[k + corner] * std::size_t{3}];
      corners.insert(corners.end(), p, p + 3);
    }
  }
  if (refused > 0) {
    Log(LogOnce, "Static mesh: %zu triangle(s) name a vertex beyond the %zu vertices and are left out.\n",
        refused, vertexCount);
  }
  Build(std::move(corners));
}

void TriangleTree::Build(std::vector<float> corners) {
  mCorners.clear();
  mNodes.clear();
  mLeafTriangles.clear();
  mRoot = -1;
  mBounds = TriangleTreeBox();
  for (std::size_t k = 0; k + 8 < corners.size(); k += 9) {
    if (std::all_of(&corners[k], &corners[k] + 9, [](float value) { return std::isfinite(value); })) {
      mCorners.insert(mCorners.end(), &corners[k], &corners[k] + 9);
    }
  }
  if (mCorners.size() / 9 < corners.size() / 9) {
    Log(LogOnce, "Static mesh: triangles with non-finite corners are left out.\n");
  }
  mCorners.shrink_to_fit();
  const std::size_t count = GetTriangleCount();
  mReported.assign((count + 63) / 64, 0);
  if (count == 0) return;

  for (int axis = 0; axis < 3; ++axis) {
    mBounds.min[axis] = FLT_MAX;
    mBounds.max[axis] = -FLT_MAX;
  }
  for (std::size_t k = 0; k < mCorners.size(); k += 3) {
    for (int axis = 0; axis < 3; ++axis) {
      mBounds.min[axis] = std::min(mBounds.min[axis], mCorners[k + axis]);
      mBounds.max[axis] = std::max(mBounds.max[axis], mCorners[k + axis]);
    }
  }
  mRoot = TriangleTreeBuilder(mCorners, mNodes, mLeafTriangles).Build(mBounds);
  mNodes.shrink_to_fit();
  mLeafTriangles.shrink_to_fit();
}

std::array<float, 3> TriangleTree::GetNormal(std::size_t triangle) const {
  const float* c = GetCorners(triangle);
  const float e1[3] = {c[0] - c[3], c[1] - c[4], c[2] - c[5]};
  const float e2[3] = {c[0] - c[6], c[1] - c[7], c[2] - c[8]};
  const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  // The float epsilon keeps a degenerate triangle's normal finite (zero).
  const float scale = 1.0f / (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) + 1.1920929e-07f);
  return {n[0] * scale, n[1] * scale, n[2] * scale};
}

std::size_t TriangleTree::GetMemoryBytes() const {
  return mNodes.capacity() * sizeof(Node) + mLeafTriangles.capacity() * sizeof(std::uint32_t) +
         mCorners.capacity() * sizeof(float) + mReported.capacity() * sizeof(std::uint64_t);
}

void TriangleTree::QueryBox(const TriangleTreeBox& box, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (mRoot < 0) return;
  int stack[2 * (kMaxDepth + 2)];
  int depth = 0;
  stack[depth++] = mRoot;
  while (depth > 0) {
    const Node& node = mNodes[stack[--depth]];
    if (!Overlaps(node.box, box)) continue;
    if (node.axis < 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        const std::uint32_t triangle = mLeafTriangles[k];
        std::uint64_t& word = mReported[triangle / 64];
        const std::uint64_t bit = std::uint64_t{1} << (triangle % 64);
        if (word & bit) continue;
        word |= bit;
        out.push_back(triangle);
      }
      continue;
    }
    // Pushed in reverse so the lower side is visited first.
    if (node.children[1] >= 0) stack[depth++] = node.children[1];
    if (node.children[0] >= 0) stack[depth++] = node.children[0];
  }
  // Forget the marks for the next query: only the reported triangles carry one.
  for (std::uint32_t triangle : out) mReported[triangle / 64] &= ~(std::uint64_t{1} << (triangle % 64));
}

namespace {

// The bounds of a stretch of a segment, widened far beyond the rounding of the exact test.
struct SegmentPart {
  float low[3];
  float high[3];
  // Narrowest axis first: it turns most triangles away.
  int order[3];

  bool MayMeet(const float* c) const {
    for (int axis : order) {
      const float a = c[axis], b = c[3 + axis], d = c[6 + axis];
      if ((a < low[axis]) & (b < low[axis]) & (d < low[axis])) return false;
      if ((a > high[axis]) & (b > high[axis]) & (d > high[axis])) return false;
    }
    return true;
  }
};

SegmentPart SegmentBetween(const double start[3], const double delta[3], double enter, double leave) {
  SegmentPart part;
  for (int axis = 0; axis < 3; ++axis) {
    const double a = start[axis] + delta[axis] * enter;
    const double b = start[axis] + delta[axis] * leave;
    const double slack = 1e-5 * (std::fabs(a) + std::fabs(b)) + 1e-5;
    part.low[axis] = static_cast<float>(std::min(a, b) - slack);
    part.high[axis] = static_cast<float>(std::max(a, b) + slack);
    part.order[axis] = axis;
  }
  const auto width = [&part](int axis) { return part.high[axis] - part.low[axis]; };
  std::sort(part.order, part.order + 3, [&width](int a, int b) { return width(a) < width(b); });
  return part;
}

}  // namespace

// Möller–Trumbore in double: the parameter along the segment, or a negative value on a miss.
double TriangleTree::IntersectTriangle(std::uint32_t triangle, const double from[3], const double delta[3]) const {
  const float* c = GetCorners(triangle);
  const double e1[3] = {double(c[3]) - c[0], double(c[4]) - c[1], double(c[5]) - c[2]};
  const double e2[3] = {double(c[6]) - c[0], double(c[7]) - c[1], double(c[8]) - c[2]};
  const double p[3] = {delta[1] * e2[2] - delta[2] * e2[1], delta[2] * e2[0] - delta[0] * e2[2],
                       delta[0] * e2[1] - delta[1] * e2[0]};
  const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
  if (det == 0.0 || !std::isfinite(det)) return -1.0;
  const double inverse = 1.0 / det;
  const double s[3] = {from[0] - c[0], from[1] - c[1], from[2] - c[2]};
  const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inverse;
  if (u < 0.0 || u > 1.0) return -1.0;
  const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
  const double v = (delta[0] * q[0] + delta[1] * q[1] + delta[2] * q[2]) * inverse;
  if (v < 0.0 || u + v > 1.0) return -1.0;
  const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inverse;
  return (t >= 0.0 && t <= 1.0) ? t : -1.0;
}

float TriangleTree::IntersectSegment(const float from[3], const float to[3], float hitPoint[3]) const {
  if (mRoot < 0) return FLT_MAX;
  const double start[3] = {from[0], from[1], from[2]};
  const double delta[3] = {double(to[0]) - from[0], double(to[1]) - from[1], double(to[2]) - from[2]};
  // Multiplying by the inverse rounds differently from dividing, far inside the padding.
  double inverse[3];
  for (int axis = 0; axis < 3; ++axis) inverse[axis] = delta[axis] != 0.0 ? 1.0 / delta[axis] : 0.0;
  constexpr double kNoHit = 2.0;
  double bestT = kNoHit;
  int stack[2 * (kMaxDepth + 2)];
  int depth = 0;
  stack[depth++] = mRoot;
  while (depth > 0) {
    const Node& node = mNodes[stack[--depth]];
    // Slab test of the part of the segment not yet beaten by a nearer hit.
    double enter = 0.0, leave = std::min(1.0, bestT);
    for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
      // Wider than the side tolerance by which a triangle's part may stick out of its leaf.
      const double pad = 1e-6 * (std::fabs(double(node.box.min[axis])) + std::fabs(double(node.box.max[axis]))) + kLeafPad;
      const double low = node.box.min[axis] - pad, high = node.box.max[axis] + pad;
      if (delta[axis] == 0.0) {
        if (start[axis] < low || start[axis] > high) leave = -1.0;
        continue;
      }
      double t1 = (low - start[axis]) * inverse[axis], t2 = (high - start[axis]) * inverse[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
    }
    if (enter > leave) continue;
    if (node.axis < 0) {
      // A hit outside this leaf's padded box is also inside a leaf that holds the same triangle
      // and that the descent visits, so only triangles whose box meets the part of the segment
      // inside this leaf need the exact test here.
      const SegmentPart part = SegmentBetween(start, delta, enter, leave);
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        if (!part.MayMeet(GetCorners(mLeafTriangles[k]))) continue;
        const double t = IntersectTriangle(mLeafTriangles[k], start, delta);
        if (t >= 0.0 && t < bestT) bestT = t;
      }
      continue;
    }
    // Visit the side holding the segment's start first, so nearer hits prune the other side.
    const bool startAbove = start[node.axis] > node.split;
    const int nearChild = node.children[startAbove ? 1 : 0];
    const int farChild = node.children[startAbove ? 0 : 1];
    if (farChild >= 0) stack[depth++] = farChild;
    if (nearChild >= 0) stack[depth++] = nearChild;
  }
  if (bestT == kNoHit) return FLT_MAX;
  float distanceSquared = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    hitPoint[axis] = static_cast<float>(start[axis] + delta[axis] * bestT);
    const float offset = hitPoint[axis] - from[axis];
    distanceSquared += offset * offset;
  }
  return std::sqrt(distanceSquared);
}

}  // namespace Nimbic
