/*
 * Builds the reference graph that path tests compare against: the constructor tests every pair of
 * quads for a shared edge and writes the link cost into a dense n by n table, both ways.
 * LocateNode scans the quads in index order, and FindPath runs A* over that table with the quad
 * centres as positions. A zero cost entry means no link. The open list is stable-sorted by f after
 * each expansion, so equal f values keep the order in which the nodes were added.
 */
#include "LiteralNavigationMesh.h"

#include <algorithm>

#include "ai/NavGeometry.h"

namespace Nimbic {

LiteralNavigationMesh::LiteralNavigationMesh(const std::vector<NavQuad>& quads)
    : mQuads(quads), mCost(quads.size() * quads.size(), 0), mCount(quads.size()) {
  for (const NavQuad& q : quads) mCentres.push_back(QuadCentre(q));
  for (std::size_t i = 0; i < mCount; ++i) {
    // Starting j at i + 1 tests each unordered pair once; both symmetric entries are written
    // together.
    for (std::size_t j = i + 1; j < mCount; ++j) {
      SharedEdgeResult edge;
      if (!SharedEdge(quads[i], quads[j], edge)) continue;
      mCost[i * mCount + j] = mCost[j * mCount + i] = LinkCost(mCentres[i], mCentres[j]);
    }
  }
}

int LiteralNavigationMesh::LocateNode(const Vector3& p) const {
  // The first containing quad wins, so a point on an edge shared by quads 0 and 1 gives 0; -1 when
  // no quad holds it.
  for (std::size_t i = 0; i < mCount; ++i) {
    if (QuadContains(mQuads[i], p)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> LiteralNavigationMesh::FindPath(int start, int goal, const Vector3& startPoint,
                                                 const Vector3& goalPoint) const {
  struct Record {
    int node;
    int parent;  // index into the closed list, -1 for the start
    float f, g, h;
  };
  std::vector<Record> open, closed;
  // The heuristic is 1.01 times the straight distance to the goal point, for the start and for
  // every neighbour's centre.
  const float h0 = 1.01f * Vec3Length(startPoint - goalPoint);
  open.push_back({start, -1, h0, 0.0f, h0});
  bool found = false;
  while (!open.empty()) {
    // The front of the open list has the lowest f, because of the sort at the end of the previous
    // pass.
    closed.push_back(open.front());
    open.erase(open.begin());
    const Record r = closed.back();
    const int rIndex = static_cast<int>(closed.size()) - 1;
    // The goal ends the search only when it is taken off the open list, not when it is first
    // pushed.
    if (r.node == goal) {
      found = true;
      break;
    }
    for (std::size_t j = 0; j < mCount; ++j) {
      const int cost = Cost(r.node, static_cast<int>(j));
      if (cost == 0) continue;
      // Closed nodes are never reopened, even if a cheaper route to them turns up later.
      if (std::any_of(closed.begin(), closed.end(), [&](const Record& c) { return c.node == int(j); })) continue;
      const float g = r.g + static_cast<float>(static_cast<std::uint32_t>(cost));
      const float h = 1.01f * Vec3Length(mCentres[j] - goalPoint);
      auto it = std::find_if(open.begin(), open.end(), [&](const Record& o) { return o.node == int(j); });
      if (it != open.end()) {
        // Only a strictly smaller g replaces the parent, so on a tie the earlier parent stays.
        if (g < it->g) {
          it->g = g;
          it->f = g + it->h;
          it->parent = rIndex;
        }
      } else {
        open.push_back({static_cast<int>(j), rIndex, g + h, g, h});
      }
    }
    std::stable_sort(open.begin(), open.end(), [](const Record& a, const Record& b) { return a.f < b.f; });
  }
  std::vector<int> path;
  if (!found) return path;
  // This walks parents back from the goal's record and stops before the start record, so the path
  // leaves out the start. For 0 to 1 to 2, closed holds 0, 1 and 2, which gives 2, 1, reversed to
  // 1, 2. When start equals goal the path is empty.
  for (int k = static_cast<int>(closed.size()) - 1; closed[k].parent != -1; k = closed[k].parent) {
    path.push_back(closed[k].node);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace Nimbic
