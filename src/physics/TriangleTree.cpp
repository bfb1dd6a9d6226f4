#include "physics/TriangleTree.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace Nimbic {

namespace {

constexpr float kPlanarExtent = 1e-06f;
constexpr float kSideTolerance = 1e-06f;
constexpr float kTraversalCost = 15.0f;
constexpr float kEmptySideBonus = 0.8f;
// The absolute part of the padding of a node's box for rays: twice the side tolerance.
constexpr double kLeafPad = 2e-6;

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

// A triangle clipped by the six planes of a box keeps at most nine corners.
constexpr int kMaxPolygon = 9;

// One side of the polygon against the plane coordinate[axis] (>= when keepAbove, else <=); returns
// the corner count written to out.
int ClipAgainstPlane(const Point* in, int count, int axis, float plane, bool keepAbove, Point* out) {
  int written = 0;
  const auto inside = [&](const Point& p) { return keepAbove ? p.v[axis] >= plane : p.v[axis] <= plane; };
  for (int k = 0; k < count; ++k) {
    const Point& a = in[k];
    const Point& b = in[(k + 1) % count];
    const bool aIn = inside(a);
    const bool bIn = inside(b);
    if (aIn) out[written++] = a;
    if (aIn != bIn) {
      const float t = (plane - a.v[axis]) / (b.v[axis] - a.v[axis]);
      Point crossing;
      for (int c = 0; c < 3; ++c) crossing.v[c] = a.v[c] + (b.v[c] - a.v[c]) * t;
      crossing.v[axis] = plane;
      out[written++] = crossing;
    }
  }
  return written;
}

// The bounds of the part of the triangle inside box. A triangle wholly inside needs no clipping:
// its own bounds are the answer.
TriangleTreeBox ClippedBounds(const float* c, const TriangleTreeBox& box) {
  TriangleTreeBox bounds;
  bool inside = true;
  for (int axis = 0; axis < 3; ++axis) {
    bounds.min[axis] = std::min(std::min(std::min(FLT_MAX, c[axis]), c[3 + axis]), c[6 + axis]);
    bounds.max[axis] = std::max(std::max(std::max(-FLT_MAX, c[axis]), c[3 + axis]), c[6 + axis]);
    inside = inside && bounds.min[axis] >= box.min[axis] && bounds.max[axis] <= box.max[axis];
  }
  if (inside) return bounds;
  Point polygon[kMaxPolygon] = {{{c[0], c[1], c[2]}}, {{c[3], c[4], c[5]}}, {{c[6], c[7], c[8]}}};
  Point scratch[kMaxPolygon];
  int count = 3;
  for (int axis = 0; axis < 3 && count > 0; ++axis) {
    count = ClipAgainstPlane(polygon, count, axis, box.min[axis], true, scratch);
    count = ClipAgainstPlane(scratch, count, axis, box.max[axis], false, polygon);
  }
  if (count == 0) {
    // Rounding clipped a triangle that touches the node away: keep its own box, clamped.
    for (int corner = 0; corner < 3; ++corner) polygon[corner] = {{c[corner * 3], c[corner * 3 + 1], c[corner * 3 + 2]}};
    count = 3;
  }
  for (int axis = 0; axis < 3; ++axis) {
    bounds.min[axis] = FLT_MAX;
    bounds.max[axis] = -FLT_MAX;
  }
  for (int k = 0; k < count; ++k) {
    for (int axis = 0; axis < 3; ++axis) {
      const float v = std::clamp(polygon[k].v[axis], box.min[axis], box.max[axis]);
      bounds.min[axis] = std::min(bounds.min[axis], v);
      bounds.max[axis] = std::max(bounds.max[axis], v);
    }
  }
  return bounds;
}

// A sweep event: a clipped box ending, lying flat or starting at a coordinate, packed into one
// integer with the node-local index of its triangle. It sorts by coordinate and then by kind, so
// ends come before flat ones before starts at one coordinate and each plane sees the counts of
// both sides; the two zeros share a key as they compare equal.
using Event = std::uint64_t;
enum EventKind : std::uint64_t { kEnd = 0, kPlanar = 1, kStart = 2 };
// Node-local indices fit in 30 bits: a billion triangles' corners would not fit in memory anyway.
constexpr int kIndexBits = 30;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;

Event MakeEvent(float position, EventKind kind, std::size_t index) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(position + 0.0f);
  const std::uint32_t ordered = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return (static_cast<std::uint64_t>(ordered) << 32) | (static_cast<std::uint64_t>(kind) << kIndexBits) | index;
}

