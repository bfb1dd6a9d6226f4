/*
 * Tests the broadphase against brute-force answers computed here. Random proxies with sparse ids
 * and a one-in-four passive flag are fed to FindPairs, and every exactly overlapping pair that is
 * not passive with passive must come back. The returned list must be strictly ascending, with
 * first below second in each pair. NaN or infinite boxes are paired with every proxy except
 * passive ones when they are passive themselves. Segment queries must return every box the exact
 * double-precision slab test says is crossed, and the built segment tree must return exactly what
 * the linear scan returns, in the same order.
 */
#include "physics/Broadphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace Nimbic {
namespace {

// The exact overlap test the pair handlers make.
bool ExactOverlap(const BroadphaseProxy& a, const BroadphaseProxy& b) {
  // The negated <= makes a NaN on any axis count as no exact overlap.
  for (int axis = 0; axis < 3; ++axis) {
    if (!(std::fabs(a.centre[axis] - b.centre[axis]) <= a.halfExtents[axis] + b.halfExtents[axis])) return false;
  }
  return true;
}

std::vector<BroadphaseProxy> RandomProxies(std::mt19937& random, int count, float spread, float size) {
  std::uniform_real_distribution<float> position(-spread, spread);
  std::uniform_real_distribution<float> extent(0.0f, size);
  std::vector<BroadphaseProxy> proxies(count);
  for (int k = 0; k < count; ++k) {
    // Because ids are k * 3 + 1, the index is (id - 1) / 3, which the passive check below uses.
    proxies[k].id = k * 3 + 1;  // sparse ids, as after bodies were destroyed
    for (int axis = 0; axis < 3; ++axis) {
      proxies[k].centre[axis] = position(random);
      proxies[k].halfExtents[axis] = extent(random);
    }
    // About one proxy in four is passive.
    proxies[k].passive = (random() % 4) == 0;
  }
  return proxies;
}

void ExpectStrictlyAscending(const std::vector<BroadphasePair>& pairs) {
  for (const BroadphasePair& pair : pairs) EXPECT_LT(pair.first, pair.second);
  // Strictly ascending also means no pair is repeated.
  for (std::size_t k = 1; k < pairs.size(); ++k) EXPECT_LT(pairs[k - 1], pairs[k]);
}

TEST(Broadphase, CandidatesHoldEveryExactlyOverlappingPairInAscendingOrder) {
  std::mt19937 random(7);
  Broadphase broadphase;
  struct Scene {
    int count;
    float spread;
    float size;
  };
  // A small dense scene, a large sparse one, huge coordinates with big boxes, and 200 boxes
  // crowded into a unit cube.
  for (const Scene& scene : {Scene{50, 10.0f, 2.0f}, Scene{400, 100.0f, 3.0f}, Scene{300, 1e4f, 500.0f},
                             Scene{200, 1.0f, 1.0f}}) {
    for (int round = 0; round < 5; ++round) {
      const auto proxies = RandomProxies(random, scene.count, scene.spread, scene.size);
      // One broadphase object is reused across every round, so state left from earlier calls must
      // not leak into the answer.
      const auto& pairs = broadphase.FindPairs(proxies);
      ExpectStrictlyAscending(pairs);
      const std::set<BroadphasePair> candidates(pairs.begin(), pairs.end());
      for (std::size_t i = 0; i < proxies.size(); ++i) {
        for (std::size_t j = i + 1; j < proxies.size(); ++j) {
          // A pair is required only when the boxes overlap exactly and at least one of them is not
          // passive.
          const bool needed = ExactOverlap(proxies[i], proxies[j]) && !(proxies[i].passive && proxies[j].passive);
          if (needed) {
            EXPECT_TRUE(candidates.count({proxies[i].id, proxies[j].id})) << proxies[i].id << "," << proxies[j].id;
          }
        }
      }
      for (const BroadphasePair& pair : pairs) {
        // Extra candidates are allowed, but never two passive proxies together.
        EXPECT_FALSE(proxies[(pair.first - 1) / 3].passive && proxies[(pair.second - 1) / 3].passive);
      }
    }
  }
}

// Boxes that only touch face to face overlap exactly; the padding keeps them.
TEST(Broadphase, TouchingBoxesAreCandidatesAndDistantOnesAreNot) {
  std::vector<BroadphaseProxy> proxies(3);
  proxies[0] = {0, {0.1f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, false};
  // The x centres are 1.0 apart, equal to the summed half extents, so the boxes touch face to
  // face.
  proxies[1] = {1, {1.1f, 0.3f, -0.2f}, {0.5f, 0.5f, 0.5f}, false};
  proxies[2] = {2, {50.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, false};
  Broadphase broadphase;
  const auto& pairs = broadphase.FindPairs(proxies);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], BroadphasePair(0, 1));
}

TEST(Broadphase, UnboundedBoxesArePairedWithEveryoneButPassiveMates) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<BroadphaseProxy> proxies(5);
  // Proxy 0 is passive and wide; 1 has a NaN centre, 2 an infinite extent, 3 is far away, and 4 is
  // far away and passive.
  proxies[0] = {0, {0, 0, 0}, {100, 1, 100}, true};
  proxies[1] = {1, {nan, 0, 0}, {1, 1, 1}, false};
  proxies[2] = {2, {0, 0, 0}, {inf, 1, 1}, false};
  proxies[3] = {3, {500, 500, 500}, {1, 1, 1}, false};
  proxies[4] = {4, {-500, 500, 500}, {1, 1, 1}, true};
  Broadphase broadphase;
  const auto& pairs = broadphase.FindPairs(proxies);
  // 1 and 2 pair with everyone; 0 with 4 is passive with passive; 3 and 4 are 1000 apart; 0 spans
  // only 100 in x and z, so it misses 3.
  const std::vector<BroadphasePair> expected = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}};
  EXPECT_EQ(pairs, expected);
}

