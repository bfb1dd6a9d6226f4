// The engine's graph and search against the plain reference on random meshes: the same links
// and costs, the same located nodes and exactly the same paths, ties included.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LiteralNavigationMesh.h"
#include "MeshBuilders.h"
#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "ai/ObstacleSplit.h"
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

  // Squares of random half sizes cut out at random quad centres.
  void CutAtRandom(NavigationMesh& mesh, int cuts, float minHalf, float maxHalf) {
    for (int k = 0; k < cuts && mesh.NodeCount() > 0; ++k) {
      const Vector3 centre = mesh.GetGraph().Centre(Below(static_cast<int>(mesh.NodeCount())));
      const float hx = Uniform(minHalf, maxHalf), hz = Uniform(minHalf, maxHalf);
      mesh.AddObstacle({At(centre.x + hx, centre.z + hz), At(centre.x + hx, centre.z - hz),
                        At(centre.x - hx, centre.z - hz), At(centre.x - hx, centre.z + hz)});
    }
  }

  // One long thin quad, turned to any angle, cut by obstacles: the split leaves stacks of
  // slivers whose long edges lie within a rounding error of each other.
  std::vector<NavQuad> CutSliver() {
    const float length = std::pow(10.0f, Uniform(2.0f, 4.5f)), width = Uniform(0.6f, 1.5f);
    const float angle = Below(3) == 0 ? 0.0f : Uniform(0.0f, 6.2832f);
    const float c = std::cos(angle), s = std::sin(angle);
    const float x0 = Uniform(-1e4f, 1e4f), z0 = Uniform(-1e4f, 1e4f);
    auto corner = [&](float along, float across) { return At(x0 + along * c - across * s, z0 + along * s + across * c); };
    NavigationMesh mesh;
    mesh.SetQuads({NavQuad{{corner(length, width), corner(length, 0.0f), corner(0.0f, 0.0f), corner(0.0f, width)}}});
    CutAtRandom(mesh, 1 + Below(2), 0.5f, 2.0f);
    return mesh.GetQuads();
  }

  // A float moved by a few units in the last place, by up to a thousandth, or by a relative 1e-7:
  // the sizes at which the shared-edge tolerances and float rounding decide.
  float Nudged(float v) {
    switch (Below(4)) {
      case 0:
        return v;
      case 1: {
        const int steps = Below(7) - 3;
        for (int k = 0; k < std::abs(steps); ++k) v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
        return v;
      }
      case 2:
        return v + Uniform(-1e-5f, 1e-5f) * std::pow(10.0f, float(Below(3)));
      default:
        return v + Uniform(-1e-7f, 1e-7f) * std::fabs(v);
    }
  }

  // Quads built on the far side of an edge of another, that edge's ends nudged or slid along it,
  // at any scale, distance from the origin, angle and stretch: links decided at the tolerances.
  std::vector<NavQuad> NearMisses() {
    const float scale = std::pow(10.0f, float(Below(10)) - 3.0f);
    const float offset = Below(3) == 0 ? 0.0f : std::pow(10.0f, float(Below(8)));
    const float angle = Below(3) == 0 ? 0.0f : Uniform(0.0f, 6.2832f);
    const float c = std::cos(angle), s = std::sin(angle);
    const float stretch = Below(2) == 0 ? 1.0f : std::pow(10.0f, float(Below(6)));
    auto place = [&](float x, float z) {
      return At(offset + (x * stretch * c - z * s) * scale, 0.3f * offset + (x * stretch * s + z * c) * scale);
    };
    std::vector<NavQuad> quads{NavQuad{{place(1, 1), place(1, 0), place(0, 0), place(0, 1)}}};
    const int count = 2 + Below(8);
    while (static_cast<int>(quads.size()) < count) {
      const NavQuad& base = quads[Below(static_cast<int>(quads.size()))];
      if (Below(3) == 0) {
        quads.push_back(SplitQuad(base)[Below(4)]);
        continue;
      }
      const int e = Below(4);
      const Vector3 a = base.c[e], b = base.c[(e + 1) % 4];
      Vector3 a2 = At(Nudged(a.x), Nudged(a.z)), b2 = At(Nudged(b.x), Nudged(b.z));
      if (Below(2) == 0) {
        const float t = Uniform(-0.5f, 1.5f);
        a2 = At(a.x + t * (b.x - a.x), a.z + t * (b.z - a.z));
      }
      // Across the edge to the far side a neighbour, to the near side an overlapping quad; both in
      // the mesh's winding.
      const float nx = a.z - b.z, nz = b.x - a.x;  // toward the far side
      if (Below(2) == 0) {
        quads.push_back(NavQuad{{b2, a2, At(a2.x + nx, a2.z + nz), At(b2.x + nx, b2.z + nz)}});
      } else {
        quads.push_back(NavQuad{{a2, b2, At(b2.x - nx, b2.z - nz), At(a2.x - nx, a2.z - nz)}});
      }
    }
    return quads;
  }

  // A holed grid with obstacles cut out: split quads meet whole ones along part of an edge.
  std::vector<NavQuad> CutGrid() {
    NavigationMesh mesh;
    mesh.SetQuads(HoledGrid(5.0f));
    CutAtRandom(mesh, 1 + Below(3), 0.3f, 2.5f);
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

  static void CompareLinks(const NavGraph& graph, const LiteralNavigationMesh& literal, int count, const char* kind) {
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
  }

  // Links only: quads squashed flat by rounding far from the origin contain points anywhere.
  void CompareLinks(const std::vector<NavQuad>& quads, const char* kind) {
    NavigationMesh mesh;
    mesh.SetQuads(quads);
    CompareLinks(mesh.GetGraph(), LiteralNavigationMesh(quads), static_cast<int>(quads.size()), kind);
  }

  void Compare(const std::vector<NavQuad>& quads, const char* kind) {
    if (quads.empty()) return;
    NavigationMesh mesh;
    mesh.SetQuads(quads);
    const LiteralNavigationMesh literal(quads);
    const NavGraph& graph = mesh.GetGraph();
    const int count = static_cast<int>(quads.size());
    CompareLinks(graph, literal, count, kind);
    if (HasFatalFailure()) return;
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
    if (round % 4 == 0) Compare(CutSliver(), "cut sliver");
    if (HasFatalFailure()) return;
  }
  // Both found and missing routes were compared.
  EXPECT_GT(mPathsFound, mPathsCompared / 4);
  EXPECT_LT(mPathsFound, mPathsCompared);
}

