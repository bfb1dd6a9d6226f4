#pragma once
// The walkable area: convex quads at MeshHeight, the graph of the quads that share edges, the
// path search over it and the steering answer "where to walk next". Obstacles cut quads out at
// run time; each cut rebuilds the graph and renumbers the nodes, which the generation counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/NavGraph.h"
#include "ai/NavQuad.h"
#include "ai/ObstacleSplit.h"
#include "ai/PathSearch.h"

namespace Nimbic {

class NavigationMesh {
 public:
  // Replaces the quads with those of the file; a missing file gives an empty mesh.
  void Load(const std::string& path);
  // Replaces the quads and rebuilds the graph.
  void SetQuads(std::vector<NavQuad> quads);

  const std::vector<NavQuad>& GetQuads() const { return mQuads; }
  const NavGraph& GetGraph() const { return mGraph; }
  std::size_t NodeCount() const { return mQuads.size(); }
  bool IsNode(int node) const { return node >= 0 && static_cast<std::size_t>(node) < mQuads.size(); }
  // Counts graph rebuilds: node indices of an older generation mean nothing now.
  std::uint32_t GetGeneration() const { return mGeneration; }

  int LocateNode(const Vector3& p) const { return mGraph.LocateNode(mQuads, p); }
  // The nearest point on a quad edge, for points off the mesh; p itself when no edge accepts
  // its projection.
  Vector3 NearestEdgePoint(const Vector3& p) const;

  std::vector<int> FindPath(int start, int goal, const Vector3& startPoint, const Vector3& goalPoint);
  void FindPath(int start, int goal, const Vector3& startPoint, const Vector3& goalPoint, std::vector<int>& path);
  // reachable is cleared when either point lies off the mesh and was moved onto its edge.
  std::vector<int> PathBetweenPoints(Vector3 from, Vector3 to, bool& reachable);

  Vector3 FindNextWaypoint(const Vector3& from, Vector3 to, float width);
  // The steering step through the portal between two linked nodes, for the walk from-to;
  // false when the two quads share no edge.
  bool PortalStep(int fromNode, int nextNode, const Vector3& from, const Vector3& to, float width, Vector3& result);

  // Cuts the footprint out of the mesh and returns the quads it removed. A footprint without
  // area cuts nothing.
  std::vector<NavQuad> AddObstacle(const Footprint& footprint);

  bool GetFoundFlag() const { return mFound; }
  const Vector3& GetLastResult() const { return mLastResult; }

  std::size_t MemoryBytes() const;

 private:
  std::vector<NavQuad> mQuads;
  NavGraph mGraph;
  PathSearch mSearch;
  std::vector<int> mScratchPath;
  bool mFound = false;
  Vector3 mLastResult{0.0f, MeshHeight, 0.0f};
  std::uint32_t mGeneration = 0;
};

}  // namespace Nimbic