// Exact segment against box in double, no padding: the answer the filter must never lose.
bool SegmentCrossesBox(const float from[3], const float to[3], const BroadphaseProxy& box) {
  // Slab test: enter and leave start as the segment's ends 0 and 1, and each axis narrows them to
  // the span inside that slab.
  double enter = 0.0, leave = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double low = static_cast<double>(box.centre[axis]) - box.halfExtents[axis];
    const double high = static_cast<double>(box.centre[axis]) + box.halfExtents[axis];
    const double delta = static_cast<double>(to[axis]) - from[axis];
    // A segment parallel to this axis crosses only if it already lies within the slab.
    if (delta == 0.0) {
      if (from[axis] < low || from[axis] > high) return false;
      continue;
    }
    double t1 = (low - from[axis]) / delta, t2 = (high - from[axis]) / delta;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
  }
  // Equal enter and leave counts as a crossing, so grazing a face or an edge is kept.
  return enter <= leave;
}

TEST(Broadphase, SegmentCandidatesHoldEveryCrossedBoxAndSkipOthers) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(-60.0f, 60.0f);
  const auto proxies = RandomProxies(random, 300, 50.0f, 3.0f);
  Broadphase broadphase;
  std::size_t filteredOut = 0;
  for (int ray = 0; ray < 200; ++ray) {
    const float from[3] = {coordinate(random), coordinate(random), coordinate(random)};
    float to[3] = {coordinate(random), coordinate(random), coordinate(random)};
    // Every tenth ray keeps y constant, which exercises the parallel case.
    if (ray % 10 == 0) to[1] = from[1];  // some rays parallel to an axis plane
    const auto& hits = broadphase.FindAlongSegment(proxies, from, to);
    for (std::size_t k = 1; k < hits.size(); ++k) EXPECT_LT(hits[k - 1], hits[k]);
    const std::set<std::int32_t> candidates(hits.begin(), hits.end());
    for (const BroadphaseProxy& proxy : proxies) {
      if (SegmentCrossesBox(from, to, proxy)) {
        EXPECT_TRUE(candidates.count(proxy.id)) << "ray " << ray;
      }
    }
    // 200 rays over 300 proxies make 60000 chances; more than 50000 must be skipped, which is
    // fewer than 50 candidates per ray on average.
    filteredOut += proxies.size() - hits.size();
  }
  EXPECT_GT(filteredOut, 200u * 250u);  // the filter does filter
}

TEST(Broadphase, SegmentTreeAnswersExactlyLikeTheScan) {
  std::mt19937 random(13);
  std::uniform_real_distribution<float> coordinate(-80.0f, 80.0f);
  auto proxies = RandomProxies(random, 700, 60.0f, 4.0f);
  // A NaN centre and an infinite extent must be handled the same way by the tree and the scan.
  proxies[5].centre[1] = std::numeric_limits<float>::quiet_NaN();
  proxies[9].halfExtents[0] = std::numeric_limits<float>::infinity();
  // scan never builds a tree, so its answer comes from the linear FindAlongSegment.
  Broadphase scan, tree;
  tree.BuildSegmentTree(proxies);
  for (int ray = 0; ray < 300; ++ray) {
    const float from[3] = {coordinate(random), coordinate(random), coordinate(random)};
    float to[3] = {coordinate(random), coordinate(random), coordinate(random)};
    if (ray % 7 == 0) to[2] = from[2];
    const std::vector<std::int32_t> expected = scan.FindAlongSegment(proxies, from, to);
    // Equal vectors, so the tree must also match the scan's order.
    EXPECT_EQ(tree.FindAlongSegmentInTree(from, to), expected) << "ray " << ray;
  }
}

TEST(Broadphase, SegmentAlongAFaceStillFindsTheBox) {
  std::vector<BroadphaseProxy> proxies(1);
  proxies[0] = {4, {0, 0, 0}, {1, 1, 1}, true};
  // The segment lies exactly on the box's top face at y = 1, so only a test that counts touching
  // as crossing finds it; a passive proxy is still returned for a segment.
  const float from[3] = {-5.0f, 1.0f, 0.0f};
  const float to[3] = {5.0f, 1.0f, 0.0f};
  Broadphase broadphase;
  EXPECT_EQ(broadphase.FindAlongSegment(proxies, from, to), std::vector<std::int32_t>{4});
}

}  // namespace
}  // namespace Nimbic
