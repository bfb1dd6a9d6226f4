#pragma once
// The graph of a quad list: one node per quad (same index), links between quads that share an
// edge with the cost ceil(distance between centres), and a uniform grid over the quads' padded
// bounds. The grid finds the candidate pairs for the shared-edge test and the candidates of
// LocateNode, so building and locating stay near linear in the number of quads; the shared-edge
// filter keeps the costly test to the pairs that can pass it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ai/NavQuad.h"

namespace Nimbic {

class SharedEdgeFilter;

struct NavLink {
  int node;
  int cost;
};

class NavGraph {
 public:
  void Build(const std::vector<NavQuad>& quads);

  std::size_t NodeCount() const { return mCentres.size(); }
  const Vector3& Centre(int node) const { return mCentres[node]; }
  // The node's links in increasing node order.
  std::span<const NavLink> Links(int node) const {
    return {mLinks.data() + mLinkStart[node], mLinks.data() + mLinkStart[node + 1]};
  }
  // The first node, in node order, whose quad contains p in the x-z plane; -1 when none.
  int LocateNode(const std::vector<NavQuad>& quads, const Vector3& p) const;

  std::size_t MemoryBytes() const;

 private:
  struct Bounds {
    double minX, minZ, maxX, maxZ;
  };
  bool CellOf(const Vector3& p, int& cx, int& cz) const;
  void CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const;
  void BuildGrid(const std::vector<Bounds>& bounds);
  void BuildLinks(const SharedEdgeFilter& filter);

  std::vector<Vector3> mCentres;
  std::vector<std::uint32_t> mLinkStart;  // node count + 1 offsets into mLinks
  std::vector<NavLink> mLinks;

  double mGridMinX = 0.0, mGridMinZ = 0.0, mCellSize = 1.0;
  int mCellsX = 0, mCellsZ = 0;
  std::vector<std::uint32_t> mCellStart;  // cell count + 1 offsets into mCellNodes
  std::vector<int> mCellNodes;            // per cell, in increasing node order
};

}  // namespace Nimbic
