// A placed hull: the world vertices, and rays through the distinct points it shares.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "physics/BodyMath.h"
#include "physics/ConvexHull.h"
#include "physics/HullInstance.h"
#include "physics/RayTest.h"

namespace Nimbic {
namespace {

bool SameBits(const PhysVector3& a, const PhysVector3& b) { return std::memcmp(&a, &b, sizeof(PhysVector3)) == 0; }

// An upright prism that lists the first ring's points twice, like the avatar's hull.
ConvexHull Prism() {
  std::vector<PhysVector3> vertices;
  for (int ring = 0; ring < 2; ++ring) {
    for (int k = 0; k < 6; ++k) {
      const float angle = k * 1.0471976f;
      vertices.push_back({std::sin(angle), ring * 2.0f - 1.0f, std::cos(angle)});
    }
  }
  for (int k = 0; k < 6; ++k) vertices.push_back(vertices[k]);
  std::vector<std::uint32_t> triangles;
  for (std::uint32_t k = 0; k < 6; ++k) {
    const std::uint32_t next = (k + 1) % 6;
    triangles.insert(triangles.end(), {k, next, 6 + k, next, 6 + next, 6 + k});
  }
  return ConvexHull(std::move(vertices), std::move(triangles));
}

TEST(HullInstance, DistinctPointsAreEachVertexValueOnce) {
  const ConvexHull box = ConvexHull::Box({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(box.GetDistinctVertices().size(), 8u);
  const ConvexHull prism = Prism();
  EXPECT_EQ(prism.GetDistinctVertices().size(), 12u);
  for (const ConvexHull* hull : {&box, &prism}) {
    for (std::size_t k = 0; k < hull->GetVertices().size(); ++k) {
      const std::uint32_t first = hull->GetDistinctVertices()[hull->GetDistinctSlots()[k]];
      EXPECT_LE(first, k);
      EXPECT_TRUE(SameBits(hull->GetVertices()[first], hull->GetVertices()[k]));
    }
  }
}

// Rays through the distinct points must give the very answer the full cloud gives, and placing
// the hull must give every vertex exactly as transforming it alone would.
TEST(HullInstance, RaysThroughDistinctPointsMatchTheFullCloudBitForBit) {
  std::mt19937 random(6);
  std::uniform_real_distribution<float> angle(-3.2f, 3.2f), spot(-4.0f, 4.0f), size(0.3f, 3.0f);
  const ConvexHull prism = Prism();
  int hits = 0;
  for (int body = 0; body < 40; ++body) {
    const ConvexHull box = ConvexHull::Box({size(random), size(random), size(random)});
    const ConvexHull& hull = body % 2 ? box : prism;
    HullInstance instance(hull);
    const PhysVector3 position(spot(random), spot(random), spot(random));
    const PhysMatrix4 transform =
        RigidTransform(BodyRotation(OrientationFromAnglesXYZ({angle(random), angle(random), angle(random)})), position);
    instance.Place(transform);
    const Collision::ConvexShape shape = instance.GetShape();
    ASSERT_EQ(shape.count, hull.GetVertexCount());
    for (std::uint32_t k = 0; k < shape.count; ++k) {
      EXPECT_TRUE(SameBits(shape.points[k], transform.TransformCoord(hull.GetVertices()[k])));
    }
    Collision::ConvexShape fullCloud = shape;
    fullCloud.distinctPoints = nullptr;
    fullCloud.distinctCount = 0;
    for (int ray = 0; ray < 25; ++ray) {
      const PhysVector3 origin(spot(random) * 3.0f, spot(random) * 3.0f, spot(random) * 3.0f);
      // Aimed near the body, so most rays hit and some graze or miss.
      const PhysVector3 toward = position + PhysVector3(spot(random), spot(random), spot(random)) * 0.3f - origin;
      PhysVector3 viaDistinct, viaFull;
      const float distinct = Collision::RayIntersectHull(shape, origin, toward * 0.01f, viaDistinct);
      const float full = Collision::RayIntersectHull(fullCloud, origin, toward * 0.01f, viaFull);
      ASSERT_EQ(distinct, full);
      if (full != Collision::kRayMiss) {
        ++hits;
        EXPECT_TRUE(SameBits(viaDistinct, viaFull));
      }
    }
  }
  EXPECT_GT(hits, 500);
}

}  // namespace
}  // namespace Nimbic
