#include "physics/TriangleTreeBuilder.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <utility>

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

struct TriangleTreeBuilder::NodeTriangles {
  std::vector<std::uint32_t> triangles;
  // Left empty for a node that will be a leaf: each triangle's part inside the node as a box,
  // and per axis the sorted sweep events of those boxes.
  std::vector<TriangleTreeBox> clipped;
  std::vector<Event> events[3];
};

TriangleTreeBuilder::TriangleTreeBuilder(const std::vector<float>& corners, std::vector<TriangleTree::Node>& nodes,
                                         std::vector<std::uint32_t>& leafTriangles)
    : mCorners(corners), mNodes(nodes), mLeafTriangles(leafTriangles) {}

int TriangleTreeBuilder::Build(const TriangleTreeBox& bounds) {
  const std::size_t count = mCorners.size() / 9;
  if (count == 0) return -1;
  NodeTriangles root;
  root.triangles.resize(count);
  for (std::size_t t = 0; t < count; ++t) root.triangles[t] = static_cast<std::uint32_t>(t);
  if (!BecomesLeaf(count, bounds, 0)) {
    root.clipped.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
      root.clipped[t] = ClippedBounds(GetCorners(t), bounds);
      AddEvents(root.clipped[t], t, root.events);
    }
    for (std::vector<Event>& events : root.events) SortEvents(events);
  }
  return BuildNode(root, bounds, 0);
}

int TriangleTreeBuilder::MakeLeaf(const std::vector<std::uint32_t>& triangles, const TriangleTreeBox& box) {
  TriangleTree::Node leaf;
  leaf.box = box;
  leaf.first = static_cast<std::uint32_t>(mLeafTriangles.size());
  leaf.count = static_cast<std::uint32_t>(triangles.size());
  mLeafTriangles.insert(mLeafTriangles.end(), triangles.begin(), triangles.end());
  mNodes.push_back(leaf);
  return static_cast<int>(mNodes.size()) - 1;
}

// A node without area cannot weigh its children; it stays a leaf.
bool TriangleTreeBuilder::BecomesLeaf(std::size_t triangleCount, const TriangleTreeBox& box, int depth) {
  const float area = SurfaceArea(box);
  return triangleCount <= static_cast<std::size_t>(TriangleTree::kMaxLeafTriangles) || depth > TriangleTree::kMaxDepth || !(area > 0.0f) ||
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
void TriangleTreeBuilder::PrepareChild(const NodeTriangles& parent, const std::vector<std::uint32_t>& parentSlots,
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

int TriangleTreeBuilder::BuildNode(NodeTriangles& node, const TriangleTreeBox& box, int depth) {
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

  TriangleTree::Node inner;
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

}  // namespace Nimbic
