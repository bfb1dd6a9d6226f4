#include "physics/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace Nimbic {

namespace {

// Far more than the few ulps by which the exact tests can round either way.
constexpr float kRelativePad = 1e-5f;
constexpr float kAbsolutePad = 1e-6f;
constexpr double kSegmentRelativePad = 1e-6;

bool Overlap(float minA, float maxA, float minB, float maxB) { return minA <= maxB && minB <= maxA; }

BroadphasePair Ordered(std::int32_t a, std::int32_t b) { return a < b ? BroadphasePair(a, b) : BroadphasePair(b, a); }

}  // namespace

bool Broadphase::ToInterval(const BroadphaseProxy& proxy, Interval& out) {
  for (int axis = 0; axis < 3; ++axis) {
    const float c = proxy.centre[axis];
    const float h = std::fabs(proxy.halfExtents[axis]);
    const float pad = (std::fabs(c) + h) * kRelativePad + kAbsolutePad;
    out.min[axis] = c - h - pad;
    out.max[axis] = c + h + pad;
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
  const double n = intervals.empty() ? 1.0 : static_cast<double>(intervals.size());
  int best = 0;
  double bestVariance = -1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double mean = sum[axis] / n;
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
  Sweep(ChooseSweepAxis(mIntervals));
  PairWithEveryone(proxies);
  std::sort(mPairs.begin(), mPairs.end());
  return mPairs;
}

const std::vector<std::int32_t>& Broadphase::FindAlongSegment(const std::vector<BroadphaseProxy>& proxies,
                                                              const float from[3], const float to[3]) {
  mHits.clear();
  double segmentScale = 0.0;
  double start[3], delta[3], inverseDelta[3];
  for (int axis = 0; axis < 3; ++axis) {
    segmentScale = std::max({segmentScale, std::fabs(static_cast<double>(from[axis])),
                             std::fabs(static_cast<double>(to[axis]))});
    start[axis] = from[axis];
    delta[axis] = static_cast<double>(to[axis]) - start[axis];
    inverseDelta[axis] = delta[axis] != 0.0 ? 1.0 / delta[axis] : 0.0;
  }
  // Slab test in double against the padded box, widened once more by the segment's own scale.
  const double pad = segmentScale * kSegmentRelativePad;
  for (const BroadphaseProxy& proxy : proxies) {
    Interval box;
    if (!ToInterval(proxy, box) || !std::isfinite(segmentScale)) {
      mHits.push_back(proxy.id);
      continue;
    }
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
      const double low = box.min[axis] - pad;
      const double high = box.max[axis] + pad;
      if (delta[axis] == 0.0) {
        if (start[axis] < low || start[axis] > high) leave = -1.0;
        continue;
      }
      double t1 = (low - start[axis]) * inverseDelta[axis];
      double t2 = (high - start[axis]) * inverseDelta[axis];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      leave = std::min(leave, t2);
    }
    if (enter <= leave) mHits.push_back(proxy.id);
  }
  std::sort(mHits.begin(), mHits.end());
  return mHits;
}

}  // namespace Nimbic
