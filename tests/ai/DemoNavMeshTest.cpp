// The demo game's navigation mesh, as the engine reads it from the game folder: the floor of the
// demo level with its four blocks cut out, and the ramp and platform joined to the floor only at
// the ramp's foot. Agents walking it by FindNextWaypoint go around the blocks and up the ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "ai/NavigationMesh.h"

namespace Nimbic::testing {
namespace {

const std::string kDemoMesh = "../assets/ai/navmesh.txt";

// The demo level's numbers (engine coordinates, x and z), as its sources README gives them.
struct Rect {
  float x0, x1, z0, z1;
  bool Contains(float x, float z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
};
const Rect kBlocks[] = {{-7, -5, -7, -5}, {6, 8, -10, -8}, {-10, -8, 6, 8}, {2, 4, 8, 10}};
const Rect kPlatform = {12, 19.5f, 12, 19.5f};
const Rect kRamp = {15.5f, 19.5f, 4, 12};

Rect Bounds(const NavQuad& q) {
  Rect r{q.c[0].x, q.c[0].x, q.c[0].z, q.c[0].z};
  for (const Vector3& c : q.c) {
    r.x0 = std::min(r.x0, c.x), r.x1 = std::max(r.x1, c.x);
    r.z0 = std::min(r.z0, c.z), r.z1 = std::max(r.z1, c.z);
  }
  return r;
}

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1; }

// On the ramp or the platform: the two meet at z = 12, where the ramp's last quad is centred.
bool Raised(const NavQuad& q) {
  const Vector3 c = QuadCentre(q);
  const Rect raised = {kPlatform.x0, kPlatform.x1, kRamp.z0, kPlatform.z1};
  return raised.Contains(c.x, c.z) && (c.x > kRamp.x0 || c.z > kPlatform.z0);
}

// Whether segment a-b crosses segment c-d (x-z plane, touching counts).
bool Crosses(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  auto side = [](const Vector3& p, const Vector3& q, const Vector3& r) {
    return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
  };
  const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

// An agent of the given width walking from start to goal the way a game would: ask for the next
// waypoint, step toward it (through it when it is nearer than a step), ask again. Returns the
// positions it stood at, the goal last when it arrived.
std::vector<Vector3> Walk(NavigationMesh& mesh, Vector3 start, const Vector3& goal, float width) {
  constexpr float kStep = 0.3f;
  std::vector<Vector3> trail = {start};
  Vector3 at = start;
  for (int i = 0; i < 1000; ++i) {
    if (Vec3Length(goal - at) <= kStep) {
      trail.push_back(goal);
      break;
    }
    Vector3 aim = mesh.FindNextWaypoint(at, goal, width);
    Vector3 toward{aim.x - at.x, 0, aim.z - at.z};
    // Standing on the portal itself: the waypoint is here, so walk on toward the goal.
    if (Vec3Length(toward) < 1e-4f) toward = {goal.x - at.x, 0, goal.z - at.z};
    at = at + Vec3Normalized(toward) * kStep;
    trail.push_back(at);
  }
  return trail;
}

class DemoNavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    ASSERT_TRUE(ReadNavMeshFile(kDemoMesh, text)) << "run in game/bin so " << kDemoMesh << " resolves";
    const NavMeshFileContents contents = ParseNavMesh(text);
    // Every quad is as the engine wants it: none reversed, none dropped.
    EXPECT_FALSE(contents.stoppedAtText);
    EXPECT_EQ(contents.nonFiniteQuads, 0u);
    EXPECT_EQ(contents.reversedQuads, 0u);
    EXPECT_EQ(contents.droppedQuads, 0u);
    mesh.Load(kDemoMesh);
    ASSERT_EQ(mesh.NodeCount(), contents.quads.size());
    ASSERT_GT(mesh.NodeCount(), 0u);
  }

