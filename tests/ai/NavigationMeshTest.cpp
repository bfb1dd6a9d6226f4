// The navigation mesh on small meshes made by hand: links, locating, paths through corridors
// and around corners, the steering answer at a portal, and obstacles cut out of a corridor.
#include <gtest/gtest.h>

#include "MeshBuilders.h"
#include "ai/NavGeometry.h"
#include "ai/NavMeshFile.h"
#include "ai/NavigationMesh.h"
#include "engine/Log.h"

namespace Nimbic {
namespace {

class NavigationMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLogForTesting(); }
  void TearDown() override { ResetLogForTesting(); }

  // The path between the nodes holding two points, checked to be a chain to the goal's node.
  std::vector<int> PathBetween(const Vector3& from, const Vector3& to) {
    bool reachable = false;
    std::vector<int> path = mMesh.PathBetweenPoints(from, to, reachable);
    EXPECT_TRUE(reachable);
    return path;
  }

  NavigationMesh mMesh;
};

TEST_F(NavigationMeshTest, TwoUnitSquaresSideBySideAreLinkedBothWaysWithCostOne) {
  mMesh.SetQuads(ParseNavMesh("1 1 1 0 0 0 0 1\n2 1 2 0 1 0 1 1\n").quads);
  const NavGraph& graph = mMesh.GetGraph();
  ASSERT_EQ(mMesh.NodeCount(), 2u);
  ASSERT_EQ(graph.Links(0).size(), 1u);
  ASSERT_EQ(graph.Links(1).size(), 1u);
  EXPECT_EQ(graph.Links(0)[0].node, 1);
  EXPECT_EQ(graph.Links(0)[0].cost, 1);
  EXPECT_EQ(graph.Links(1)[0].node, 0);
  EXPECT_EQ(graph.Links(1)[0].cost, 1);
}

TEST_F(NavigationMeshTest, QuadsAreLinkedWhenTheirEdgesOverlapButNotWhenOnlyCornersTouch) {
  struct Case {
    const char* name;
    NavQuad other;
    bool linked;
  };
  const Case cases[] = {
      {"same edge", Rect(2, 0, 4, 2), true},
      {"edge overlapping half way", Rect(2, 1, 4, 3), true},
      {"shorter edge inside", Rect(2, 0.5f, 3, 1.5f), true},
      {"corner only", Rect(2, 2, 4, 4), false},
      {"apart", Rect(2.5f, 0, 4, 2), false},
  };
  for (const Case& c : cases) {
    mMesh.SetQuads({Rect(0, 0, 2, 2), c.other});
    EXPECT_EQ(Linked(mMesh.GetGraph(), 0, 1), c.linked) << c.name;
    EXPECT_EQ(Linked(mMesh.GetGraph(), 1, 0), c.linked) << c.name;
  }
}

TEST_F(NavigationMeshTest, LocateNodeGivesTheLowerIndexOnACommonEdgeAndMinusOneOffTheMesh) {
  mMesh.SetQuads({Rect(0, 0, 1, 1), Rect(1, 0, 2, 1)});
  EXPECT_EQ(mMesh.LocateNode(At(1.0f, 0.5f)), 0);
  EXPECT_EQ(mMesh.LocateNode(At(1.5f, 0.5f)), 1);
  EXPECT_EQ(mMesh.LocateNode(At(2.5f, 0.5f)), -1);
  NavigationMesh empty;
  EXPECT_EQ(empty.LocateNode(At(0, 0)), -1);
  EXPECT_EQ(empty.FindNextWaypoint(At(0, 0), At(5, 5), 0.5f), At(5, 5));
}

TEST_F(NavigationMeshTest, PathsThroughACorridorAndAroundAUTurnAreChainsToTheGoal) {
  // A corridor of six cells.
  mMesh.SetQuads(GridFromRows({"......"}, 2.0f));
  std::vector<int> path = PathBetween(At(1, 1), At(11, 1));
  EXPECT_TRUE(IsChainTo(mMesh.GetGraph(), 0, path, 5));
  EXPECT_EQ(path.size(), 5u);

  // A U: up the left arm, across the bottom, down... the straight line between the arm tips
  // crosses the hole in the middle.
  mMesh.SetQuads(GridFromRows({"...", ".#.", ".#.", ".#."}, 2.0f));
  const int start = mMesh.LocateNode(At(1, 7));
  const int goal = mMesh.LocateNode(At(5, 7));
  path = PathBetween(At(1, 7), At(5, 7));
  EXPECT_TRUE(IsChainTo(mMesh.GetGraph(), start, path, goal));
  EXPECT_EQ(path.size(), 8u);
  EXPECT_TRUE(mMesh.FindPath(start, start, At(1, 7), At(1, 7)).empty());
}

TEST_F(NavigationMeshTest, AnIslandCannotBeReachedAndPointsOffTheMeshAreMovedToItsEdge) {
  mMesh.SetQuads({Rect(0, 0, 2, 2), Rect(2, 0, 4, 2), Rect(10, 0, 12, 2)});
  bool reachable = false;
  EXPECT_TRUE(mMesh.PathBetweenPoints(At(1, 1), At(11, 1), reachable).empty());
  EXPECT_TRUE(reachable);
  // A point on the outer edge is on the mesh; one off it is moved onto the nearest edge and
  // reported unreachable.
  std::vector<int> path = mMesh.PathBetweenPoints(At(1, 1), At(4, 1), reachable);
  EXPECT_TRUE(reachable);
  EXPECT_TRUE(IsChainTo(mMesh.GetGraph(), 0, path, 1));
  path = mMesh.PathBetweenPoints(At(1, 1), At(3, 5), reachable);
  EXPECT_FALSE(reachable);
  EXPECT_TRUE(IsChainTo(mMesh.GetGraph(), 0, path, 1));
  EXPECT_EQ(mMesh.NearestEdgePoint(At(3, 5)), At(3, 2));
}

