#pragma once
// Sweep-and-prune in front of the exact pair and ray tests. It only ever answers "maybe": every
// pair whose boxes pass the handlers' exact overlap test is among its candidates, because each box
// is padded by more than the rounding of that test.
#include <cstdint>
#include <utility>
#include <vector>

namespace Nimbic {

// One body as the broadphase sees it: the same centre and half extents the exact tests read.
struct BroadphaseProxy {
  std::int32_t id = 0;
  float centre[3] = {0.0f, 0.0f, 0.0f};
  float halfExtents[3] = {0.0f, 0.0f, 0.0f};
  // Two passive bodies (static geometry) never need a test against each other.
  bool passive = false;
};

using BroadphasePair = std::pair<std::int32_t, std::int32_t>;

class Broadphase {
 public:
  // Candidate pairs as (lower id, higher id), in ascending order. Proxy ids must be distinct.
  const std::vector<BroadphasePair>& FindPairs(const std::vector<BroadphaseProxy>& proxies);

  // Ids, ascending, of the proxies the segment from..to may cross.
  const std::vector<std::int32_t>& FindAlongSegment(const std::vector<BroadphaseProxy>& proxies,
                                                     const float from[3], const float to[3]);

 private:
  struct Interval {
    float min[3];
    float max[3];
    std::int32_t id;
    bool passive;
  };

  static bool ToInterval(const BroadphaseProxy& proxy, Interval& out);
  static int ChooseSweepAxis(const std::vector<Interval>& intervals);
  void Sweep(int axis);
  void PairWithEveryone(const std::vector<BroadphaseProxy>& proxies);

  std::vector<Interval> mIntervals;
  // Proxies whose box is not finite: paired with everything and left to the exact test.
  std::vector<std::size_t> mUnbounded;
  std::vector<BroadphasePair> mPairs;
  std::vector<std::int32_t> mHits;
};

}  // namespace Nimbic
