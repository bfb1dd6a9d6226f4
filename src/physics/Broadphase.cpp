/*
 * Finds candidate body pairs and segment hits from padded axis-aligned boxes. A proxy whose padded
 * box is not finite is unbounded and is paired with, or hit by, everything. FindPairs sweeps the
 * bounded boxes along the axis where their centres spread most, adds the unbounded pairs and sorts
 * the result; two passive proxies are never paired. Segment queries either test every proxy or
 * walk a median-split tree, which BuildSegmentTree must build first from the proxies it will
 * answer for. Results live in member vectors that the next call of the same kind clears.
 */
#include "physics/Broadphase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Nimbic {

namespace {

// Far more than the few ulps by which the exact tests can round either way.
constexpr float kRelativePad = 1e-5f;
// Example: centre 1000 and half extent 1 give a pad of 1001 × 1e-5 + 1e-6, about 0.01 on each
// side; the absolute part still pads boxes at the origin.
constexpr float kAbsolutePad = 1e-6f;
constexpr double kSegmentRelativePad = 1e-6;

// The intervals are closed, so boxes that only touch still overlap.
bool Overlap(float minA, float maxA, float minB, float maxB) { return minA <= maxB && minB <= maxA; }

// The smaller id comes first, so a pair looks the same whichever body was found first.
BroadphasePair Ordered(std::int32_t a, std::int32_t b) { return a < b ? BroadphasePair(a, b) : BroadphasePair(b, a); }

}  // namespace

bool Broadphase::ToInterval(const BroadphaseProxy& proxy, Interval& out) {
  for (int axis = 0; axis < 3; ++axis) {
    const float c = proxy.centre[axis];
    const float h = std::fabs(proxy.halfExtents[axis]);
    const float pad = (std::fabs(c) + h) * kRelativePad + kAbsolutePad;
    out.min[axis] = c - h - pad;
    out.max[axis] = c + h + pad;
    // An infinite or NaN bound marks the proxy unbounded; out is then only partly written and is
    // not used.
    if (!std::isfinite(out.min[axis]) || !std::isfinite(out.max[axis])) return false;
  }
  out.id = proxy.id;
  out.passive = proxy.passive;
  return true;
}

// The axis along which the centres spread most separates the most boxes.
int Broadphase::ChooseSweepAxis(const std::vector<Interval>& intervals) {
  double sum[3] = {0, 0, 0};
  double sumSquares[3] = {0, 0, 0};
  for (const Interval& interval : intervals) {
    for (int axis = 0; axis < 3; ++axis) {
      const double c = 0.5 * (static_cast<double>(interval.min[axis]) + interval.max[axis]);
      sum[axis] += c;
      sumSquares[axis] += c * c;
    }
  }
  // An empty list divides by 1 instead of 0; every variance is then 0 and axis 0 is chosen.
  const double n = intervals.empty() ? 1.0 : static_cast<double>(intervals.size());
  int best = 0;
  double bestVariance = -1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double mean = sum[axis] / n;
    // The variance is the mean of the squares minus the square of the mean; the strict comparison
    // keeps the lowest axis on ties.
    const double variance = sumSquares[axis] / n - mean * mean;
    if (variance > bestVariance) {
      bestVariance = variance;
      best = axis;
    }
  }
  return best;
}

void Broadphase::Sweep(int axis) {
  std::sort(mIntervals.begin(), mIntervals.end(),
            [axis](const Interval& a, const Interval& b) { return a.min[axis] < b.min[axis]; });
  const int other1 = (axis + 1) % 3;
  const int other2 = (axis + 2) % 3;
  for (std::size_t i = 0; i < mIntervals.size(); ++i) {
    const Interval& a = mIntervals[i];
    // Sorted by min: once a box starts past a's max along the sweep axis, every later box does
    // too, and the scan stops.
    for (std::size_t j = i + 1; j < mIntervals.size() && mIntervals[j].min[axis] <= a.max[axis]; ++j) {
      const Interval& b = mIntervals[j];
      if (a.passive && b.passive) continue;
      if (!Overlap(a.min[other1], a.max[other1], b.min[other1], b.max[other1])) continue;
      if (!Overlap(a.min[other2], a.max[other2], b.min[other2], b.max[other2])) continue;
      mPairs.push_back(Ordered(a.id, b.id));
    }
  }
}

