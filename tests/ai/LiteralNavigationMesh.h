#pragma once
// The graph and path search written the plain way, kept beside the tests as the reference the
// engine's mesh must agree with: a dense cost table from an all-pairs edge test, a linear
// LocateNode and an A* open list that is stable-sorted after every expansion.
#include <cstdint>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

class LiteralNavigationMesh {
 public:
  explicit LiteralNavigationMesh(const std::vector<NavQuad>& quads);

  int Cost(int i, int j) const { return mCost[std::size_t(i) * mCount + j]; }
  int LocateNode(const Vector3& p) const;
  std::vector<int> FindPath(int start, int goal, const Vector3& startPoint, const Vector3& goalPoint) const;

 private:
  std::vector<NavQuad> mQuads;
  std::vector<Vector3> mCentres;
  std::vector<std::int32_t> mCost;
  std::size_t mCount;
};

}  // namespace Nimbic
