// Where two touching shapes press on each other: the corners of the overlap of two touching faces,
// an edge's two ends, a lone corner, worked out by hand for boxes and triangles.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BoxPoints.h"
#include "physics/ContactManifold.h"
#include "physics/MPR.h"

namespace Nimbic {
namespace {

using Collision::BuildContactManifold;
using Collision::ContactManifold;
using Collision::ContactResult;
using Collision::ConvexShape;
using Collision::ShapePair;
using Testing::BoxPoints;

constexpr float kPi = 3.14159265f;

// A point cloud with its centre, as the bodies hand them to the contact test.
struct Cloud {
  std::vector<PhysVector3> points;
  PhysVector3 centre;

  static Cloud Box(const PhysVector3& centre, const PhysVector3& size, float angleAboutZ = 0.0f) {
    const BoxPoints box(centre, size, angleAboutZ);
    return {{box.points.begin(), box.points.end()}, centre};
  }
  // A unit cube at centre standing on one corner: a turn of 45° about z, then of −atan(1/√2)
  // about x brings the corner (−½, −½, −½) straight below the centre.
  static Cloud CubeOnACorner(const PhysVector3& centre) {
    Cloud cube = Box({0, 0, 0}, {1, 1, 1}, kPi / 4);
    const float angle = -std::atan(1.0f / std::sqrt(2.0f));
    for (PhysVector3& p : cube.points) {
      p = {p.x, p.y * std::cos(angle) - p.z * std::sin(angle), p.y * std::sin(angle) + p.z * std::cos(angle)};
      p += centre;
    }
    cube.centre = centre;
    return cube;
  }
  static Cloud Triangle(const PhysVector3& a, const PhysVector3& b, const PhysVector3& c) {
    return {{a, b, c}, (a + b + c) * (1.0f / 3.0f)};
  }

