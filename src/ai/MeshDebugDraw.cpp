/*
 * Sends the mesh and single spheres to the graphics manager's named debug-drawing functions, each
 * with lifetime code kThisFrame. DrawNavigationMesh first checks that DebugDrawLine is registered.
 * It then draws each quad's four edges. For each graph node it draws the node index as world text
 * at the centre and a line from that centre to each linked node's centre.
 */
#include "ai/MeshDebugDraw.h"

#include <cstdio>

#include "ai/DebugDrawCalls.h"
#include "ai/NavigationMesh.h"
#include "engine/Manager.h"

namespace Nimbic {

namespace {
constexpr int kThisFrame = 0;
constexpr unsigned kEdgeColour = 0xFF30C030u;
constexpr unsigned kLinkColour = 0xFF3060FFu;
constexpr unsigned kTextColour = 0xFFFFFFFFu;
}  // namespace

void DrawDebugSphere(Manager& graphics, const Vector3& centre, float radius, unsigned colour) {
  CallNamed<DebugDrawSphereCall>(graphics, "DebugDrawSphere", kThisFrame, colour, centre.x, centre.y, centre.z,
                                 radius);
}

void DrawNavigationMesh(Manager& graphics, const NavigationMesh& mesh) {
  // Without the drawing functions there is nothing to walk the mesh for.
  if (!FindNamedFunction<void, int, unsigned, const Vector3&, const Vector3&>(graphics, "DebugDrawLine")) return;
  for (const NavQuad& quad : mesh.GetQuads()) {
    for (int i = 0; i < 4; ++i) {
      // The (i + 1) % 4 closes the outline, so the last edge runs from corner 3 back to corner 0.
      CallNamed<DebugDrawLineCall>(graphics, "DebugDrawLine", kThisFrame, kEdgeColour, quad.c[i], quad.c[(i + 1) % 4]);
    }
  }
  const NavGraph& graph = mesh.GetGraph();
  char label[16];
  for (int node = 0; node < static_cast<int>(graph.NodeCount()); ++node) {
    // Sixteen chars hold any int in decimal plus the terminator.
    std::snprintf(label, sizeof label, "%d", node);
    CallNamed<DebugDrawWorldTextCall>(graphics, "DebugDrawWorldText", kThisFrame, kTextColour, graph.Centre(node),
                                      static_cast<const char*>(label));
    // Links are stored at both of their nodes, so each link line is drawn twice, once from each
    // end.
    for (const NavLink& link : graph.Links(node)) {
      CallNamed<DebugDrawLineCall>(graphics, "DebugDrawLine", kThisFrame, kLinkColour, graph.Centre(node),
                                   graph.Centre(link.node));
    }
  }
}

}  // namespace Nimbic