float EventPosition(Event event) {
  const auto ordered = static_cast<std::uint32_t>(event >> 32);
  return std::bit_cast<float>((ordered & 0x80000000u) ? (ordered & 0x7FFFFFFFu) : ~ordered);
}

EventKind KindOf(Event event) { return static_cast<EventKind>((event >> kIndexBits) & 3u); }
// Events of one coordinate and kind share a group.
std::uint64_t GroupOf(Event event) { return event >> kIndexBits; }
std::size_t IndexOf(Event event) { return static_cast<std::size_t>(event & kIndexMask); }
Event WithIndex(Event event, std::size_t index) { return (event & ~kIndexMask) | index; }

void AddEvents(const TriangleTreeBox& clipped, std::size_t index, std::vector<Event> (&events)[3]) {
  for (int axis = 0; axis < 3; ++axis) {
    if (clipped.max[axis] - clipped.min[axis] < kPlanarExtent) {
      events[axis].push_back(MakeEvent(clipped.min[axis], kPlanar, index));
    } else {
      events[axis].push_back(MakeEvent(clipped.min[axis], kStart, index));
      events[axis].push_back(MakeEvent(clipped.max[axis], kEnd, index));
    }
  }
}

// Large lists go through an 11-bit radix sort (six passes over the 64 bits); small ones through
// std::sort, which is quicker there than clearing the digit counts.
void SortEvents(std::vector<Event>& events) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  if (events.size() < 4 * kDigits) {
    std::sort(events.begin(), events.end());
    return;
  }
  std::vector<Event> scratch(events.size());
  for (int shift = 0; shift < 64; shift += kDigitBits) {
    std::vector<std::size_t> offsets(kDigits, 0);
    for (Event event : events) ++offsets[(event >> shift) & (kDigits - 1)];
    std::size_t sum = 0;
    for (std::size_t& offset : offsets) sum += std::exchange(offset, sum);
    for (Event event : events) scratch[offsets[(event >> shift) & (kDigits - 1)]++] = event;
    events.swap(scratch);
  }
}

struct Split {
  int axis = -1;
  float position = 0.0f;
  bool planarLeft = false;
  float cost = FLT_MAX;
};

}  // namespace

struct TriangleTree::NodeTriangles {
  std::vector<std::uint32_t> triangles;
  // Left empty for a node that will be a leaf: each triangle's part inside the node as a box,
  // and per axis the sorted sweep events of those boxes.
  std::vector<TriangleTreeBox> clipped;
  std::vector<Event> events[3];
};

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
  NodeTriangles root;
  root.triangles.resize(count);
  for (std::size_t t = 0; t < count; ++t) root.triangles[t] = static_cast<std::uint32_t>(t);
  if (!BecomesLeaf(count, mBounds, 0)) {
    root.clipped.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
      root.clipped[t] = ClippedBounds(GetCorners(t), mBounds);
      AddEvents(root.clipped[t], t, root.events);
    }
    for (std::vector<Event>& events : root.events) SortEvents(events);
  }
  mRoot = BuildNode(root, mBounds, 0);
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

int TriangleTree::MakeLeaf(const std::vector<std::uint32_t>& triangles, const TriangleTreeBox& box) {
  Node leaf;
  leaf.box = box;
  leaf.first = static_cast<std::uint32_t>(mLeafTriangles.size());
  leaf.count = static_cast<std::uint32_t>(triangles.size());
  mLeafTriangles.insert(mLeafTriangles.end(), triangles.begin(), triangles.end());
  mNodes.push_back(leaf);
  return static_cast<int>(mNodes.size()) - 1;
}

// A node without area cannot weigh its children; it stays a leaf.
bool TriangleTree::BecomesLeaf(std::size_t triangleCount, const TriangleTreeBox& box, int depth) {
  const float area = SurfaceArea(box);
  return triangleCount <= static_cast<std::size_t>(kMaxLeafTriangles) || depth > kMaxDepth || !(area > 0.0f) ||
         !std::isfinite(area);
}

