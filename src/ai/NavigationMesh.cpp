/*
 * Keeps the walkable quads and answers location, path and steering queries over them. Every change
 * of quads goes through SetQuads, which rebuilds the adjacency graph and bumps the generation, so
 * both Load and AddObstacle invalidate any node index held from before. A query first locates its
 * points to nodes, then searches a node list between them, and PortalStep turns the first link of
 * that list into a point to walk towards.
 */
#include "ai/NavigationMesh.h"

#include <cmath>
#include <limits>

#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "engine/Log.h"

namespace Nimbic {

namespace {

// The segments a0-a1 and b0-b1 cross (parameters within [0, 1], x-z plane); the crossing at
// height y.
bool SegmentCrossing(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, float y,
                     Vector3& out) {
  // Solves a0 + t(a1 - a0) = b0 + u(b1 - b0) in x-z, with a zero denominator for parallel
  // segments; for a (0,0)-(2,0) and b (1,-1)-(1,1) the denominator is 4 and t = u = 0.5, giving
  // (1, y, 0).
  const float dx = a1.x - a0.x, dz = a1.z - a0.z;
  const float ex = b1.x - b0.x, ez = b1.z - b0.z;
  const float denominator = dx * ez - dz * ex;
  if (denominator == 0.0f) return false;
  const float wx = b0.x - a0.x, wz = b0.z - a0.z;
  const float t = (wx * ez - wz * ex) / denominator;
  const float u = (wx * dz - wz * dx) / denominator;
  if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f)) return false;
  out = {a0.x + t * dx, y, a0.z + t * dz};
  return true;
}

// Signed shoelace area, so a unit square gives 1 or -1 depending on its winding.
double FootprintArea(const Footprint& f) {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) sum += double(f[i].x) * f[(i + 1) % 4].z - double(f[(i + 1) % 4].x) * f[i].z;
  return sum * 0.5;
}

}  // namespace

void NavigationMesh::Load(const std::string& path) {
  std::string text;
  if (!ReadNavMeshFile(path, text)) {
    Log(LogOnce, "Navigation mesh: cannot open '%s'; the mesh is empty.\n", path.c_str());
    SetQuads({});
    return;
  }
  SetQuads(ParseNavMesh(text).quads);
}

void NavigationMesh::SetQuads(std::vector<NavQuad> quads) {
  mQuads = std::move(quads);
  mGraph.Build(mQuads);
  ++mGeneration;
}

Vector3 NavigationMesh::NearestEdgePoint(const Vector3& p) const {
  Vector3 best = p;
  float bestDistance = std::numeric_limits<float>::max();
  for (const NavQuad& quad : mQuads) {
    for (int i = 0; i < 4; ++i) {
      const Vector3& ci = quad.c[i];
      const Vector3& cj = quad.c[(i + 1) % 4];
      const float ex = cj.x - ci.x, ez = cj.z - ci.z;
      // t is 0 at ci and 1 at cj; the projection is put at MeshHeight, so any height gap to p adds
      // to its distance.
      const float t = ((p.x - ci.x) * ex + (p.z - ci.z) * ez) / (ex * ex + ez * ez);
      const Vector3 projection{ci.x + t * ex, MeshHeight, ci.z + t * ez};
      // Projections at or past an edge's ends are skipped; when every edge is skipped, p comes
      // back unchanged.
      if (!StrictlyInsideSegment(ci, cj, projection)) continue;
      const float distance = Vec3Length(projection - p);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = projection;
      }
    }
  }
  return best;
}

void NavigationMesh::FindPath(int start, int goal, const Vector3& startPoint, const Vector3& goalPoint,
                              std::vector<int>& path) {
  mSearch.FindPath(mGraph, start, goal, startPoint, goalPoint, path);
}

std::vector<int> NavigationMesh::FindPath(int start, int goal, const Vector3& startPoint, const Vector3& goalPoint) {
  std::vector<int> path;
  FindPath(start, goal, startPoint, goalPoint, path);
  return path;
}