  NavigationMesh mesh;
};

TEST_F(DemoNavMeshTest, QuadsStayOnTheFloorClearOfTheBlocksAndLongEnoughToBeCut) {
  for (const NavQuad& quad : mesh.GetQuads()) {
    const Rect r = Bounds(quad);
    EXPECT_GE(r.x0, -19.0f);
    EXPECT_LE(r.x1, 19.0f);
    EXPECT_GE(r.z0, -19.0f);
    EXPECT_LE(r.z1, 19.0f);
    for (const Rect& block : kBlocks) {
      // Half a unit of clearance around every block.
      EXPECT_FALSE(Overlap(r, {block.x0 - 0.5f, block.x1 + 0.5f, block.z0 - 0.5f, block.z1 + 0.5f}))
          << "quad " << r.x0 << ".." << r.x1 << " x " << r.z0 << ".." << r.z1;
    }
    // Adding an obstacle at run time removes every quad with an edge shorter than 0.5.
    for (int i = 0; i < 4; ++i) EXPECT_GE(Vec3Length(quad.c[(i + 1) % 4] - quad.c[i]), 0.5f);
  }
}

TEST_F(DemoNavMeshTest, EveryQuadIsReachableAndTheRampsFootIsTheOnlyWayUp) {
  const NavGraph& graph = mesh.GetGraph();
  std::vector<bool> reached(mesh.NodeCount(), false);
  std::vector<int> open = {0};
  reached[0] = true;
  while (!open.empty()) {
    const int node = open.back();
    open.pop_back();
    for (const NavLink& link : graph.Links(node)) {
      if (!reached[link.node]) reached[link.node] = true, open.push_back(link.node);
    }
  }
  EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0);

  int waysUp = 0;
  for (int node = 0; node < static_cast<int>(mesh.NodeCount()); ++node) {
    for (const NavLink& link : graph.Links(node)) {
      const NavQuad& a = mesh.GetQuads()[node];
      const NavQuad& b = mesh.GetQuads()[link.node];
      if (Raised(a) == Raised(b) || Raised(a)) continue;
      ++waysUp;
      SharedEdgeResult edge;
      ASSERT_TRUE(SharedEdge(a, b, edge));
      // On the ramp's foot, z = 4, between its walkable sides.
      for (const Vector3& end : {edge.a0, edge.a1}) {
        EXPECT_FLOAT_EQ(end.z, 4.0f);
        EXPECT_GE(end.x, 16.0f);
        EXPECT_LE(end.x, 19.0f);
      }
    }
  }
  EXPECT_GE(waysUp, 1);
}

TEST_F(DemoNavMeshTest, AgentsWalkAroundTheBlocksAndUpTheRamp) {
  struct Case {
    const char* name;
    Vector3 from, to;
  };
  const Case cases[] = {
      // The diagonal from the south-west corner runs through the block centred at (-6, -6).
      {"corner past a block", {-17, 0, -17}, {-1, 0, -1}},
      {"between two blocks", {-9, 0, 3}, {3, 0, 13}},
      {"floor to platform", {0, 0, 0}, {15.75f, 0, 15.75f}},
      {"platform to far corner", {15.75f, 0, 15.75f}, {-17, 0, -17}},
  };
  // No one walks through a block's side, nor up a side of the raised part that is not the
  // ramp's foot.
  std::vector<std::array<Vector3, 2>> walls = {{Vector3(12, 0, 12), Vector3(12, 0, 19.5f)},
                                               {Vector3(12, 0, 12), Vector3(15.5f, 0, 12)},
                                               {Vector3(15.5f, 0, 4), Vector3(15.5f, 0, 12)}};
  for (const Rect& b : kBlocks) {
    const Vector3 corners[] = {{b.x0, 0, b.z0}, {b.x1, 0, b.z0}, {b.x1, 0, b.z1}, {b.x0, 0, b.z1}};
    for (int i = 0; i < 4; ++i) walls.push_back({corners[i], corners[(i + 1) % 4]});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector3> trail = Walk(mesh, c.from, c.to, 0.4f);
    ASSERT_GE(trail.size(), 2u);
    EXPECT_LT(Vec3Length(trail.back() - c.to), 1e-4f) << "did not arrive in " << trail.size() << " steps";
    for (std::size_t i = 0; i < trail.size(); ++i) {
      const Vector3& p = trail[i];
      for (const Rect& block : kBlocks) EXPECT_FALSE(block.Contains(p.x, p.z)) << p.x << ", " << p.z;
      if (i == 0) continue;
      for (const auto& wall : walls) {
        EXPECT_FALSE(Crosses(trail[i - 1], p, wall[0], wall[1])) << p.x << ", " << p.z;
      }
    }
  }
}

}  // namespace
}  // namespace Nimbic::testing
