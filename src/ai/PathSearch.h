#pragma once
// A* over a NavGraph with the heuristic 1.01 x the straight distance to the goal point.
//
// The search behaves exactly like an open list that is stable-sorted by f after every
// expansion, but keeps per-node state arrays and a binary heap. The heap orders records by
// (f, rank), where the rank reproduces the list position among equal f: records whose g went
// down in one expansion keep their previous relative order and go behind every older record,
// and records first reached in that expansion follow them in node order.
#include <cstdint>
#include <vector>

#include "ai/NavGraph.h"

namespace Nimbic {

class PathSearch {
 public:
  // The nodes from the first after start up to goal; empty when start is goal or no route
  // exists. Invalid node indices give an empty path.
  void FindPath(const NavGraph& graph, int start, int goal, const Vector3& startPoint, const Vector3& goalPoint,
                std::vector<int>& path);

  std::size_t MemoryBytes() const;

 private:
  struct HeapEntry {
    float f;
    std::uint32_t rank;
    int node;
  };
  struct Improved {
    float oldF;
    std::uint32_t oldRank;
    int node;
  };
  void Open(int node, int parent, float g, float h);
  void Push(int node);
  void Prepare(std::size_t nodes);

  std::vector<float> mG, mH, mF;
  std::vector<int> mParent;
  std::vector<std::uint32_t> mRank;
  std::vector<std::uint32_t> mStamp;  // equal to mSearch while a node is open or closed
  std::vector<std::uint8_t> mClosed;
  std::vector<HeapEntry> mHeap;
  std::vector<Improved> mImproved;
  std::vector<int> mReached;
  std::uint32_t mSearch = 0;
  std::uint32_t mNextRank = 0;
};

}  // namespace Nimbic