void Broadphase::PairWithEveryone(const std::vector<BroadphaseProxy>& proxies) {
  for (std::size_t u = 0; u < mUnbounded.size(); ++u) {
    const BroadphaseProxy& wild = proxies[mUnbounded[u]];
    for (std::size_t k = 0; k < proxies.size(); ++k) {
      const BroadphaseProxy& other = proxies[k];
      if (k == mUnbounded[u] || (wild.passive && other.passive)) continue;
      // A pair of two unbounded proxies is reported once, from the first of them.
      const bool otherUnbounded = std::find(mUnbounded.begin(), mUnbounded.end(), k) != mUnbounded.end();
      if (otherUnbounded && k < mUnbounded[u]) continue;
      // Unbounded proxies meet the others only here, and bounded pairs arise only in Sweep, so
      // each pair of proxies is reported at most once.
      mPairs.push_back(Ordered(wild.id, other.id));
    }
  }
}

const std::vector<BroadphasePair>& Broadphase::FindPairs(const std::vector<BroadphaseProxy>& proxies) {
  mPairs.clear();
  mIntervals.clear();
  mUnbounded.clear();
  for (std::size_t k = 0; k < proxies.size(); ++k) {
    Interval interval;
    if (ToInterval(proxies[k], interval)) {
      mIntervals.push_back(interval);
    } else {
      mUnbounded.push_back(k);
    }
  }
  // Sweep reads the intervals, while PairWithEveryone reads the original proxies by index, so
  // mUnbounded holds proxy indices, not ids.
  Sweep(ChooseSweepAxis(mIntervals));
  PairWithEveryone(proxies);
  // Sorting makes the output order independent of the sweep axis and of the input order.
  std::sort(mPairs.begin(), mPairs.end());
  return mPairs;
}

Broadphase::Segment Broadphase::PrepareSegment(const float from[3], const float to[3]) {
  Segment segment;
  double scale = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    scale = std::max({scale, std::fabs(static_cast<double>(from[axis])), std::fabs(static_cast<double>(to[axis]))});
    segment.start[axis] = from[axis];
    segment.delta[axis] = static_cast<double>(to[axis]) - segment.start[axis];
    // A zero delta gets inverse 0; Crosses tests that axis by position instead.
    segment.inverseDelta[axis] = segment.delta[axis] != 0.0 ? 1.0 / segment.delta[axis] : 0.0;
  }
  // An infinite coordinate makes scale, and so the segment, non-finite; such a segment hits every
  // proxy.
  segment.finite = std::isfinite(scale);
  // The pad grows with the largest coordinate: coordinates up to 500 give 0.0005.
  segment.pad = scale * kSegmentRelativePad;
  return segment;
}

bool Broadphase::Crosses(const Segment& segment, const float min[3], const float max[3]) {
  double enter = 0.0;
  double leave = 1.0;
  // Clips t to [0, 1] slab by slab; the loop stops once the entry passes the exit.
  for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
    const double low = min[axis] - segment.pad;
    const double high = max[axis] + segment.pad;
    if (segment.delta[axis] == 0.0) {
      if (segment.start[axis] < low || segment.start[axis] > high) return false;
      continue;
    }
    // Start x 0, delta 10 and slab [2, 4] give t1 0.2 and t2 0.4; a negative delta yields them in
    // reverse order, hence the swap.
    double t1 = (low - segment.start[axis]) * segment.inverseDelta[axis];
    double t2 = (high - segment.start[axis]) * segment.inverseDelta[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
  }
  return enter <= leave;
}

const std::vector<std::int32_t>& Broadphase::FindAlongSegment(const std::vector<BroadphaseProxy>& proxies,
                                                              const float from[3], const float to[3]) {
  mHits.clear();
  const Segment segment = PrepareSegment(from, to);
  for (const BroadphaseProxy& proxy : proxies) {
    Interval box;
    // Unbounded proxies and a non-finite segment count as hits without a test.
    if (!ToInterval(proxy, box) || !segment.finite || Crosses(segment, box.min, box.max)) mHits.push_back(proxy.id);
  }
  std::sort(mHits.begin(), mHits.end());
  return mHits;
}

