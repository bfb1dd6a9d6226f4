// Box hulls, their mass, and the per-body rules of dynamic and static boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/Log.h"
#include "physics/ConvexHull.h"
#include "physics/DynamicObject.h"
#include "physics/LinearDownwardGravity.h"
#include "physics/PhysicsSystem.h"
#include "physics/RayTest.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

// The NaN and infinity for the refused-box and setter cases.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A system with the manager's gravity, and the log captured.
class RigidBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    AddLogListener([](const char* message, void* user) { static_cast<RigidBodyTest*>(user)->mLog += message; }, this);
    // The same -20 downward gravity as PhysicsScene adds.
    mSystem.GetGlobalForces().AddForceGenerator("gravity", std::make_unique<LinearDownwardGravity>(-20.0f));
  }
  void TearDown() override { ResetLogForTesting(); }

  PhysicsSystem mSystem;
  std::string mLog;
};

// A 2 × 1 × 1 box: each of 6 faces has its own 4 vertices (24) and 2 triangles (12). Mass equals
// volume, 2. Inertia is m(b² + c²)/12: along x 2 × (1 + 1)/12 = 1/3, along y and z 2 × (4 + 1)/12
// = 5/6.
TEST(ConvexHull, BoxHasTwentyFourVerticesAndTheMassOfItsVolume) {
  const ConvexHull hull = ConvexHull::Box({2.0f, 1.0f, 1.0f});
  EXPECT_EQ(hull.GetVertexCount(), 24u);
  EXPECT_EQ(hull.GetTriangleCount(), 12u);
  EXPECT_FLOAT_EQ(hull.GetMass(), 2.0f);
  EXPECT_NEAR(Length(hull.GetCentreOfMass()), 0.0f, 1e-6f);
  const PhysMatrix4& inertia = hull.GetInertia();
  EXPECT_FLOAT_EQ(inertia.m[0][0], 2.0f * (1 + 1) / 12.0f);
  EXPECT_FLOAT_EQ(inertia.m[1][1], 2.0f * (4 + 1) / 12.0f);
  EXPECT_FLOAT_EQ(inertia.m[2][2], 2.0f * (4 + 1) / 12.0f);
  EXPECT_NEAR(inertia.m[0][1], 0.0f, 1e-6f);
  EXPECT_NEAR(inertia.m[1][2], 0.0f, 1e-6f);
  EXPECT_NEAR(inertia.m[0][2], 0.0f, 1e-6f);
  // Every vertex is a corner of the box, exactly.
  for (const PhysVector3& v : hull.GetVertices()) {
    EXPECT_EQ(std::fabs(v.x), 1.0f);
    EXPECT_EQ(std::fabs(v.y), 0.5f);
    EXPECT_EQ(std::fabs(v.z), 0.5f);
  }
}

TEST(ConvexHull, OffCentreHullReportsItsCentreAndInertiaAboutIt) {
  // A unit cube moved to (3, 0, 0): inertia about its own centre is that of the unit cube.
  ConvexHull box = ConvexHull::Box({1.0f, 1.0f, 1.0f});
  std::vector<PhysVector3> moved = box.GetVertices();
  for (PhysVector3& v : moved) v += PhysVector3(3.0f, 0.0f, 0.0f);
  // The same cube rebuilt from vertices moved 3 along x. Inertia stays 1 × (1 + 1)/12 = 1/6 about
  // the new centre, not about the origin.
  const ConvexHull shifted(moved, box.GetTriangles());
  EXPECT_FLOAT_EQ(shifted.GetMass(), 1.0f);
  EXPECT_NEAR(shifted.GetCentreOfMass().x, 3.0f, 1e-5f);
  EXPECT_NEAR(shifted.GetInertia().m[1][1], 1.0f / 6.0f, 1e-4f);
}

TEST(ConvexHull, InsideOutWindingGivesTheSamePositiveMass) {
  const ConvexHull box = ConvexHull::Box({1.0f, 2.0f, 3.0f});
  std::vector<std::uint32_t> reversed = box.GetTriangles();
  // Swapping the second and third index of each triangle reverses every face's winding; the mass
  // must still come out positive, 1 × 2 × 3 = 6.
  for (std::size_t k = 0; k < reversed.size(); k += 3) std::swap(reversed[k + 1], reversed[k + 2]);
  const ConvexHull inverted(box.GetVertices(), reversed);
  EXPECT_FLOAT_EQ(inverted.GetMass(), 6.0f);
  for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(inverted.GetInertia().m[axis][axis], box.GetInertia().m[axis][axis]);
}

