// The convex test against answers worked out by hand for boxes and rays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "BoxPoints.h"
#include "physics/MPR.h"
#include "physics/RayTest.h"

namespace Nimbic {
namespace {

using Collision::ContactResult;
using Collision::ConvexShape;
using Collision::MPR;
using Collision::ShapePair;
using Testing::BoxPoints;

// Single-precision pi; kPi / 4 turns box B by 45 degrees in both the box table and the ray table.
constexpr float kPi = 3.14159265f;

// Builds a shape pair from the two boxes and runs a fresh MPR on it. A true return counts as
// contact only when result.hit is also set, so a run that finishes without overlap still reads as
// a miss.
bool Collide(const BoxPoints& a, const BoxPoints& b, ContactResult& result) {
  ShapePair pair;
  pair.a = a.Shape();
  pair.b = b.Shape();
  MPR mpr;
  return mpr.Collide(pair, result, nullptr) && result.hit;
}

// Bit for bit: the same inputs must give the same floats.
void ExpectSameContact(const ContactResult& first, const ContactResult& second) {
  // Exact EXPECT_EQ rather than EXPECT_NEAR, so any drift between two runs fails, however small.
  EXPECT_EQ(first.hit, second.hit);
  EXPECT_EQ(first.depth, second.depth);
  EXPECT_EQ(first.point, second.point);
  EXPECT_EQ(first.normal, second.normal);
}

// One hand-worked box pair. A is axis-aligned at centreA with full side lengths sizeA. B sits at
// centreB with full side lengths sizeB and is turned by angleB radians. The expected normal and
// depth are read only when hit is true.
struct BoxCase {
  const char* name;
  PhysVector3 centreA, sizeA;
  PhysVector3 centreB, sizeB;
  float angleB;
  bool hit;
  // The normal runs from B's surface towards A's: out of B, towards A.
  PhysVector3 normal;
  float depth;
};

// Depths follow from half-sizes. In "overlap 0.1 along plus x" the half-widths add to 0.5 + 0.5 =
// 1 against a centre gap of 0.9, giving depth 1 - 0.9 = 0.1 and a normal of -x from B back to A.
// In the floor case A's bottom is at 0.4 - 0.5 = -0.1 against a floor top at 0. The turned cases
// take 0.70710678, half the diagonal of a unit face, as B's reach along x.
const BoxCase kBoxCases[] = {
    {"apart along x", {0, 0, 0}, {1, 1, 1}, {1.5f, 0, 0}, {1, 1, 1}, 0, false, {}, 0},
    {"apart diagonally", {0, 0, 0}, {1, 1, 1}, {1.1f, 1.1f, 0}, {1, 1, 1}, 0, false, {}, 0},
    {"apart along z, large and small", {0, 0, 0}, {4, 4, 4}, {0, 0, 2.6f}, {1, 1, 1}, 0, false, {}, 0},
    {"overlap 0.1 along plus x", {0, 0, 0}, {1, 1, 1}, {0.9f, 0, 0}, {1, 1, 1}, 0, true, {-1, 0, 0}, 0.1f},
    {"overlap 0.1 along minus x", {0, 0, 0}, {1, 1, 1}, {-0.9f, 0, 0}, {1, 1, 1}, 0, true, {1, 0, 0}, 0.1f},
    {"overlap 0.2 along y", {0, 0, 0}, {1, 1, 1}, {0, 0.8f, 0}, {1, 1, 1}, 0, true, {0, -1, 0}, 0.2f},
    {"overlap 0.05 along z", {0, 0, 0}, {1, 1, 1}, {0, 0, -0.95f}, {1, 1, 1}, 0, true, {0, 0, 1}, 0.05f},
    {"box sunk 0.1 into a wide floor", {0, 0.4f, 0}, {1, 1, 1}, {0, -0.5f, 0}, {10, 1, 10}, 0, true, {0, 1, 0}, 0.1f},
    {"off-centre overlap along x", {0, 0, 0}, {1, 1, 1}, {0.9f, 0.3f, 0}, {1, 1, 1}, 0, true, {-1, 0, 0}, 0.1f},
    {"turned box edge 0.1 into a face", {0, 0, 0}, {1, 1, 1}, {0.5f + 0.70710678f - 0.1f, 0, 0}, {1, 1, 1}, kPi / 4,
     true, {-1, 0, 0}, 0.1f},
    {"turned box clear of a face", {0, 0, 0}, {1, 1, 1}, {0.5f + 0.70710678f + 0.05f, 0, 0}, {1, 1, 1}, kPi / 4,
     false, {}, 0},
};

class MPRBoxTest : public ::testing::TestWithParam<BoxCase> {};

// ASSERT_EQ on the hit flag ends the test before any contact field is read when the outcome is
// wrong. The tolerances allow the iterative search to stop near the exact answer rather than on
// it.
TEST_P(MPRBoxTest, AgreesWithTheAnalyticAnswer) {
  const BoxCase& c = GetParam();
  const BoxPoints a(c.centreA, c.sizeA);
  const BoxPoints b(c.centreB, c.sizeB, c.angleB);
  ContactResult result;
  const bool hit = Collide(a, b, result);
  ASSERT_EQ(hit, c.hit);
  if (!c.hit) return;
  EXPECT_NEAR(result.depth, c.depth, 0.01f);
  EXPECT_NEAR(result.normal.x, c.normal.x, 0.02f);
  EXPECT_NEAR(result.normal.y, c.normal.y, 0.02f);
  EXPECT_NEAR(result.normal.z, c.normal.z, 0.02f);
  // Whatever the direction, the reported normal must be of unit length.
  EXPECT_NEAR(Length(result.normal), 1.0f, 1e-4f);
}

// Test names may hold only letters, digits and underscores, so every other character of a case's
// name becomes an underscore; "overlap 0.1 along plus x" runs as overlap_0_1_along_plus_x.
INSTANTIATE_TEST_SUITE_P(Boxes, MPRBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The least overlap here is along y, 1 - 0.85 = 0.15, against 0.8 along x and 0.9 along z.
// Swapping the pair must keep that depth and turn the normal round, giving a dot product of -1.
TEST(MPRTest, SwappingTheShapesFlipsTheNormalAndKeepsTheDepth) {
  const BoxPoints a({0, 0, 0}, {1, 1, 1});
  const BoxPoints b({0.2f, 0.85f, 0.1f}, {1, 1, 1});
  ContactResult ab, ba;
  ASSERT_TRUE(Collide(a, b, ab));
  ASSERT_TRUE(Collide(b, a, ba));
  EXPECT_NEAR(ab.depth, ba.depth, 1e-3f);
  EXPECT_NEAR(Dot(ab.normal, ba.normal), -1.0f, 1e-3f);
}

// Identical centres give a zero centre difference to start from; the contact must still come with
// a finite normal.
TEST(MPRTest, CoincidentCentresStillIntersect) {
  const BoxPoints a({0, 0, 0}, {1, 1, 1});
  const BoxPoints b({0, 0, 0}, {1, 1, 1});
  ContactResult result;
  EXPECT_TRUE(Collide(a, b, result));
  EXPECT_TRUE(IsFinite(result.normal));
}

// Two separate colliders on the same placement must give the same floats.
TEST(MPRTest, SamePlacementAlwaysGivesTheSameAnswer) {
  const BoxPoints a({0.1f, 0.2f, 0.3f}, {1, 2, 1});
  const BoxPoints b({0.7f, 1.1f, 0.2f}, {1, 1, 1}, 0.3f);
  ContactResult first, second;
  ASSERT_TRUE(Collide(a, b, first));
  ASSERT_TRUE(Collide(a, b, second));
  ExpectSameContact(first, second);
}

// The perturbation for coincident centres comes before the sequence restarts; a collider built on
// memory full of old values must still give the same answer.
TEST(MPRTest, FirstPerturbationDoesNotDependOnOldMemory) {
  // B's centre lies only 0.0004 from A's, so the centres are all but coincident.
  const BoxPoints a({0, 0, 0}, {1, 1, 1});
  const BoxPoints b({0.0004f, 0, 0}, {0.8f, 0.4f, 0.7f});
  ShapePair pair;
  pair.a = a.Shape();
  pair.b = b.Shape();
  ContactResult results[2];
  // Two different fill bytes for the raw storage; if the collider read any member before setting
  // it, the two runs could differ.
  const unsigned char fills[2] = {0x00, 0xA7};
  for (int i = 0; i < 2; ++i) {
    // The storage is sized and aligned for MPR, and placement new builds the collider over the
    // filled bytes. The destructor is called by hand because the storage is not freed with delete.
    alignas(MPR) unsigned char storage[sizeof(MPR)];
    std::memset(storage, fills[i], sizeof storage);
    MPR* mpr = new (storage) MPR;
    ASSERT_TRUE(mpr->Collide(pair, results[i], nullptr));
    mpr->~MPR();
  }
  ExpectSameContact(results[0], results[1]);
}

// Shapes without extent never let the portal start; the search must give up, not spin forever.
TEST(MPRTest, PointLikeAndEmptyShapesReportNoHit) {
  // Both boxes have zero size at the same centre, so neither shape has extent in any direction.
  const BoxPoints a({1, 2, 3}, {0, 0, 0});
  const BoxPoints b({1, 2, 3}, {0, 0, 0});
  ContactResult result;
  EXPECT_FALSE(Collide(a, b, result));
  EXPECT_FALSE(result.hit);

  // A default ShapePair gives the collider no shapes to search.
  ShapePair empty;
  MPR mpr;
  EXPECT_FALSE(mpr.Collide(empty, result, nullptr));
  EXPECT_FALSE(result.hit);
}

// Flat and point-like clouds give flat portals; a portal of zero area divides by zero, and its
// NaN normal is no contact. These placements produced such portals.
TEST(MPRTest, DegeneratePortalsNeverReportANonFiniteContact) {
  // Shape() points into the cloud's own vector, so the cloud must outlive the shape it returns.
  // The centre is the mean of the points: for (2, 0, 1) and (1.5, 0.5, 1) it is (1.75, 0.25, 1).
  struct Cloud {
    std::vector<PhysVector3> points;
    Collision::ConvexShape Shape() const {
      Collision::ConvexShape shape;
      shape.points = points.data();
      shape.count = static_cast<std::uint32_t>(points.size());
      for (const PhysVector3& p : points) shape.centre += p * (1.0f / static_cast<float>(points.size()));
      return shape;
    }
  };
  // Each cloud holds one, two or three points, so every shape is a point, a segment or a flat
  // triangle.
  const std::pair<Cloud, Cloud> cases[] = {
      {{{{-1, 1, 0}}}, {{{-2, -2, 1}, {0.5f, 1.5f, 0.5f}, {-1, 0, 0.5f}}}},
      {{{{1, -2, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0}}}, {{{2, 0, 1}, {1.5f, 0.5f, 1}}}},
      {{{{-1, 1, 0.5f}, {0.5f, 1.5f, 0.5f}, {-0.5f, -1.5f, -1.5f}}}, {{{-1, -1, -1}}}},
      {{{{-1, 0.5f, 1}, {-2, 1.5f, 1.5f}}}, {{{0, -0.5f, 0}, {-1.5f, 1, -2}, {-1, 0.5f, -0.5f}}}},
  };
  for (const auto& [a, b] : cases) {
    ShapePair pair;
    pair.a = a.Shape();
    pair.b = b.Shape();
    ContactResult result;
    MPR mpr;
    // Either outcome passes, but a reported contact must be finite in every field, and a refusal
    // must leave hit false.
    if (mpr.Collide(pair, result, nullptr)) {
      EXPECT_TRUE(IsFinite(result.normal));
      EXPECT_TRUE(IsFinite(result.point));
      EXPECT_TRUE(std::isfinite(result.depth));
    } else {
      EXPECT_FALSE(result.hit);
    }
  }
}

// Distance is measured in world units along the ray, not in multiples of direction. The ray
// reaches 1000 times the direction's length, as the "too short" case shows.
struct RayCase {
  const char* name;
  PhysVector3 origin, direction;
  PhysVector3 boxCentre, boxSize;
  float boxAngle;
  bool hit;
  float distance;
  PhysVector3 point;
};

// In "slanted onto a floor" the ray from (0, 4, 0) along (1, -1, 0) meets the floor top y = 0 at
// (4, 0, 0), a distance of 4 × sqrt 2 = 5.6568542. In "long direction vector" the 20-unit
// direction still gives the world distance 6 - 1 = 5. A ray starting inside the box, or with no
// direction, counts as a miss.
const RayCase kRayCases[] = {
    {"straight down onto a floor", {0, 10, 0}, {0, -1, 0}, {0, -0.5f, 0}, {10, 1, 10}, 0, true, 10, {0, 0, 0}},
    {"along x into a cube", {-5, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, true, 4.5f, {-0.5f, 0, 0}},
    {"off-axis into a cube", {-5, 0.2f, -0.1f}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, true, 4.5f, {-0.5f, 0.2f, -0.1f}},
    {"long direction vector", {0, 0, 6}, {0, 0, -20}, {0, 0, 0}, {2, 2, 2}, 0, true, 5, {0, 0, 1}},
    {"slanted onto a floor", {0, 4, 0}, {1, -1, 0}, {0, -0.5f, 0}, {20, 1, 20}, 0, true, 5.6568542f, {4, 0, 0}},
    {"into a turned box's edge", {-5, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, kPi / 4, true, 5 - 0.70710678f,
     {-0.70710678f, 0, 0}},
    {"pointing away", {0, 10, 0}, {0, 1, 0}, {0, -0.5f, 0}, {10, 1, 10}, 0, false, 0, {}},
    {"passing beside", {-5, 2, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, false, 0, {}},
    {"too short: 1000 × 0.001 = 1 unit", {0, 10, 0}, {0, -0.001f, 0}, {0, -0.5f, 0}, {10, 1, 10}, 0, false, 0, {}},
    {"short but long enough", {0, 0.5f, 0}, {0, -0.001f, 0}, {0, -0.5f, 0}, {10, 1, 10}, 0, true, 0.5f, {0, 0, 0}},
    {"starting inside", {0, 0, 0}, {0, -1, 0}, {0, 0, 0}, {1, 1, 1}, 0, false, 0, {}},
    {"no direction", {0, 10, 0}, {0, 0, 0}, {0, -0.5f, 0}, {10, 1, 10}, 0, false, 0, {}},
};

class RayBoxTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayBoxTest, AgreesWithTheAnalyticAnswer) {
  const RayCase& c = GetParam();
  const BoxPoints box(c.boxCentre, c.boxSize, c.boxAngle);
  // The point is filled with -99 beforehand, so a hit that fails to write it also fails the test.
  PhysVector3 point(-99, -99, -99);
  const float distance = Collision::RayIntersectHull(box.Shape(), c.origin, c.direction, point);
  if (!c.hit) {
    // A miss must return exactly the kRayMiss marker.
    EXPECT_EQ(distance, Collision::kRayMiss);
    return;
  }
  EXPECT_NEAR(distance, c.distance, 0.01f);
  EXPECT_NEAR(point.x, c.point.x, 0.01f);
  EXPECT_NEAR(point.y, c.point.y, 0.01f);
  EXPECT_NEAR(point.z, c.point.z, 0.01f);
}

// The cast to unsigned char keeps isalnum's argument in range for the bytes of "×", which are not
// alphanumeric and so become underscores.
INSTANTIATE_TEST_SUITE_P(Rays, RayBoxTest, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace Nimbic