void Broadphase::BuildSegmentTree(const std::vector<BroadphaseProxy>& proxies) {
  mTreeIntervals.clear();
  mTreeUnbounded.clear();
  mTreeNodes.clear();
  for (const BroadphaseProxy& proxy : proxies) {
    Interval box;
    if (ToInterval(proxy, box)) {
      mTreeIntervals.push_back(box);
    } else {
      mTreeUnbounded.push_back(proxy.id);
    }
  }
  // No nodes are built for an empty set, and a query then reports only the unbounded ids.
  if (!mTreeIntervals.empty()) BuildTreeNode(0, static_cast<std::uint32_t>(mTreeIntervals.size()));
}

// Splits at the median centre along the axis where the centres spread most; a node's box holds
// the boxes below it, so a segment missing it misses all of them.
int Broadphase::BuildTreeNode(std::uint32_t first, std::uint32_t count) {
  constexpr std::uint32_t kLeafSize = 4;
  TreeNode node;
  float low[3], high[3];
  for (int axis = 0; axis < 3; ++axis) {
    node.min[axis] = low[axis] = FLT_MAX;
    node.max[axis] = high[axis] = -FLT_MAX;
  }
  for (std::uint32_t k = first; k < first + count; ++k) {
    const Interval& box = mTreeIntervals[k];
    for (int axis = 0; axis < 3; ++axis) {
      node.min[axis] = std::min(node.min[axis], box.min[axis]);
      node.max[axis] = std::max(node.max[axis], box.max[axis]);
      const float centre = 0.5f * box.min[axis] + 0.5f * box.max[axis];
      low[axis] = std::min(low[axis], centre);
      high[axis] = std::max(high[axis], centre);
    }
  }
  node.children[0] = node.children[1] = -1;
  node.first = first;
  node.count = count;
  const int index = static_cast<int>(mTreeNodes.size());
  // Each node is pushed before its children, so the root is node 0; the children are written back
  // by index because their pushes can reallocate mTreeNodes.
  mTreeNodes.push_back(node);
  // Up to 4 boxes stay in a leaf; a larger count (at least 5) splits into two non-empty halves.
  if (count <= kLeafSize) return index;
  int axis = 0;
  for (int a = 1; a < 3; ++a) {
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  }
  const std::uint32_t half = count / 2;
  // Partitions around the median by min + max, twice the centre, so the first half holds the boxes
  // whose centres lie at or below the median.
  std::nth_element(mTreeIntervals.begin() + first, mTreeIntervals.begin() + first + half,
                   mTreeIntervals.begin() + first + count, [axis](const Interval& a, const Interval& b) {
                     return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis];
                   });
  const int left = BuildTreeNode(first, half);
  const int right = BuildTreeNode(first + half, count - half);
  mTreeNodes[index].children[0] = left;
  mTreeNodes[index].children[1] = right;
  return index;
}

const std::vector<std::int32_t>& Broadphase::FindAlongSegmentInTree(const float from[3], const float to[3]) {
  // Unbounded ids are hits without any test.
  mHits.assign(mTreeUnbounded.begin(), mTreeUnbounded.end());
  const Segment segment = PrepareSegment(from, to);
  if (!segment.finite) {
    for (const Interval& box : mTreeIntervals) mHits.push_back(box.id);
  } else if (!mTreeNodes.empty()) {
    std::vector<int>& stack = mTreeStack;
    stack.assign(1, 0);
    while (!stack.empty()) {
      const TreeNode& node = mTreeNodes[stack.back()];
      stack.pop_back();
      if (!Crosses(segment, node.min, node.max)) continue;
      // A negative first child marks a leaf, whose boxes are then tested one by one.
      if (node.children[0] < 0) {
        for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
          if (Crosses(segment, mTreeIntervals[k].min, mTreeIntervals[k].max)) mHits.push_back(mTreeIntervals[k].id);
        }
        continue;
      }
      stack.push_back(node.children[0]);
      stack.push_back(node.children[1]);
    }
  }
  std::sort(mHits.begin(), mHits.end());
  return mHits;
}

}  // namespace Nimbic
