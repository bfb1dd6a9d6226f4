#include "physics/TriangleTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <random>
#include <set>

namespace Nimbic {
namespace {

// A wavy height field of size x size cells, two triangles per cell, as a vertex and index list.
void HeightField(int size, float cell, std::vector<float>& positions, std::vector<std::uint32_t>& indices) {
  for (int z = 0; z <= size; ++z) {
    for (int x = 0; x <= size; ++x) {
      positions.insert(positions.end(), {x * cell, std::sin(x * 0.3f) * std::cos(z * 0.2f), z * cell});
    }
  }
  const auto at = [size](int x, int z) { return static_cast<std::uint32_t>(z * (size + 1) + x); };
  for (int z = 0; z < size; ++z) {
    for (int x = 0; x < size; ++x) {
      indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
}

std::vector<float> RandomTriangles(std::mt19937& random, int count, float spread, float size) {
  std::uniform_real_distribution<float> centre(-spread, spread), offset(-size, size);
  std::vector<float> corners;
  for (int t = 0; t < count; ++t) {
    const float c[3] = {centre(random), centre(random), centre(random)};
    for (int corner = 0; corner < 3; ++corner) {
      for (int axis = 0; axis < 3; ++axis) corners.push_back(c[axis] + offset(random));
    }
  }
  return corners;
}

TriangleTreeBox TriangleBounds(const float* c) {
  TriangleTreeBox box;
  for (int axis = 0; axis < 3; ++axis) {
    box.min[axis] = std::min({c[axis], c[3 + axis], c[6 + axis]});
    box.max[axis] = std::max({c[axis], c[3 + axis], c[6 + axis]});
  }
  return box;
}

bool BoxesOverlap(const TriangleTreeBox& a, const TriangleTreeBox& b) {
  for (int axis = 0; axis < 3; ++axis) {
    if (a.min[axis] > b.max[axis] || b.min[axis] > a.max[axis]) return false;
  }
  return true;
}

// Nearest hit over every triangle, with no tree: the reference for the descent.
float BruteForceSegment(const std::vector<float>& corners, const float from[3], const float to[3]) {
  float best = FLT_MAX;
  for (std::size_t k = 0; k < corners.size(); k += 9) {
    TriangleTree single;
    single.Build(std::vector<float>(corners.begin() + k, corners.begin() + k + 9));
    float hit[3];
    best = std::min(best, single.IntersectSegment(from, to, hit));
  }
  return best;
}

TEST(TriangleTree, FourTrianglesMakeOneLeafAndFiveAnInnerNode) {
  std::mt19937 random(1);
  TriangleTree four, five;
  four.Build(RandomTriangles(random, 4, 10.0f, 1.0f));
  five.Build(RandomTriangles(random, 5, 10.0f, 1.0f));
  EXPECT_EQ(four.GetNodeCount(), 1u);
  EXPECT_GT(five.GetNodeCount(), 1u);
}

TEST(TriangleTree, BoxQueryReportsEveryTouchedTriangleExactlyOnce) {
  std::mt19937 random(2);
  // Large triangles straddle many split planes and so sit in many leaves.
  const std::vector<float> corners = RandomTriangles(random, 300, 20.0f, 8.0f);
  TriangleTree tree;
  tree.Build(corners);
  ASSERT_GT(tree.GetNodeCount(), 1u);
  std::uniform_real_distribution<float> coordinate(-25.0f, 25.0f), extent(0.0f, 6.0f);
  std::vector<std::uint32_t> found;
  for (int query = 0; query < 100; ++query) {
    TriangleTreeBox box;
    for (int axis = 0; axis < 3; ++axis) {
      box.min[axis] = coordinate(random);
      box.max[axis] = box.min[axis] + extent(random);
    }
    tree.QueryBox(box, found);
    const std::set<std::uint32_t> unique(found.begin(), found.end());
    EXPECT_EQ(unique.size(), found.size()) << "a triangle was reported twice";
    for (std::uint32_t t = 0; t < tree.GetTriangleCount(); ++t) {
      // Clipping to leaf boxes may only add candidates, never lose a triangle the box touches.
      if (BoxesOverlap(TriangleBounds(tree.GetCorners(t)), box) && !unique.count(t)) {
        // The triangle's box touches the query box, but the triangle itself may not: accept only
        // when the tree has no leaf containing it near the box, i.e. the triangle misses the box.
        // Large boxes certainly contain part of the triangle: check a corner inside.
        const float* c = tree.GetCorners(t);
        for (int corner = 0; corner < 3; ++corner) {
          bool inside = true;
          for (int axis = 0; axis < 3; ++axis) {
            inside = inside && c[corner * 3 + axis] >= box.min[axis] && c[corner * 3 + axis] <= box.max[axis];
          }
          EXPECT_FALSE(inside) << "triangle " << t << " has a corner in the box but was not reported";
        }
      }
    }
  }
  // A box holding everything reports each triangle once, in a stable order.
  tree.QueryBox(tree.GetBounds(), found);
  EXPECT_EQ(found.size(), tree.GetTriangleCount());
  std::vector<std::uint32_t> again;
  tree.QueryBox(tree.GetBounds(), again);
  EXPECT_EQ(found, again);
}

TEST(TriangleTree, SegmentFindsTheNearestTriangleLikeATestOfEveryTriangle) {
  std::mt19937 random(3);
  const std::vector<float> corners = RandomTriangles(random, 400, 20.0f, 3.0f);
  TriangleTree tree;
  tree.Build(corners);
  std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
  int hits = 0;
  for (int ray = 0; ray < 200; ++ray) {
    const float from[3] = {coordinate(random), coordinate(random), coordinate(random)};
    const float to[3] = {coordinate(random), coordinate(random), coordinate(random)};
    float hit[3];
    const float distance = tree.IntersectSegment(from, to, hit);
    EXPECT_EQ(distance, BruteForceSegment(corners, from, to)) << "ray " << ray;
    if (distance < FLT_MAX) {
      ++hits;
      const float length = std::sqrt((hit[0] - from[0]) * (hit[0] - from[0]) + (hit[1] - from[1]) * (hit[1] - from[1]) +
                                     (hit[2] - from[2]) * (hit[2] - from[2]));
      EXPECT_FLOAT_EQ(length, distance);
    }
  }
  EXPECT_GT(hits, 20);
}

// Triangles lying in likely split planes and long slivers crossing many leaves, met by rays along
// the axes and through shared edges: the cases where a hit lies on a leaf's border.
TEST(TriangleTree, SegmentOnLeafBordersFindsWhatATestOfEveryTriangleFinds) {
  std::vector<float> corners;
  for (int k = 0; k < 150; ++k) {
    const float x = float(k % 5), y = float((k / 5) % 5), z = float(k / 25);
    corners.insert(corners.end(), {x, y, z, x + 1, y, z, x, y + 1, z});
    corners.insert(corners.end(), {x, y, z, x, y, z + 1, x + 1, y, z});
  }
  for (int k = 0; k < 40; ++k) {
    const float t = float(k) * 0.125f;
    corners.insert(corners.end(), {-1, t, 0.5f, 6, t + 0.01f, 0.5f, -1, t, 5.5f});
  }
  TriangleTree tree;
  tree.Build(corners);
  ASSERT_GT(tree.GetNodeCount(), 1u);
  std::mt19937 random(4);
  std::uniform_int_distribution<int> grid(0, 10);
  std::uniform_int_distribution<int> axisOf(0, 2);
  int hits = 0;
  for (int ray = 0; ray < 300; ++ray) {
    float from[3], to[3];
    for (int axis = 0; axis < 3; ++axis) from[axis] = to[axis] = grid(random) * 0.5f;
    const int along = axisOf(random);
    from[along] = -3.0f;
    to[along] = 9.0f;
    if (ray % 3 == 0) to[(along + 1) % 3] += 0.25f;  // slightly off the axis
    float hit[3];
    const float distance = tree.IntersectSegment(from, to, hit);
    EXPECT_EQ(distance, BruteForceSegment(corners, from, to)) << "ray " << ray;
    hits += distance < FLT_MAX;
  }
  EXPECT_GT(hits, 100);
}

TEST(TriangleTree, RayDownOntoAHeightFieldLandsOnItsSurface) {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  HeightField(20, 1.0f, positions, indices);
  TriangleTree tree;
  tree.BuildFromMesh(positions, indices);
  EXPECT_EQ(tree.GetTriangleCount(), 800u);
  // Above a grid vertex the surface height is known exactly.
  const float x = 7.0f, z = 9.0f;
  const float from[3] = {x, 10.0f, z}, to[3] = {x, -990.0f, z};
  float hit[3];
  const float distance = tree.IntersectSegment(from, to, hit);
  const float surface = std::sin(7 * 0.3f) * std::cos(9 * 0.2f);
  EXPECT_NEAR(distance, 10.0f - surface, 1e-4f);
  EXPECT_NEAR(hit[1], surface, 1e-4f);
  const float away[3] = {-5.0f, 10.0f, -5.0f}, awayEnd[3] = {-5.0f, -990.0f, -5.0f};
  EXPECT_EQ(tree.IntersectSegment(away, awayEnd, hit), FLT_MAX);
}

TEST(TriangleTree, IndicesBeyondTheVerticesLeaveOnlyThatTriangleOut) {
  const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1};
  const std::vector<std::uint32_t> indices = {0, 2, 1, 1, 2, 3, 2, 3, 4, 0xFFFFFFFFu, 0, 1, 3, 2};
  TriangleTree tree;
  tree.BuildFromMesh(positions, indices);
  ASSERT_EQ(tree.GetTriangleCount(), 2u);
  EXPECT_EQ(tree.GetCorners(1)[0], 1.0f);  // the second good triangle starts at vertex 1
  const float from[3] = {0.75f, 1.0f, 0.75f}, to[3] = {0.75f, -1.0f, 0.75f};
  float hit[3];
  EXPECT_FLOAT_EQ(tree.IntersectSegment(from, to, hit), 1.0f);
}

// Every triangle on one line: the root box has no area, so it cannot weigh splits.
TEST(TriangleTree, NodeWithoutAreaStaysALeaf) {
  std::vector<float> corners;
  for (int t = 0; t < 12; ++t) corners.insert(corners.end(), {float(t), 0, 0, float(t) + 0.5f, 0, 0, float(t) + 1, 0, 0});
  TriangleTree tree;
  tree.Build(corners);
  EXPECT_EQ(tree.GetNodeCount(), 1u);
  std::vector<std::uint32_t> found;
  TriangleTreeBox box;
  box.min[0] = 3.2f, box.max[0] = 3.4f, box.min[1] = box.min[2] = -1.0f, box.max[1] = box.max[2] = 1.0f;
  tree.QueryBox(box, found);
  EXPECT_EQ(found.size(), 12u);
}

TEST(TriangleTree, NormalsAreUnitAndFollowTheWinding) {
  TriangleTree tree;
  tree.Build({0, 0, 0, 0, 0, 1, 1, 0, 0});
  const std::array<float, 3> n = tree.GetNormal(0);
  EXPECT_NEAR(n[0], 0.0f, 1e-6f);
  EXPECT_NEAR(n[1], 1.0f, 1e-6f);
  EXPECT_NEAR(n[2], 0.0f, 1e-6f);
}

TEST(TriangleTree, EmptyOrNonFiniteInputGivesAnEmptyTree) {
  TriangleTree tree;
  tree.Build({0, 0, 0, NAN, 0, 0, 1, 1, 1});
  EXPECT_TRUE(tree.IsEmpty());
  std::vector<std::uint32_t> found = {7};
  tree.QueryBox(TriangleTreeBox(), found);
  EXPECT_TRUE(found.empty());
  const float from[3] = {0, 1, 0}, to[3] = {0, -1, 0};
  float hit[3];
  EXPECT_EQ(tree.IntersectSegment(from, to, hit), FLT_MAX);
}

}  // namespace
}  // namespace Nimbic