namespace {

// The cheapest plane strictly inside box by the surface area heuristic, sweeping the clipped
// triangles' sorted events along each axis; axis -1 when no plane divides the node.
Split FindBestSplit(const std::vector<Event> (&allEvents)[3], int total, const TriangleTreeBox& box) {
  const float area = SurfaceArea(box);
  Split best;
  for (int axis = 0; axis < 3; ++axis) {
    const std::vector<Event>& events = allEvents[axis];
    int left = 0;
    int right = total;
    for (std::size_t k = 0; k < events.size();) {
      const float position = EventPosition(events[k]);
      const std::uint64_t group = GroupOf(events[k]) & ~std::uint64_t{3};
      int counts[3] = {0, 0, 0};  // by kind
      for (; k < events.size() && (GroupOf(events[k]) & ~std::uint64_t{3}) == group; ++k) ++counts[KindOf(events[k])];
      const int ending = counts[kEnd], planar = counts[kPlanar], starting = counts[kStart];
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

// The side(s) of the split a triangle's clipped part lies on; one lying in the plane goes to the
// side the split chose for planar triangles.
struct Sides {
  bool left;
  bool right;
};
Sides SidesOf(const TriangleTreeBox& clipped, const Split& split) {
  const float low = clipped.min[split.axis];
  const float high = clipped.max[split.axis];
  const float p = split.position;
  if (std::fabs(low - p) < kSideTolerance && std::fabs(high - p) < kSideTolerance) {
    return {split.planarLeft, !split.planarLeft};
  }
  if (high <= p + kSideTolerance) return {true, false};
  if (low >= p - kSideTolerance) return {false, true};
  return {true, true};
}

}  // namespace

// The child's triangles in the parent's order, each clipped to the child's box. A triangle whose
// clipped box did not change keeps its events, already in order; only the others' events are
// sorted anew and merged in, so each event list is sorted once at the root.
void TriangleTree::PrepareChild(const NodeTriangles& parent, const std::vector<std::uint32_t>& parentSlots,
                                const TriangleTreeBox& box, int depth, NodeTriangles& child) const {
  const std::size_t count = parentSlots.size();
  child.triangles.resize(count);
  for (std::size_t k = 0; k < count; ++k) child.triangles[k] = parent.triangles[parentSlots[k]];
  if (BecomesLeaf(count, box, depth)) return;
  constexpr std::uint32_t kChanged = 0xFFFFFFFFu;
  std::vector<std::uint32_t> keptAs(parent.triangles.size(), kChanged);
  std::vector<Event> fresh[3];
  child.clipped.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const TriangleTreeBox& before = parent.clipped[parentSlots[k]];
    TriangleTreeBox& after = child.clipped[k];
    after = ClippedBounds(GetCorners(child.triangles[k]), box);
    const bool same = std::equal(after.min, after.min + 3, before.min) && std::equal(after.max, after.max + 3, before.max);
    if (same) {
      keptAs[parentSlots[k]] = static_cast<std::uint32_t>(k);
    } else {
      AddEvents(after, k, fresh);
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<Event> kept;
    kept.reserve(parent.events[axis].size());
    for (Event event : parent.events[axis]) {
      const std::uint32_t slot = keptAs[IndexOf(event)];
      if (slot != kChanged) kept.push_back(WithIndex(event, slot));
    }
    std::sort(fresh[axis].begin(), fresh[axis].end());
    child.events[axis].resize(kept.size() + fresh[axis].size());
    std::merge(kept.begin(), kept.end(), fresh[axis].begin(), fresh[axis].end(), child.events[axis].begin());
  }
}

int TriangleTree::BuildNode(NodeTriangles& node, const TriangleTreeBox& box, int depth) {
  if (node.triangles.empty()) return -1;
  if (BecomesLeaf(node.triangles.size(), box, depth)) return MakeLeaf(node.triangles, box);
  const Split best = FindBestSplit(node.events, static_cast<int>(node.triangles.size()), box);
  if (best.axis < 0) return MakeLeaf(node.triangles, box);

  std::vector<std::uint32_t> leftSlots, rightSlots;
  for (std::size_t k = 0; k < node.triangles.size(); ++k) {
    const Sides sides = SidesOf(node.clipped[k], best);
    if (sides.left) leftSlots.push_back(static_cast<std::uint32_t>(k));
    if (sides.right) rightSlots.push_back(static_cast<std::uint32_t>(k));
  }
  TriangleTreeBox leftBox = box, rightBox = box;
  leftBox.max[best.axis] = best.position;
  rightBox.min[best.axis] = best.position;
  NodeTriangles left, right;
  PrepareChild(node, leftSlots, leftBox, depth + 1, left);
  PrepareChild(node, rightSlots, rightBox, depth + 1, right);
  // Children are built depth first: free this level's lists before going down.
  node = NodeTriangles();

  Node inner;
  inner.box = box;
  inner.axis = best.axis;
  inner.split = best.position;
  mNodes.push_back(inner);
  const int index = static_cast<int>(mNodes.size()) - 1;
  const int leftChild = BuildNode(left, leftBox, depth + 1);
  const int rightChild = BuildNode(right, rightBox, depth + 1);
  mNodes[index].children[0] = leftChild;
  mNodes[index].children[1] = rightChild;
  return index;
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
