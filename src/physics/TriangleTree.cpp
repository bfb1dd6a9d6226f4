#include "physics/TriangleTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/Log.h"

namespace Nimbic {

namespace {

constexpr float kPlanarExtent = 1e-06f;
constexpr float kSideTolerance = 1e-06f;
constexpr float kTraversalCost = 15.0f;
constexpr float kEmptySideBonus = 0.8f;

float SurfaceArea(const TriangleTreeBox& box) {
  const float w = box.max[0] - box.min[0];
  const float h = box.max[1] - box.min[1];
  const float d = box.max[2] - box.min[2];
  return 2.0f * (w * h + w * d + h * d);
}

bool Overlaps(const TriangleTreeBox& a, const TriangleTreeBox& b) {
  for (int axis = 0; axis < 3; ++axis) {
    if (a.min[axis] > b.max[axis] || b.min[axis] > a.max[axis]) return false;
  }
  return true;
}

struct Point {
  float v[3];
};

// One side of the polygon against the plane coordinate[axis] (>= when keepAbove, else <=).
void ClipAgainstPlane(const std::vector<Point>& in, int axis, float plane, bool keepAbove, std::vector<Point>& out) {
  out.clear();
  const auto inside = [&](const Point& p) { return keepAbove ? p.v[axis] >= plane : p.v[axis] <= plane; };
  for (std::size_t k = 0; k < in.size(); ++k) {
    const Point& a = in[k];
    const Point& b = in[(k + 1) % in.size()];
    const bool aIn = inside(a);
    const bool bIn = inside(b);
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      const float t = (plane - a.v[axis]) / (b.v[axis] - a.v[axis]);
      Point crossing;
      for (int c = 0; c < 3; ++c) crossing.v[c] = a.v[c] + (b.v[c] - a.v[c]) * t;
      crossing.v[axis] = plane;
      out.push_back(crossing);
    }
  }
}

// A sweep event: a clipped box starting, ending or lying flat at a coordinate. Ends sort before
// flat ones before starts at one coordinate, so each plane sees the counts of both sides.
struct Event {
  float position;
  int kind;  // 0 end, 1 planar, 2 start
  bool operator<(const Event& other) const {
    return position < other.position || (position == other.position && kind < other.kind);
  }
};

struct Split {
  int axis = -1;
  float position = 0.0f;
  bool planarLeft = false;
  float cost = FLT_MAX;
};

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
  mNormals.clear();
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
  const std::size_t count = GetTriangleCount();
  mQueryMarks.assign(count, 0);
  mQueryCount = 0;
  if (count == 0) return;

  mNormals.resize(count * 3);
  for (std::size_t t = 0; t < count; ++t) {
    const float* c = GetCorners(t);
    const float e1[3] = {c[0] - c[3], c[1] - c[4], c[2] - c[5]};
    const float e2[3] = {c[0] - c[6], c[1] - c[7], c[2] - c[8]};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float scale = 1.0f / (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) + 1.1920929e-07f);
    for (int axis = 0; axis < 3; ++axis) mNormals[t * 3 + axis] = n[axis] * scale;
  }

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
  std::vector<std::uint32_t> all(count);
  for (std::size_t t = 0; t < count; ++t) all[t] = static_cast<std::uint32_t>(t);
  mRoot = BuildNode(all, mBounds, 0);
}

int TriangleTree::MakeLeaf(const std::vector<std::uint32_t>& triangles, const TriangleTreeBox& box) {
  Node leaf;
  leaf.box = box;
  leaf.first = static_cast<std::uint32_t>(mLeafTriangles.size());
  leaf.count = static_cast<std::uint32_t>(triangles.size());
  mLeafTriangles.insert(mLeafTriangles.end(), triangles.begin(), triangles.end());
  mNodes.push_back(leaf);
  return static_cast<int>(mNodes.size()) - 1;
}

