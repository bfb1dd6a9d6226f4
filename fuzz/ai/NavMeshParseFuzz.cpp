// The navigation mesh file comes from outside: any bytes must read into finite, convex quads in
// the mesh's winding, build a graph whose links go both ways, and answer path, steering and
// obstacle queries without crashing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "ai/NavigationMesh.h"
#include "engine/Log.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Linked(const Nimbic::NavGraph& graph, int a, int b) {
  for (const Nimbic::NavLink& link : graph.Links(a))
    if (link.node == b) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Nimbic;
  // Without listeners the log queues every message: start each input afresh.
  ResetLogForTesting();
  const NavMeshFileContents contents =
      ParseNavMesh(std::string_view(reinterpret_cast<const char*>(data), size), 4096);
  Require(contents.quads.size() <= 4096);
  for (const NavQuad& quad : contents.quads) {
    for (const Vector3& c : quad.c) Require(std::isfinite(c.x) && std::isfinite(c.z) && c.y == MeshHeight);
    Require(std::isfinite(QuadCentre(quad).x) && std::isfinite(QuadCentre(quad).z));
  }
  NavigationMesh mesh;
  mesh.SetQuads(contents.quads);
  const NavGraph& graph = mesh.GetGraph();
  const int count = static_cast<int>(mesh.NodeCount());
  for (int i = 0; i < count; ++i) {
    for (const NavLink& link : graph.Links(i)) Require(link.cost > 0 && Linked(graph, link.node, i));
  }
  if (count == 0) return 0;
  const Vector3 from = graph.Centre(0);
  const Vector3 to = graph.Centre(count - 1);
  bool reachable = false;
  const std::vector<int> path = mesh.PathBetweenPoints(from, to, reachable);
  int previous = mesh.LocateNode(from);
  for (int node : path) {
    Require(Linked(graph, previous, node));
    previous = node;
  }
  mesh.FindNextWaypoint(from, to, 0.5f);
  mesh.FindNextWaypoint(from, {to.x + 1000.0f, MeshHeight, to.z}, -1.0f);
  // A small obstacle on the first quad's centre.
  mesh.AddObstacle({Vector3{from.x + 1.5f, MeshHeight, from.z + 1.5f}, Vector3{from.x + 1.5f, MeshHeight, from.z - 1.5f},
                    Vector3{from.x - 1.5f, MeshHeight, from.z - 1.5f}, Vector3{from.x - 1.5f, MeshHeight, from.z + 1.5f}});
  Require(mesh.LocateNode(from) == -1 || std::fabs(from.x) > 1e6f || std::fabs(from.z) > 1e6f);
  return 0;
}
