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

  // The same answer from a bounding-volume tree over the proxies given to the last
  // BuildSegmentTree: for many segments against bodies that stand still.
  void BuildSegmentTree(const std::vector<BroadphaseProxy>& proxies);
  const std::vector<std::int32_t>& FindAlongSegmentInTree(const float from[3], const float to[3]);

 private:
  struct Interval {
    float min[3];
    float max[3];
    std::int32_t id;
    bool passive;
  };

  // One segment, prepared once for many slab tests.
  struct Segment {
    double start[3];
    double delta[3];
    double inverseDelta[3];
    double pad;
    bool finite;
  };
  struct TreeNode {
    float min[3];
    float max[3];
    int children[2];  // -1 for a leaf
    std::uint32_t first;  // leaf: range in mTreeIntervals
    std::uint32_t count;
  };

  static bool ToInterval(const BroadphaseProxy& proxy, Interval& out);
  static Segment PrepareSegment(const float from[3], const float to[3]);
  // Slab test in double against the padded box, widened once more by the segment's own scale.
  static bool Crosses(const Segment& segment, const float min[3], const float max[3]);
  int BuildTreeNode(std::uint32_t first, std::uint32_t count);
  static int ChooseSweepAxis(const std::vector<Interval>& intervals);
  void Sweep(int axis);
  void PairWithEveryone(const std::vector<BroadphaseProxy>& proxies);

  std::vector<Interval> mIntervals;
  // Proxies whose box is not finite: paired with everything and left to the exact test.
  std::vector<std::size_t> mUnbounded;
  std::vector<BroadphasePair> mPairs;
  std::vector<std::int32_t> mHits;
  std::vector<Interval> mTreeIntervals;
  std::vector<std::int32_t> mTreeUnbounded;
  std::vector<TreeNode> mTreeNodes;
  std::vector<int> mTreeStack;
};

}  // namespace Nimbic