  ConvexShape Shape() const {
    ConvexShape shape;
    shape.points = points.data();
    shape.count = static_cast<std::uint32_t>(points.size());
    shape.centre = centre;
    return shape;
  }
};

struct ManifoldCase {
  const char* name;
  Cloud a, b;
  // Out of B, towards A.
  PhysVector3 normal;
  float depth;
  std::vector<PhysVector3> points;
};

void PrintTo(const ManifoldCase& c, std::ostream* os) { *os << c.name; }

// The cube's lowest edge when it is turned by angle about z, below its centre.
float EdgeDrop(float angle) { return 0.5f * std::cos(angle) + 0.5f * std::sin(angle); }

std::vector<ManifoldCase> Cases() {
  const float tilt = 0.2f;
  const float drop = EdgeDrop(tilt);
  const float cornerDrop = std::sqrt(3.0f) / 2.0f;
  const float r = 0.70710678f;
  return {
      {"cube flat on a wide box",
       Cloud::Box({0, 0.49f, 0}, {1, 1, 1}),
       Cloud::Box({0, -0.5f, 0}, {10, 1, 10}),
       {0, 1, 0},
       0.01f,
       {{-0.5f, -0.005f, -0.5f}, {-0.5f, -0.005f, 0.5f}, {0.5f, -0.005f, -0.5f}, {0.5f, -0.005f, 0.5f}}},
      {"wide box on a small cube",
       Cloud::Box({0, 0.99f, 0}, {4, 1, 4}),
       Cloud::Box({0, 0, 0}, {1, 1, 1}),
       {0, 1, 0},
       0.01f,
       {{-0.5f, 0.495f, -0.5f}, {-0.5f, 0.495f, 0.5f}, {0.5f, 0.495f, -0.5f}, {0.5f, 0.495f, 0.5f}}},
      {"cube hanging over an edge",
       Cloud::Box({0.8f, 0.49f, 0}, {1, 1, 1}),
       Cloud::Box({0, -0.5f, 0}, {2, 1, 2}),
       {0, 1, 0},
       0.01f,
       {{0.3f, -0.005f, -0.5f}, {0.3f, -0.005f, 0.5f}, {1.0f, -0.005f, -0.5f}, {1.0f, -0.005f, 0.5f}}},
      {"cube tipped onto an edge",
       Cloud::Box({0, drop - 0.01f, 0}, {1, 1, 1}, tilt),
       Cloud::Box({0, -0.5f, 0}, {10, 1, 10}),
       {0, 1, 0},
       0.01f,
       {{0.5f * std::sin(tilt) - 0.5f * std::cos(tilt), -0.005f, -0.5f},
        {0.5f * std::sin(tilt) - 0.5f * std::cos(tilt), -0.005f, 0.5f}}},
      {"cube standing on a corner",
       Cloud::CubeOnACorner({0, cornerDrop - 0.01f, 0}),
       Cloud::Box({0, -0.5f, 0}, {10, 1, 10}),
       {0, 1, 0},
       0.01f,
       {{0, -0.005f, 0}}},
      // Seen along z, a square on a square turned by 45° overlaps it in an octagon.
      {"cube turned on a cube",
       Cloud::Box({0, 0, 0.99f}, {1, 1, 1}, kPi / 4),
       Cloud::Box({0, 0, 0}, {1, 1, 1}),
       {0, 0, 1},
       0.01f,
       {{0.5f, r - 0.5f, 0.495f},
        {0.5f, 0.5f - r, 0.495f},
        {-0.5f, r - 0.5f, 0.495f},
        {-0.5f, 0.5f - r, 0.495f},
        {r - 0.5f, 0.5f, 0.495f},
        {0.5f - r, 0.5f, 0.495f},
        {r - 0.5f, -0.5f, 0.495f},
        {0.5f - r, -0.5f, 0.495f}}},
      {"cube on a large triangle",
       Cloud::Box({0, 0.49f, 0}, {1, 1, 1}),
       Cloud::Triangle({-5, 0, -5}, {0, 0, 5}, {5, 0, -5}),
       {0, 1, 0},
       0.01f,
       {{-0.5f, -0.005f, -0.5f}, {-0.5f, -0.005f, 0.5f}, {0.5f, -0.005f, -0.5f}, {0.5f, -0.005f, 0.5f}}},
      {"small triangle under a cube face",
       Cloud::Box({0, 0.49f, 0}, {1, 1, 1}),
       Cloud::Triangle({-0.2f, 0, -0.2f}, {0, 0, 0.2f}, {0.2f, 0, -0.2f}),
       {0, 1, 0},
       0.01f,
       {{-0.2f, -0.005f, -0.2f}, {0, -0.005f, 0.2f}, {0.2f, -0.005f, -0.2f}}},
  };
}

class ContactManifoldTest : public ::testing::TestWithParam<ManifoldCase> {};

TEST_P(ContactManifoldTest, HoldsTheContactWhereTheShapesPress) {
  const ManifoldCase& c = GetParam();
  ShapePair pair;
  pair.a = c.a.Shape();
  pair.b = c.b.Shape();
  ContactResult touching;
  Collision::MPR mpr;
  ASSERT_TRUE(mpr.Collide(pair, touching, nullptr) && touching.hit);

  const ContactManifold manifold = BuildContactManifold(pair, touching);
  // The face's own normal, not the convex test's estimate of it.
  EXPECT_NEAR(manifold.normal.x, c.normal.x, 1e-5f);
  EXPECT_NEAR(manifold.normal.y, c.normal.y, 1e-5f);
  EXPECT_NEAR(manifold.normal.z, c.normal.z, 1e-5f);
  ASSERT_EQ(manifold.count, static_cast<int>(c.points.size()));
  for (const PhysVector3& expected : c.points) {
    bool found = false;
    for (int i = 0; i < manifold.count && !found; ++i) {
      if (Length(manifold.points[i].point - expected) < 2e-3f) {
        found = true;
        EXPECT_NEAR(manifold.points[i].depth, c.depth, 2e-3f);
      }
    }
    EXPECT_TRUE(found) << "no point at (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactManifoldTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// Exactly touching shapes give the convex test nothing to take a direction from: its normal is any
// direction at all, and pressing along it would throw the body sideways.
TEST(ContactManifold, ShapesThatOnlyTouchHaveNoPoints) {
  const Cloud cube = Cloud::Box({0, 0.5f, 0}, {1, 1, 1});
  const Cloud floor = Cloud::Box({0, -0.5f, 0}, {10, 1, 10});
  ShapePair pair;
  pair.a = cube.Shape();
  pair.b = floor.Shape();
  ContactResult touching;
  touching.point = {0, 0, 0.476f};
  touching.depth = 7.4e-8f;
  touching.normal = {0.584f, 0, 0.795f};
  touching.hit = true;
  EXPECT_EQ(BuildContactManifold(pair, touching).count, 0);
}

// Two edges crossing have no face to cut against: the convex test's own point holds them.
TEST(ContactManifold, CrossedEdgesKeepTheConvexTestsPoint) {
  const Cloud lower = Cloud::Box({0, 0, 0}, {1, 1, 1}, kPi / 4);
  Cloud upper = Cloud::Box({0, 0, 0}, {1, 1, 1}, kPi / 4);
  // Turn the upper cube a quarter about y, so its lowest edge runs along x across the lower's
  // top edge along z, and lift it to sink 0.01.
  for (PhysVector3& p : upper.points) p = {p.z, p.y + 2 * 0.70710678f - 0.01f, -p.x};
  upper.centre = {0, 2 * 0.70710678f - 0.01f, 0};
  ShapePair pair;
  pair.a = upper.Shape();
  pair.b = lower.Shape();
  ContactResult touching;
  Collision::MPR mpr;
  ASSERT_TRUE(mpr.Collide(pair, touching, nullptr) && touching.hit);
  const ContactManifold manifold = BuildContactManifold(pair, touching);
  ASSERT_EQ(manifold.count, 1);
  EXPECT_EQ(manifold.points[0].point, touching.point);
  EXPECT_EQ(manifold.points[0].depth, touching.depth);
  EXPECT_EQ(manifold.normal, touching.normal);
}

}  // namespace
}  // namespace Nimbic