TEST_F(PathSearchDifferentialTest, QuadsMeetingAtTheToleranceOfTheEdgeTestGiveTheReferenceLinks) {
  for (int round = 0; round < 3000 && !HasFatalFailure(); ++round) CompareLinks(NearMisses(), "near misses");
}

TEST_F(PathSearchDifferentialTest, TheDemoMeshWithObstaclesGivesTheReferenceLinksNodesAndPaths) {
  NavigationMesh mesh;
  mesh.Load(NIMBIC_SOURCE_DIR "/game/assets/ai/navmesh.txt");
  ASSERT_GT(mesh.NodeCount(), 100u);
  Compare(mesh.GetQuads(), "demo mesh");
  for (int round = 0; round < 4 && !HasFatalFailure(); ++round) {
    CutAtRandom(mesh, 1, 0.3f, 1.5f);
    Compare(mesh.GetQuads(), "demo mesh with obstacles");
  }
}

// A sliver ten million units long cut by an obstacle splits into about a thousand pieces whose
// bounds overlap by the hundred thousand: the graph must still be the reference's.
TEST_F(PathSearchDifferentialTest, AFarSliverCutIntoAThousandPiecesGivesTheReferenceLinks) {
  NavigationMesh mesh;
  mesh.SetQuads(ParseNavMesh("10000001 1 1 0 0 0 0 1").quads);
  const Vector3 centre = mesh.GetGraph().Centre(0);
  mesh.AddObstacle({At(centre.x + 1.5f, centre.z + 1.5f), At(centre.x + 1.5f, centre.z - 1.5f),
                    At(centre.x - 1.5f, centre.z - 1.5f), At(centre.x - 1.5f, centre.z + 1.5f)});
  ASSERT_GT(mesh.NodeCount(), 900u);
  Compare(mesh.GetQuads(), "far sliver");
}

}  // namespace
}  // namespace Nimbic