std::vector<int> NavigationMesh::PathBetweenPoints(Vector3 from, Vector3 to, bool& reachable) {
  reachable = true;
  int fromNode = LocateNode(from);
  int toNode = LocateNode(to);
  // An off-mesh point is moved onto the nearest edge and located again; reachable stays false even
  // if a path is then found.
  if (fromNode == -1) {
    reachable = false;
    from = NearestEdgePoint(from);
    fromNode = LocateNode(from);
  }
  if (toNode == -1) {
    reachable = false;
    to = NearestEdgePoint(to);
    toNode = LocateNode(to);
  }
  if (fromNode == -1 || toNode == -1) return {};
  return FindPath(fromNode, toNode, from, to);
}

Vector3 NavigationMesh::FindNextWaypoint(const Vector3& from, Vector3 to, float width) {
  const int fromNode = LocateNode(from);
  int toNode = LocateNode(to);
  // Without a node under from there is no portal to steer through, so the answer is to itself.
  if (fromNode == -1) return mLastResult = to;
  if (toNode == -1) {
    to = NearestEdgePoint(to);
    toNode = LocateNode(to);
  }
  mFound = true;
  FindPath(fromNode, toNode, from, to, mScratchPath);
  // Empty when both points lie in one node or no route exists.
  if (mScratchPath.empty()) return mLastResult = to;
  Vector3 result;
  if (!PortalStep(fromNode, mScratchPath.front(), from, to, width, result)) return mLastResult = to;
  return result;
}

bool NavigationMesh::PortalStep(int fromNode, int nextNode, const Vector3& from, const Vector3& to, float width,
                                Vector3& result) {
  SharedEdgeResult edge;
  if (!IsNode(fromNode) || !IsNode(nextNode) || !SharedEdge(mQuads[fromNode], mQuads[nextNode], edge)) return false;
  // A width of zero or less (or none at all) keeps nothing from the portal's ends.
  if (!(width > 0.0f)) width = 0.0f;
  Vector3 p0 = edge.a0, p1 = edge.a1;
  // The shorter of the two reported edge spans is used as the portal.
  if (Vec3Length(edge.b1 - edge.b0) < Vec3Length(edge.a1 - edge.a0)) {
    p0 = edge.b0;
    p1 = edge.b1;
  }
  // The portal is too narrow to trim width from both ends, so its midpoint is used.
  if (Vec3Length(p1 - p0) < 2.0f * width) {
    result = (p0 + p1) * 0.5f;
    return true;
  }
  // For p0 = (0,0), p1 = (10,0) and width 2, q0 = (2,0) and q1 = (8,0).
  const Vector3 q0 = p0 + Vec3Normalized(p1 - p0) * width;
  const Vector3 q1 = p1 + Vec3Normalized(q0 - p1) * width;
  // The crossing with the straight walk from-to is taken if there is one, else the trimmed end
  // nearer from.
  if (!SegmentCrossing(from, to, q0, q1, from.y, result)) {
    result = Vec3Length(q0 - from) < Vec3Length(q1 - from) ? q0 : q1;
  }
  mLastResult = result;
  return true;
}

std::vector<NavQuad> NavigationMesh::AddObstacle(const Footprint& footprint) {
  const double area = FootprintArea(footprint);
  // fabs accepts either winding; a zero, NaN or infinite area leaves the mesh unchanged.
  if (!(std::fabs(area) > 0.0) || !std::isfinite(area)) {
    Log(LogOnce, "Navigation mesh: an obstacle footprint without area cuts nothing.\n");
    return {};
  }
  std::vector<NavQuad> kept;
  std::vector<NavQuad> removed;
  kept.reserve(mQuads.size());
  // One budget covers every quad this obstacle touches; SplitAroundObstacle counts it down.
  int splitBudget = kMaxSplitsPerObstacle;
  for (const NavQuad& quad : mQuads) SplitAroundObstacle(quad, footprint, kept, removed, splitBudget);
  if (splitBudget <= 0) {
    Log(LogOnce, "Navigation mesh: an obstacle needed more than %d splits; the rest of its overlap was removed whole.\n",
        kMaxSplitsPerObstacle);
  }
  // The kept pieces become the mesh, so every node index is renumbered.
  SetQuads(std::move(kept));
  return removed;
}

std::size_t NavigationMesh::MemoryBytes() const {
  return mQuads.capacity() * sizeof(NavQuad) + mGraph.MemoryBytes() + mSearch.MemoryBytes();
}

}  // namespace Nimbic