// Each triangle's part inside box, as a box of its own.
std::vector<TriangleTreeBox> TriangleTree::ClipToNode(const std::vector<std::uint32_t>& triangles,
                                                      const TriangleTreeBox& box) const {
  std::vector<TriangleTreeBox> clipped(triangles.size());
  std::vector<Point> polygon, scratch;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    const float* c = GetCorners(triangles[k]);
    polygon = {{{c[0], c[1], c[2]}}, {{c[3], c[4], c[5]}}, {{c[6], c[7], c[8]}}};
    for (int axis = 0; axis < 3 && !polygon.empty(); ++axis) {
      ClipAgainstPlane(polygon, axis, box.min[axis], true, scratch);
      ClipAgainstPlane(scratch, axis, box.max[axis], false, polygon);
    }
    TriangleTreeBox& bounds = clipped[k];
    for (int axis = 0; axis < 3; ++axis) {
      bounds.min[axis] = FLT_MAX;
      bounds.max[axis] = -FLT_MAX;
    }
    if (polygon.empty()) {
      // Rounding clipped a triangle that touches the node away: keep its own box, clamped.
      for (int corner = 0; corner < 3; ++corner) polygon.push_back({{c[corner * 3], c[corner * 3 + 1], c[corner * 3 + 2]}});
    }
    for (const Point& p : polygon) {
      for (int axis = 0; axis < 3; ++axis) {
        const float v = std::clamp(p.v[axis], box.min[axis], box.max[axis]);
        bounds.min[axis] = std::min(bounds.min[axis], v);
        bounds.max[axis] = std::max(bounds.max[axis], v);
      }
    }
  }
  return clipped;
}

namespace {

// The cheapest plane strictly inside box by the surface area heuristic, sweeping the clipped
// triangles' extents along each axis; axis -1 when no plane divides the node.
Split FindBestSplit(const std::vector<TriangleTreeBox>& clipped, const TriangleTreeBox& box, float area) {
  Split best;
  std::vector<Event> events;
  const int total = static_cast<int>(clipped.size());
  for (int axis = 0; axis < 3; ++axis) {
    events.clear();
    for (const TriangleTreeBox& c : clipped) {
      if (c.max[axis] - c.min[axis] < kPlanarExtent) {
        events.push_back({c.min[axis], 1});
      } else {
        events.push_back({c.min[axis], 2});
        events.push_back({c.max[axis], 0});
      }
    }
    std::sort(events.begin(), events.end());
    int left = 0;
    int right = total;
    for (std::size_t k = 0; k < events.size();) {
      const float position = events[k].position;
      int ending = 0, planar = 0, starting = 0;
      for (; k < events.size() && events[k].position == position && events[k].kind == 0; ++k) ++ending;
      for (; k < events.size() && events[k].position == position && events[k].kind == 1; ++k) ++planar;
      for (; k < events.size() && events[k].position == position && events[k].kind == 2; ++k) ++starting;
      right -= planar + ending;
      // Only planes strictly inside the node divide it.
      if (position > box.min[axis] && position < box.max[axis]) {
        TriangleTreeBox leftBox = box, rightBox = box;
        leftBox.max[axis] = position;
        rightBox.min[axis] = position;
        const float leftShare = SurfaceArea(leftBox) / area;
        const float rightShare = SurfaceArea(rightBox) / area;
        const auto cost = [&](int nLeft, int nRight) {
          const float bonus = (nLeft == 0 || nRight == 0) ? kEmptySideBonus : 1.0f;
          return (kTraversalCost + nLeft * leftShare + nRight * rightShare) * bonus;
        };
        const float planarLeftCost = cost(left + planar, right);
        const float planarRightCost = cost(left, right + planar);
        const bool planarLeft = planarLeftCost < planarRightCost;
        const float c = planarLeft ? planarLeftCost : planarRightCost;
        if (c < best.cost) best = {axis, position, planarLeft, c};
      }
      left += starting + planar;
    }
  }
  return best;
}

// Sends each triangle to the side(s) of the split its clipped part lies on; one lying in the
// plane goes to the side the split chose for planar triangles.
void Partition(const std::vector<std::uint32_t>& triangles, const std::vector<TriangleTreeBox>& clipped,
               const Split& split, std::vector<std::uint32_t>& left, std::vector<std::uint32_t>& right) {
  const int axis = split.axis;
  const float p = split.position;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    const float low = clipped[k].min[axis];
    const float high = clipped[k].max[axis];
    const bool inPlane = std::fabs(low - p) < kSideTolerance && std::fabs(high - p) < kSideTolerance;
    if (inPlane) {
      (split.planarLeft ? left : right).push_back(triangles[k]);
    } else if (high <= p + kSideTolerance) {
      left.push_back(triangles[k]);
    } else if (low >= p - kSideTolerance) {
      right.push_back(triangles[k]);
    } else {
      left.push_back(triangles[k]);
      right.push_back(triangles[k]);
    }
  }
}

}  // namespace

