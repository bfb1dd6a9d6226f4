// The engine's graph and search against the plain reference on random meshes: the same links
// and costs, the same located nodes and exactly the same paths, ties included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LiteralNavigationMesh.h"
#include "MeshBuilders.h"
#include "ai/NavGeometry.h"
#include "ai/NavigationMesh.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

class PathSearchDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLogForTesting(); }
  void TearDown() override { ResetLogForTesting(); }

  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(mRandom); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }

  // A grid of cells of one size with random holes, somewhere in the plane.
  std::vector<NavQuad> HoledGrid(float offset) {
    const int width = 2 + Below(12), depth = 1 + Below(10);
    const float cell = Uniform(0.6f, 3.0f);
    const float x0 = Uniform(-offset, offset), z0 = Uniform(-offset, offset);
    const float holes = Uniform(0.0f, 0.35f);
    std::vector<NavQuad> quads;
    for (int z = 0; z < depth; ++z)
      for (int x = 0; x < width; ++x)
        if (Uniform(0, 1) >= holes) quads.push_back(Rect(x0 + x * cell, z0 + z * cell, x0 + (x + 1) * cell, z0 + (z + 1) * cell));
    return quads;
  }

  // A grid whose shared corners are moved at random: convex quads of many shapes and costs.
  std::vector<NavQuad> JitteredGrid() {
    const int width = 2 + Below(9), depth = 2 + Below(9);
    std::vector<Vector3> corners;
    for (int z = 0; z <= depth; ++z)
      for (int x = 0; x <= width; ++x) corners.push_back(At(x * 2.0f + Uniform(-0.4f, 0.4f), z * 2.0f + Uniform(-0.4f, 0.4f)));
    auto corner = [&](int x, int z) { return corners[z * (width + 1) + x]; };
    std::vector<NavQuad> quads;
    for (int z = 0; z < depth; ++z)
      for (int x = 0; x < width; ++x)
        if (Below(6) != 0) quads.push_back(NavQuad{{corner(x + 1, z + 1), corner(x + 1, z), corner(x, z), corner(x, z + 1)}});
    return quads;
  }

  // Rectangles strewn over a small area: overlaps, partly shared edges and near misses.
  std::vector<NavQuad> Strewn() {
    std::vector<NavQuad> quads;
    const int count = 5 + Below(60);
    for (int k = 0; k < count; ++k) {
      const float x = std::round(Uniform(0, 12)) * 0.5f, z = std::round(Uniform(0, 12)) * 0.5f;
      quads.push_back(Rect(x, z, x + 0.5f * (1 + Below(4)), z + 0.5f * (1 + Below(4))));
    }
    return quads;
  }

  // A holed grid with obstacles cut out: split quads meet whole ones along part of an edge.
  std::vector<NavQuad> CutGrid() {
    NavigationMesh mesh;
    mesh.SetQuads(HoledGrid(5.0f));
    const int cuts = 1 + Below(3);
    for (int k = 0; k < cuts && mesh.NodeCount() > 0; ++k) {
      const Vector3 centre = mesh.GetGraph().Centre(Below(static_cast<int>(mesh.NodeCount())));
      const float hx = Uniform(0.3f, 2.5f), hz = Uniform(0.3f, 2.5f);
      mesh.AddObstacle({At(centre.x + hx, centre.z + hz), At(centre.x + hx, centre.z - hz),
                        At(centre.x - hx, centre.z - hz), At(centre.x - hx, centre.z + hz)});
    }
    return mesh.GetQuads();
  }

  Vector3 PointIn(const NavQuad& quad) {
    // A random mix of the corners: inside, on an edge or on a corner.
    float w[4], sum = 0.0f;
    for (float& v : w) sum += v = Below(3) == 0 ? 0.0f : Uniform(0, 1);
    if (sum == 0.0f) return quad.c[Below(4)];
    Vector3 p{0.0f, MeshHeight, 0.0f};
    for (int i = 0; i < 4; ++i) p = p + Vector3{quad.c[i].x, 0.0f, quad.c[i].z} * (w[i] / sum);
    return p;
  }

  void Compare(const std::vector<NavQuad>& quads, const char* kind) {
    if (quads.empty()) return;
    NavigationMesh mesh;
    mesh.SetQuads(quads);
    const LiteralNavigationMesh literal(quads);
    const NavGraph& graph = mesh.GetGraph();
    const int count = static_cast<int>(quads.size());
    for (int i = 0; i < count; ++i) {
      std::vector<NavLink> expected;
      for (int j = 0; j < count; ++j)
        if (literal.Cost(i, j) != 0) expected.push_back({j, literal.Cost(i, j)});
      const auto links = graph.Links(i);
      ASSERT_EQ(links.size(), expected.size()) << kind << " node " << i;
      for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(links[k].node, expected[k].node) << kind << " node " << i;
        ASSERT_EQ(links[k].cost, expected[k].cost) << kind << " node " << i;
      }
    }
    for (int k = 0; k < 40; ++k) {
      const Vector3 p = Below(4) == 0 ? At(Uniform(-40, 40), Uniform(-40, 40)) : PointIn(quads[Below(count)]);
      ASSERT_EQ(mesh.LocateNode(p), literal.LocateNode(p)) << kind << " at " << p.x << ", " << p.z;
    }
    for (int k = 0; k < 30; ++k) {
      const int start = Below(count), goal = Below(count);
      const Vector3 from = PointIn(quads[start]), to = PointIn(quads[goal]);
      const std::vector<int> path = mesh.FindPath(start, goal, from, to);
      ASSERT_EQ(path, literal.FindPath(start, goal, from, to)) << kind << " " << start << " -> " << goal;
      if (!path.empty()) EXPECT_TRUE(IsChainTo(graph, start, path, goal));
      ++mPathsCompared;
      mPathsFound += path.empty() ? 0 : 1;
    }
  }

  std::mt19937 mRandom{20261213};
  int mPathsCompared = 0;
  int mPathsFound = 0;
};

TEST_F(PathSearchDifferentialTest, RandomMeshesGiveTheReferenceLinksNodesAndPaths) {
  for (int round = 0; round < 60; ++round) {
    Compare(HoledGrid(5.0f), "holed grid");
    Compare(HoledGrid(20000.0f), "holed grid far out");
    Compare(HoledGrid(1e6f), "holed grid very far out");
    Compare(JitteredGrid(), "jittered grid");
    Compare(Strewn(), "strewn rectangles");
    Compare(CutGrid(), "cut grid");
    if (HasFatalFailure()) return;
  }
  // Both found and missing routes were compared.
  EXPECT_GT(mPathsFound, mPathsCompared / 4);
  EXPECT_LT(mPathsFound, mPathsCompared);
}

}  // namespace
}  // namespace Nimbic