TEST_F(RigidBodyTest, DynamicBoxGetsInverseMassAndInertiaFromItsHull) {
  DynamicObject box(mSystem, {0, 5, 0}, {2, 1, 1});
  // The 2 × 1 × 1 box gives inverse mass 1/2 and inverse inertia 1/(1/3) = 3 along x and 1/(5/6) =
  // 1.2 along y and z. m[3][3] stays 1. Bounding radius is the half-diagonal, sqrt(1 + 0.25 +
  // 0.25) = sqrt 1.5.
  EXPECT_FLOAT_EQ(box.GetMass(), 2.0f);
  EXPECT_FLOAT_EQ(box.GetInverseMass(), 0.5f);
  PhysMatrix4 inverse;
  box.GetInverseInertia(inverse);
  EXPECT_FLOAT_EQ(inverse.m[0][0], 1.0f / (2.0f * (1 + 1) / 12.0f));
  EXPECT_FLOAT_EQ(inverse.m[1][1], 1.0f / (2.0f * (4 + 1) / 12.0f));
  EXPECT_FLOAT_EQ(inverse.m[2][2], 1.0f / (2.0f * (4 + 1) / 12.0f));
  EXPECT_EQ(inverse.m[3][3], 1.0f);
  EXPECT_EQ(box.GetBoxCentre(), PhysVector3(0, 5, 0));
  EXPECT_EQ(box.GetBoxHalfExtents(), PhysVector3(1.0f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(box.GetBoundingRadius(), std::sqrt(1.5f));
}

TEST_F(RigidBodyTest, OneStepFromRestDampsTheFallAndKeepsTheHeight) {
  DynamicObject box(mSystem, {0, 5, 0}, {1, 1, 1});
  mSystem.Update(0.01f);
  BodyState state;
  box.GetState(state);
  // One step of -20 × 0.01 gives -0.2, and damping takes it to -0.2 × 0.998; the height stays
  // exactly 5 on this first step.
  EXPECT_FLOAT_EQ(state.velocity.y, -0.2f * 0.998f);
  EXPECT_EQ(state.position.y, 5.0f);
  EXPECT_EQ(state.orientation, PhysQuaternion());
}

TEST_F(RigidBodyTest, SetPositionShowsAtOnceAndSetOrientationTurnsTheBox) {
  DynamicObject box(mSystem, {0, 0, 0}, {2, 1, 1});
  // SetPosition writes both the current and the previous state, so the interpolated position shows
  // it without a step.
  box.SetPosition({1, 2, 3});
  EXPECT_EQ(box.GetInterpolatedPosition(), PhysVector3(1, 2, 3));
  BodyState state;
  box.GetState(state);
  EXPECT_EQ(state.position, PhysVector3(1, 2, 3));
  EXPECT_EQ(box.GetPreviousState().position, PhysVector3(1, 2, 3));

  box.SetOrientation({0, 0, 3.14159265f / 2});
  const PhysMatrix4 world = box.GetWorldMatrix();
  // A quarter turn about z takes the body's x axis to world y (row vectors).
  EXPECT_NEAR(world.m[0][0], 0.0f, 1e-6f);
  EXPECT_NEAR(world.m[0][1], 1.0f, 1e-6f);
  EXPECT_EQ(world.m[3][0], 1.0f);
  EXPECT_EQ(world.m[3][2], 3.0f);
  // After the next step the hull follows: the long side now stands along y.
  mSystem.Update(0.01f);
  EXPECT_NEAR(box.GetBoxHalfExtents().y, 1.0f, 1e-5f);
  EXPECT_NEAR(box.GetBoxHalfExtents().x, 0.5f, 1e-5f);
}

TEST_F(RigidBodyTest, OrientationAnglesApplyXThenYThenZ) {
  // Angles are applied about x, then y, then z.
  DynamicObject box(mSystem, {0, 0, 0}, {1, 1, 1});
  const float quarter = 3.14159265f / 2;
  box.SetOrientation({quarter, quarter, 0});
  // Row vector x: about x it stays x, then about y it goes to -z.
  const PhysMatrix4 world = box.GetWorldMatrix();
  EXPECT_NEAR(world.m[0][0], 0.0f, 1e-6f);
  EXPECT_NEAR(world.m[0][1], 0.0f, 1e-6f);
  EXPECT_NEAR(world.m[0][2], -1.0f, 1e-6f);
  // Row vector y: about x it goes to z, then about y z goes to x.
  EXPECT_NEAR(world.m[1][0], 1.0f, 1e-6f);
}

// One bad placement, tried as a dynamic box and then as a static one with the same numbers.
struct RefusedBox {
  const char* name;
  PhysVector3 position;
  PhysVector3 dimensions;
  // A static box has no mass, so only bad numbers refuse it.
  bool staticRefused;
};

// The logging, gravity fixture, given a parameter for each bad box.
class RefusedBoxTest : public RigidBodyTest, public ::testing::WithParamInterface<RefusedBox> {};

// Such a box would have no mass: an infinite inverse mass would spread NaN through every contact.
TEST_P(RefusedBoxTest, IsRefusedLoggedAndInert) {
  const RefusedBox& c = GetParam();
  // A locked box beneath, and a neighbour at (0.3, 0.5, 0) overlapping the faulty box's place, to
  // show that the refused box takes part in no contact.
  DynamicObject ground(mSystem, {0, 0, 0}, {1, 1, 1});
  ground.SetLockedMode(true);
  DynamicObject faulty(mSystem, c.position, c.dimensions);
  DynamicObject neighbour(mSystem, {0.3f, 0.5f, 0}, {1, 1, 1});
  EXPECT_TRUE(faulty.IsRefused());
  EXPECT_TRUE(faulty.IsLocked());
  EXPECT_NE(mLog.find("DynamicObject refused"), std::string::npos) << mLog;
  // A refused box stays locked even when asked to unlock.
  faulty.SetLockedMode(false);
  EXPECT_TRUE(faulty.IsLocked());
  PhysVector3 hit;
  EXPECT_EQ(faulty.RayIntersect({0, 10, 0}, {0, -1, 0}, hit), Collision::kRayMiss);
  // Twenty frames of 0.02 let the neighbour fall and touch; its state must stay finite, and it
  // must never list the refused box.
  for (int frame = 0; frame < 20; ++frame) mSystem.Update(0.02f);
  BodyState state;
  neighbour.GetState(state);
  EXPECT_TRUE(IsFinite(state.position) && IsFinite(state.velocity));
  EXPECT_TRUE(faulty.GetCollisions().empty());
  for (const CollisionEntry& entry : neighbour.GetCollisions()) EXPECT_NE(entry.instance_id, faulty.GetInstanceId());
  // "massless" has finite positive sides, so a static box accepts it. Its dynamic mass, 1e-20³ =
  // 1e-60, is below the smallest float and so becomes 0, which refuses the dynamic box.
  const StaticObject staticBox(mSystem, c.position, {0, 0, 0}, c.dimensions);
  EXPECT_EQ(staticBox.IsRefused(), c.staticRefused);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, RefusedBoxTest,
                         ::testing::Values(RefusedBox{"zero", {0, 0.5f, 0}, {1, 0, 1}, true},
                                           RefusedBox{"negative", {0, 0.5f, 0}, {1, 1, -2}, true},
                                           RefusedBox{"nan", {0, 0.5f, 0}, {kNaN, 1, 1}, true},
                                           RefusedBox{"infinite", {0, 0.5f, 0}, {1, kInf, 1}, true},
                                           RefusedBox{"massless", {0, 0.5f, 0}, {1e-20f, 1e-20f, 1e-20f}, false},
                                           RefusedBox{"position", {kNaN, 0, 0}, {1, 1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, NonFiniteSettersAreRefusedAndLogged) {
  DynamicObject box(mSystem, {1, 2, 3}, {1, 1, 1});
  // Each bad setter below leaves the value it would have replaced, including this velocity of (4,
  // 5, 6).
  box.SetVelocity({4, 5, 6});
  box.SetPosition({kNaN, 0, 0});
  box.SetVelocity({0, kInf, 0});
  box.SetOrientation({0, 0, kNaN});
  BodyState state;
  box.GetState(state);
  EXPECT_EQ(state.position, PhysVector3(1, 2, 3));
  EXPECT_EQ(state.velocity, PhysVector3(4, 5, 6));
  EXPECT_EQ(state.orientation, PhysQuaternion());
  EXPECT_NE(mLog.find("SetPosition ignored"), std::string::npos);
  EXPECT_NE(mLog.find("SetVelocity ignored"), std::string::npos);
  EXPECT_NE(mLog.find("SetOrientation ignored"), std::string::npos);
}

TEST_F(RigidBodyTest, LockedBodyStandsStillAndIsInvisibleToRays) {
  DynamicObject box(mSystem, {0, 5, 0}, {1, 1, 1});
  PhysVector3 hit;
  // The ray falls from y 10 to the box's top face at 5 + 0.5, a distance of 4.5.
  EXPECT_FLOAT_EQ(box.RayIntersect({0, 10, 0}, {0, -1, 0}, hit), 4.5f);
  box.SetLockedMode(true);
  EXPECT_EQ(box.RayIntersect({0, 10, 0}, {0, -1, 0}, hit), Collision::kRayMiss);
  // Ten frames under gravity leave the locked box exactly where it was, and the system's ray query
  // misses it too.
  for (int frame = 0; frame < 10; ++frame) mSystem.Update(0.016f);
  EXPECT_EQ(box.GetInterpolatedPosition(), PhysVector3(0, 5, 0));
  EXPECT_FALSE(mSystem.ShootRay({0, 10, 0}, {0, -1, 0}).collided);
}

TEST_F(RigidBodyTest, StaticBoxIsPlacedTurnedAndHitByRays) {
  // Turned a quarter about z, the 4 × 1 × 1 box stands 4 tall; its near face is at x 5 - 0.5 = 4.5
  // and its top at y 2.
  const StaticObject wall(mSystem, {5, 0, 0}, {0, 0, 3.14159265f / 2}, {4, 1, 1});
  // Turned a quarter about z: 1 wide along x, 4 tall along y.
  EXPECT_NEAR(wall.GetBoxHalfExtents().x, 0.5f, 1e-5f);
  EXPECT_NEAR(wall.GetBoxHalfExtents().y, 2.0f, 1e-5f);
  PhysVector3 hit;
  // RayIntersect is called through a non-const reference to the const wall.
  StaticObject& mutableWall = const_cast<StaticObject&>(wall);
  EXPECT_NEAR(mutableWall.RayIntersect({0, 1.5f, 0}, {1, 0, 0}, hit), 4.5f, 1e-4f);
  // At y 2.5 the ray passes above the wall's top at y 2.
  EXPECT_EQ(mutableWall.RayIntersect({0, 2.5f, 0}, {1, 0, 0}, hit), Collision::kRayMiss);
  BodyState state;
  wall.GetState(state);
  EXPECT_EQ(state.velocity, PhysVector3());
}

TEST(RayQuery, HitsTheNearestBodyAndTiesGoToTheLowestId) {
  PhysicsScene scene;
  const StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  // The near box's face is at x 3 - 0.5 = 2.5; the twins' face is at x -2.5, the same distance the
  // other way.
  DynamicObject near(scene.System(), {3, 2, 0}, {1, 1, 1});
  // Two identical boxes in one place: every ray meets them at the same distance.
  const StaticObject twinA(scene.System(), {-3, 2, 0}, {0, 0, 0}, {1, 1, 1});
  const StaticObject twinB(scene.System(), {-3, 2, 0}, {0, 0, 0}, {1, 1, 1});
  // Straight down from (0, 10, 0): only the floor is below.
  RayQuery down = scene.System().ShootRay({0, 10, 0}, {0, -1, 0});
  EXPECT_TRUE(down.collided);
  EXPECT_FLOAT_EQ(down.distance, 10.0f);
  EXPECT_EQ(down.instance_id, floor.GetInstanceId());
  // Along +x at the height of the boxes: the near box first.
  RayQuery side = scene.System().ShootRay({0, 2, 0}, {1, 0, 0});
  EXPECT_EQ(side.instance_id, near.GetInstanceId());
  EXPECT_NEAR(side.distance, 2.5f, 1e-4f);
  // With the near box ignored, nothing else lies along +x.
  EXPECT_FALSE(scene.System().ShootRayIgnoreID({0, 2, 0}, {1, 0, 0}, near.GetInstanceId()).collided);
  RayQuery tie = scene.System().ShootRay({0, 2, 0}, {-1, 0, 0});
  EXPECT_TRUE(tie.collided);
  EXPECT_NEAR(tie.distance, 2.5f, 1e-4f);
  // The twins were created in this order, so twinA has the lower id and wins the tie.
  EXPECT_EQ(tie.instance_id, twinA.GetInstanceId());
  EXPECT_EQ(scene.System().ShootRayIgnoreID({0, 2, 0}, {-1, 0, 0}, twinA.GetInstanceId()).instance_id,
            twinB.GetInstanceId());
  // A direction of length 0.001 tests one unit of ray only.
  EXPECT_FALSE(scene.System().ShootRay({0, 10, 0}, {0, -0.001f, 0}).collided);
  EXPECT_TRUE(scene.System().ShootRay({0, 0.5f, 0}, {0, -0.001f, 0}).collided);
}

}  // namespace
}  // namespace Nimbic