int TriangleTree::BuildNode(std::vector<std::uint32_t>& triangles, const TriangleTreeBox& box, int depth) {
  if (triangles.empty()) return -1;
  const float area = SurfaceArea(box);
  // A node without area cannot weigh its children; it stays a leaf.
  if (static_cast<int>(triangles.size()) <= kMaxLeafTriangles || depth > kMaxDepth || !(area > 0.0f) ||
      !std::isfinite(area)) {
    return MakeLeaf(triangles, box);
  }
  std::vector<TriangleTreeBox> clipped = ClipToNode(triangles, box);
  const Split best = FindBestSplit(clipped, box, area);
  if (best.axis < 0) return MakeLeaf(triangles, box);

  std::vector<std::uint32_t> leftTriangles, rightTriangles;
  Partition(triangles, clipped, best, leftTriangles, rightTriangles);
  // Children are built depth first: free this level's lists before going down.
  clipped = {};
  triangles = {};

  Node inner;
  inner.box = box;
  inner.axis = best.axis;
  inner.split = best.position;
  mNodes.push_back(inner);
  const int index = static_cast<int>(mNodes.size()) - 1;
  TriangleTreeBox leftBox = box, rightBox = box;
  leftBox.max[best.axis] = best.position;
  rightBox.min[best.axis] = best.position;
  const int leftChild = BuildNode(leftTriangles, leftBox, depth + 1);
  const int rightChild = BuildNode(rightTriangles, rightBox, depth + 1);
  mNodes[index].children[0] = leftChild;
  mNodes[index].children[1] = rightChild;
  return index;
}

std::size_t TriangleTree::GetMemoryBytes() const {
  return mNodes.capacity() * sizeof(Node) + mLeafTriangles.capacity() * sizeof(std::uint32_t) +
         mCorners.capacity() * sizeof(float) + mNormals.capacity() * sizeof(float) +
         mQueryMarks.capacity() * sizeof(std::uint32_t);
}

void TriangleTree::QueryBox(const TriangleTreeBox& box, std::vector<std::uint32_t>& out) const {
  out.clear();
  if (mRoot < 0) return;
  if (++mQueryCount == 0) {  // the marks wrapped: forget them all
    std::fill(mQueryMarks.begin(), mQueryMarks.end(), 0);
    mQueryCount = 1;
  }
  int stack[2 * (kMaxDepth + 2)];
  int depth = 0;
  stack[depth++] = mRoot;
  while (depth > 0) {
    const Node& node = mNodes[stack[--depth]];
    if (!Overlaps(node.box, box)) continue;
    if (node.axis < 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        const std::uint32_t triangle = mLeafTriangles[k];
        if (mQueryMarks[triangle] == mQueryCount) continue;
        mQueryMarks[triangle] = mQueryCount;
        out.push_back(triangle);
      }
      continue;
    }
    // Pushed in reverse so the lower side is visited first.
    if (node.children[1] >= 0) stack[depth++] = node.children[1];
    if (node.children[0] >= 0) stack[depth++] = node.children[0];
  }
}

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
      const double pad = 1e-6 * (std::fabs(double(node.box.min[axis])) + std::fabs(double(node.box.max[axis]))) + 1e-9;
      const double low = node.box.min[axis] - pad, high = node.box.max[axis] + pad;
      if (delta[axis] == 0.0) {
        if (start[axis] < low || start[axis] > high) leave = -1.0;
        continue;
      }
      double t1 = (low - start[axis]) / delta[axis], t2 = (high - start[axis]) / delta[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
    }
    if (enter > leave) continue;
    if (node.axis < 0) {
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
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