TEST_F(NavigationMeshTest, TheWaypointCrossesThePortalKeepingTheWidthFromItsEnds) {
  mMesh.SetQuads({Rect(0, 0, 4, 4), Rect(4, 0, 8, 4)});
  // The straight line crosses the portal x = 4 at z = 1, at least 0.5 from both ends.
  EXPECT_EQ(mMesh.FindNextWaypoint(At(2, 1), At(6, 1), 0.5f), At(4, 1));
  // At z = 0.2 it would pass too close to the end: the nearer shrunk end instead.
  EXPECT_EQ(mMesh.FindNextWaypoint(At(2, 0.2f), At(6, 0.2f), 0.5f), At(4, 0.5f));
  EXPECT_TRUE(mMesh.GetFoundFlag());
  EXPECT_EQ(mMesh.GetLastResult(), At(4, 0.5f));
  // A portal shorter than twice the width: its midpoint, not kept as the last result.
  EXPECT_EQ(mMesh.FindNextWaypoint(At(2, 1), At(6, 1), 2.5f), At(4, 2));
  EXPECT_EQ(mMesh.GetLastResult(), At(4, 0.5f));
  // In the same quad: the target itself.
  EXPECT_EQ(mMesh.FindNextWaypoint(At(1, 1), At(3, 3), 0.5f), At(3, 3));
  // A width of zero or less keeps the point on the portal instead of pushing it past its ends
  // and off the mesh.
  mMesh.SetQuads({Rect(0, 0, 4, 4), Rect(4, 1, 8, 3)});
  EXPECT_EQ(mMesh.FindNextWaypoint(At(2, 0.2f), At(6, 1.2f), -1.0f), At(4, 1));
  EXPECT_EQ(mMesh.FindNextWaypoint(At(2, 0.2f), At(6, 1.2f), 0.0f), At(4, 1));
}

TEST_F(NavigationMeshTest, AnObstacleAcrossPartOfACorridorIsWalkedAroundAndOneAcrossAllOfItCutsIt) {
  const std::vector<NavQuad> corridor = GridFromRows({"......", "......"}, 2.0f);
  // Blocks the lower row of the third and fourth cells.
  mMesh.SetQuads(corridor);
  const std::vector<NavQuad> removed = mMesh.AddObstacle({At(7.5f, 2), At(7.5f, 0), At(4.5f, 0), At(4.5f, 2)});
  EXPECT_FALSE(removed.empty());
  // Only pieces of the cells the footprint overlaps or touches go.
  for (const NavQuad& quad : removed) {
    const Vector3 centre = QuadCentre(quad);
    EXPECT_TRUE(centre.x > 4 && centre.x < 8 && centre.z > 0 && centre.z < 2.5f) << centre.x << ", " << centre.z;
  }
  EXPECT_EQ(mMesh.LocateNode(At(6, 1)), -1);
  const int start = mMesh.LocateNode(At(1, 1));
  const int goal = mMesh.LocateNode(At(11, 1));
  std::vector<int> path = PathBetween(At(1, 1), At(11, 1));
  ASSERT_TRUE(IsChainTo(mMesh.GetGraph(), start, path, goal));
  for (int node : path) {
    const Vector3 centre = mMesh.GetGraph().Centre(node);
    EXPECT_FALSE(centre.x > 4.5f && centre.x < 7.5f && centre.z < 2.0f) << node;
  }

  // Across both rows: no way through.
  mMesh.SetQuads(corridor);
  mMesh.AddObstacle({At(7, 4), At(7, 0), At(5, 0), At(5, 4)});
  EXPECT_TRUE(PathBetween(At(1, 1), At(11, 1)).empty());
  EXPECT_NE(mMesh.LocateNode(At(11, 1)), -1);
}

TEST_F(NavigationMeshTest, AnObstacleFarFromTheOriginEndsItsSplittingAndAFlatOneCutsNothing) {
  mMesh.SetQuads({Rect(1e7f, 1e7f, 1e7f + 64, 1e7f + 64)});
  const std::vector<NavQuad> removed =
      mMesh.AddObstacle({At(1e7f + 40, 1e7f + 40), At(1e7f + 40, 1e7f + 20), At(1e7f + 20, 1e7f + 20),
                         At(1e7f + 20, 1e7f + 40)});
  EXPECT_FALSE(removed.empty());
  EXPECT_GT(mMesh.NodeCount(), 0u);
  EXPECT_EQ(mMesh.LocateNode(At(1e7f + 30, 1e7f + 30)), -1);

  mMesh.SetQuads({Rect(0, 0, 4, 4)});
  const std::uint32_t generation = mMesh.GetGeneration();
  EXPECT_TRUE(mMesh.AddObstacle({At(2, 2), At(2, 0), At(2, 0), At(2, 2)}).empty());
  EXPECT_EQ(mMesh.NodeCount(), 1u);
  EXPECT_EQ(mMesh.GetGeneration(), generation);
}

TEST_F(NavigationMeshTest, LinkCostsStayIntegersWhereTheDistanceIsTooLarge) {
  EXPECT_EQ(LinkCost(At(0, 0), At(2.5f, 0)), 3);
  EXPECT_EQ(LinkCost(At(-3e37f, 0), At(3e37f, 0)), 2147483647);
}

}  // namespace
}  // namespace Nimbic
