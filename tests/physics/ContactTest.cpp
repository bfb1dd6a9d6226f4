// Contact handlers and the constraint solver on real boxes: what each contact records, which
// constraints it leaves for the next step and what the solve does to the bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/Avatar.h"
#include "physics/ContactHandlers.h"
#include "physics/DynamicObject.h"
#include "physics/FrictionConstraint.h"
#include "physics/JacobianRow.h"
#include "physics/PenetrationConstraint.h"
#include "physics/PointVelocity.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

class ContactTest : public ::testing::Test {
 protected:
  PhysicsScene scene;
  PhysicsSystem& system = scene.System();
};

// One step of a box held by a penetration row against the World from below.
struct SolveCase {
  const char* name;
  float depth;
  // Vertical velocity after the step: gravity cancelled, plus the push-out of 12 × depth.
  float velocityY;
};

class PenetrationSolveTest : public ContactTest, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(PenetrationSolveTest, CancelsGravityAndPushesOutByTheDepth) {
  DynamicObject box(system, {0, 0.5f, 0}, {1, 1, 1});
  new PenetrationConstraint(system, box.GetInstanceId(), -1, {0, 0, 0}, {0, -1, 0}, GetParam().depth);
  system.Step();
  BodyState state;
  box.GetState(state);
  EXPECT_NEAR(state.velocity.y, GetParam().velocityY, 1e-4f);
  EXPECT_NEAR(Length(state.angularVelocity), 0.0f, 1e-5f) << "the point is under the centre";
  EXPECT_TRUE(system.GetConstraints().empty()) << "temporary rows die with their solve";
}

INSTANTIATE_TEST_SUITE_P(Depths, PenetrationSolveTest,
                         ::testing::Values(SolveCase{"touching", 0.0f, 0.0f},
                                           SolveCase{"sunk_a_hundredth", 0.01f, 0.12f * 0.998f},
                                           SolveCase{"sunk_a_tenth", 0.1f, 1.2f * 0.998f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, PenetrationRowOnlyPushesNeverPulls) {
  DynamicObject box(system, {0, 0.5f, 0}, {1, 1, 1});
  box.SetVelocity({0, 3, 0});
  new PenetrationConstraint(system, box.GetInstanceId(), -1, {0, 0, 0}, {0, -1, 0}, 0.0f);
  system.Step();
  BodyState state;
  box.GetState(state);
  EXPECT_NEAR(state.velocity.y, (3.0f - 0.2f) * 0.998f, 1e-4f);
}

// A row pushing up at a corner of a turned long box: over the next step the hull's corner itself
// rises at the speed the row asked for, so the rows, the point velocity and the placement of the
// hull agree on how the body turns.
TEST_F(ContactTest, HullCornerMovesAsThePenetrationRowAsked) {
  DynamicObject box(system, {0, 3, 0}, {4, 1, 1});
  box.SetOrientation({0.3f, 0.7f, -0.2f});
  box.PostStep();
  Collision::ConvexShape shape;
  ASSERT_TRUE(box.GetCollisionShape(shape));
  const PhysVector3 corner = shape.points[0];
  new PenetrationConstraint(system, box.GetInstanceId(), -1, corner, {0, -1, 0}, 0.1f);
  system.Step();
  BodyState state;
  box.GetState(state);
  EXPECT_GT(Length(state.angularVelocity), 0.5f) << "a push at the corner turns the box";
  EXPECT_NEAR(PointVelocity(state, corner).y, 1.2f * 0.998f, 1e-3f);
  const PhysVector3 before = shape.points[0];
  system.Step();
  ASSERT_TRUE(box.GetCollisionShape(shape));
  EXPECT_NEAR((shape.points[0].y - before.y) / PhysicsSystem::kStepLength, 1.2f * 0.998f, 0.02f);
}

// The inverse inertia is body-frame: a long box lying along x or along z answers a push under
// one end alike (a world-frame torque through it would turn the second about its long axis).
TEST_F(ContactTest, LongBoxAnswersAPushUnderAnEndAlikeWhicheverWayItLies) {
  DynamicObject alongX(system, {0, 3, 0}, {4, 1, 1});
  DynamicObject alongZ(system, {10, 3, 0}, {4, 1, 1});
  alongZ.SetOrientation({0, 3.14159265f / 2, 0});
  alongZ.PostStep();
  new PenetrationConstraint(system, alongX.GetInstanceId(), -1, {2, 2.5f, 0}, {0, -1, 0}, 0.1f);
  new PenetrationConstraint(system, alongZ.GetInstanceId(), -1, {10, 2.5f, 2}, {0, -1, 0}, 0.1f);
  system.Step();
  BodyState x, z;
  alongX.GetState(x);
  alongZ.GetState(z);
  EXPECT_GT(x.velocity.y, 0.1f);
  EXPECT_NEAR(z.velocity.y, x.velocity.y, 1e-4f);
  EXPECT_NEAR(Length(z.angularVelocity), Length(x.angularVelocity), 1e-4f);
  EXPECT_NEAR(PointVelocity(z, {10, 2.5f, 2}).y, PointVelocity(x, {2, 2.5f, 0}).y, 1e-4f);
}

// Friction at the bottom edge both slows the box and spins it; what stops is the contact point.
TEST_F(ContactTest, FrictionRowStopsTheContactPointSlidingAndIsSilentWithoutSliding) {
  DynamicObject sliding(system, {0, 0.5f, 0}, {1, 1, 1});
  DynamicObject still(system, {5, 0.5f, 0}, {1, 1, 1});
  sliding.SetVelocity({2, 0, 0});
  new FrictionConstraint(system, sliding.GetInstanceId(), -1, {0, 0, 0}, {0, -1, 0});
  new FrictionConstraint(system, still.GetInstanceId(), -1, {5, 0, 0}, {0, -1, 0});
  system.Step();
  BodyState s, t;
  sliding.GetState(s);
  still.GetState(t);
  EXPECT_LT(s.velocity.x, 1.5f);
  EXPECT_LT(std::fabs(PointVelocity(s, {0, 0, 0}).x), 0.02f);
  EXPECT_EQ(t.velocity.x, 0.0f);
  EXPECT_NEAR(t.velocity.y, -0.2f * 0.998f, 1e-6f) << "a zero row exerts nothing";
}

// A box lying flat is held by a penetration row at each of the four corners of its face and by
// friction rows at two opposite corners, while each body records the contact once.
TEST_F(ContactTest, BoxFlatOnAFloorIsHeldAtTheCornersOfItsFaceAndRecordsOneEntryEach) {
  StaticObject floor(system, {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  DynamicObject box(system, {0, 0.49f, 0}, {1, 1, 1});
  system.Step();
  const auto& constraints = system.GetConstraints();
  ASSERT_EQ(constraints.size(), 6u);
  PhysVector3 leverSum;
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(dynamic_cast<PenetrationConstraint*>(constraints[i].get()), nullptr);
    JacobianRow row;
    constraints[i]->BuildRow(row);
    // Pushing the box straight up at a corner, with the lever of half an edge both ways.
    EXPECT_NEAR(row.linearA.y, 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(row.angularA.x), 0.5f, 2e-3f);
    EXPECT_NEAR(std::fabs(row.angularA.z), 0.5f, 2e-3f);
    leverSum += row.angularA;
    // Sunk 0.01, held 0.005 deep: pushed out at 12 × 0.005.
    EXPECT_NEAR(row.bias, 0.06f, 2e-3f);
  }
  EXPECT_NEAR(Length(leverSum), 0.0f, 1e-2f) << "four different corners";
  ASSERT_NE(dynamic_cast<FrictionConstraint*>(constraints[4].get()), nullptr);
  ASSERT_NE(dynamic_cast<FrictionConstraint*>(constraints[5].get()), nullptr);
  for (const auto& c : constraints) {
    EXPECT_EQ(c->GetBodyA(), box.GetInstanceId());
    EXPECT_EQ(c->GetBodyB(), floor.GetInstanceId());
  }
  ASSERT_EQ(box.GetCollisions().size(), 1u);
  ASSERT_EQ(floor.GetCollisions().size(), 1u);
  const CollisionEntry& onBox = box.GetCollisions()[0];
  const CollisionEntry& onFloor = floor.GetCollisions()[0];
  EXPECT_EQ(onBox.instance_id, floor.GetInstanceId());
  EXPECT_EQ(onFloor.instance_id, box.GetInstanceId());
  EXPECT_NEAR(onBox.contact_normal.y, 1.0f, 1e-4f) << "out of the floor, towards the box";
  EXPECT_EQ(onBox.contact_normal, onFloor.contact_normal);
  EXPECT_GT(onBox.penetration_depth, 0.0f);
  // The next step's solve consumes every row; only the new step's contact rows remain.
  system.Step();
  EXPECT_EQ(system.GetConstraints().size(), 6u);
}

// Boxes set exactly on each other touch with no depth, so the contact has no direction: it is
// recorded, but nothing presses along the convex test's arbitrary normal.
TEST_F(ContactTest, BoxesThatOnlyTouchRecordTheContactButGetNoRows) {
  StaticObject floor(system, {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  DynamicObject box(system, {0, 0.5f, 0}, {1, 1, 1});
  ContactHandlers::DynamicStatic(box, floor);
  ASSERT_EQ(box.GetCollisions().size(), 1u);
  EXPECT_TRUE(system.GetConstraints().empty());
  system.Step();
  BodyState state;
  box.GetState(state);
  EXPECT_EQ(state.angularVelocity, PhysVector3()) << "nothing turned the box";
}

TEST_F(ContactTest, LockedBodiesRecordNothing) {
  StaticObject floor(system, {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  DynamicObject box(system, {0, 0.49f, 0}, {1, 1, 1});
  DynamicObject other(system, {0.5f, 0.9f, 0}, {1, 1, 1});
  box.SetLockedMode(true);
  ContactHandlers::DynamicStatic(box, floor);
  ContactHandlers::DynamicDynamic(box, other);
  EXPECT_TRUE(box.GetCollisions().empty());
  EXPECT_TRUE(other.GetCollisions().empty());
  EXPECT_TRUE(floor.GetCollisions().empty());
  EXPECT_TRUE(system.GetConstraints().empty());
}

std::size_t CountPenetrationRows(const std::vector<std::unique_ptr<Constraint>>& constraints) {
  std::size_t count = 0;
  for (const auto& c : constraints) count += dynamic_cast<const PenetrationConstraint*>(c.get()) != nullptr;
  return count;
}

TEST_F(ContactTest, ApproachingBoxesGetRowsInIdOrderAndRecordTheClosingVelocity) {
  DynamicObject lower(system, {0, 0, 0}, {1, 1, 1});
  DynamicObject upper(system, {0, 0.95f, 0}, {1, 1, 1});
  upper.SetVelocity({0, -1, 0});
  ContactHandlers::DynamicDynamic(lower, upper);
  ASSERT_EQ(system.GetConstraints().size(), 6u);
  EXPECT_EQ(CountPenetrationRows(system.GetConstraints()), 4u);
  for (const auto& c : system.GetConstraints()) {
    EXPECT_EQ(c->GetBodyA(), lower.GetInstanceId());
    EXPECT_EQ(c->GetBodyB(), upper.GetInstanceId());
  }
  // The first body's entry carries vB − vA when the second closes in along the normal.
  ASSERT_EQ(lower.GetCollisions().size(), 1u);
  EXPECT_NEAR(lower.GetCollisions()[0].relative_velocity.y, -1.0f, 1e-5f);
  EXPECT_NEAR(upper.GetCollisions()[0].relative_velocity.y, 1.0f, 1e-5f);
}

// A separating contact records zero relative velocity. Its rows stay, because a row only ever
// pushes: they leave a box flying off untouched.
TEST_F(ContactTest, SeparatingBoxesRecordNoClosingVelocityAndTheirRowsDoNotHoldThemBack) {
  DynamicObject lower(system, {0, 0, 0}, {1, 1, 1});
  DynamicObject upper(system, {0, 0.95f, 0}, {1, 1, 1});
  upper.SetVelocity({0, 5, 0});
  ContactHandlers::DynamicDynamic(lower, upper);
  ASSERT_EQ(lower.GetCollisions().size(), 1u);
  ASSERT_EQ(upper.GetCollisions().size(), 1u);
  EXPECT_EQ(lower.GetCollisions()[0].relative_velocity, PhysVector3());
  EXPECT_EQ(upper.GetCollisions()[0].relative_velocity, PhysVector3());
  EXPECT_EQ(CountPenetrationRows(system.GetConstraints()), 4u);
  system.Step();
  BodyState state;
  upper.GetState(state);
  EXPECT_NEAR(state.velocity.y, (5.0f - 0.2f) * 0.998f, 1e-4f);
  lower.GetState(state);
  EXPECT_NEAR(state.velocity.y, -0.2f * 0.998f, 1e-4f) << "nor pull the lower box up";
}

// Restitution 0.25: the contact point leaves at a quarter of its closing speed (the lever arm
// turns part of the impulse into spin, so it is the point, not the centre, that bounces).
TEST_F(ContactTest, ViolentHitBouncesTheContactPointWithAQuarterOfItsSpeed) {
  StaticObject floor(system, {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  DynamicObject box(system, {0, 0.45f, 0}, {1, 1, 1});
  box.SetVelocity({0, -20000.0f, 0});
  ContactHandlers::DynamicStatic(box, floor);
  ASSERT_EQ(box.GetCollisions().size(), 1u);
  const CollisionEntry& entry = box.GetCollisions()[0];
  BodyState state;
  box.GetState(state);
  EXPECT_NEAR(Dot(PointVelocity(state, entry.point_of_contact), entry.contact_normal), 5000.0f, 100.0f);
  EXPECT_GT(state.velocity.y, -20000.0f);
  EXPECT_GT(state.position.y, 0.45f) << "pushed out by a tenth of the depth";
  // Friction rows, and no penetration row: the impulse answered the contact.
  EXPECT_EQ(system.GetConstraints().size(), 2u);
  EXPECT_EQ(CountPenetrationRows(system.GetConstraints()), 0u);
}

TEST_F(ContactTest, ModerateHitIsStillResting) {
  StaticObject floor(system, {0, -0.5f, 0}, {0, 0, 0}, {10, 1, 10});
  DynamicObject box(system, {0, 0.45f, 0}, {1, 1, 1});
  box.SetVelocity({0, -20.0f, 0});
  ContactHandlers::DynamicStatic(box, floor);
  ASSERT_EQ(system.GetConstraints().size(), 6u);
  EXPECT_EQ(CountPenetrationRows(system.GetConstraints()), 4u);
}

// Avatar 80 against crate 20: s = 1/4, so the avatar moves 0.2 × depth / 16 and the crate
// 0.2 × depth, apart along the normal.
TEST_F(ContactTest, AvatarAndCrateArePushedApartByTheirMassRatio) {
  DynamicObject crate(system, {0, 0, 0}, {4, 5, 1});
  ASSERT_FLOAT_EQ(crate.GetMass(), 20.0f);
  Avatar avatar(system, {2.2f, 0, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  BodyState crateBefore;
  crate.GetState(crateBefore);
  const PhysVector3 avatarBefore = avatar.GetPosition();
  ContactHandlers::AvatarDynamic(avatar, crate);
  ASSERT_EQ(avatar.GetCollisions().size(), 1u);
  const CollisionEntry& entry = avatar.GetCollisions()[0];
  EXPECT_EQ(entry.instance_id, crate.GetInstanceId());
  const float depth = entry.penetration_depth;
  ASSERT_GT(depth, 0.0f);
  BodyState crateAfter;
  crate.GetState(crateAfter);
  EXPECT_NEAR(Dot(avatar.GetPosition() - avatarBefore, entry.contact_normal), 0.2f * depth / 16.0f, 1e-6f);
  EXPECT_NEAR(Dot(crateAfter.position - crateBefore.position, entry.contact_normal), -0.2f * depth, 1e-6f);
  EXPECT_GT(entry.contact_normal.x, 0.9f) << "out of the crate, towards the avatar";
  ASSERT_EQ(system.GetConstraints().size(), 1u);
  EXPECT_EQ(system.GetConstraints()[0]->GetBodyA(), crate.GetInstanceId());
  EXPECT_EQ(system.GetConstraints()[0]->GetBodyB(), avatar.GetInstanceId());
}

// The world hands the pair over in the table's order even when the avatar has the larger id.
TEST_F(ContactTest, StepPassesAvatarFirstWhateverTheIds) {
  DynamicObject crate(system, {0, 0, 0}, {4, 5, 1});
  crate.SetLockedMode(false);
  Avatar avatar(system, {2.2f, 0, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  ASSERT_LT(crate.GetInstanceId(), avatar.GetInstanceId());
  system.Step();
  ASSERT_FALSE(avatar.GetCollisions().empty());
  EXPECT_GT(avatar.GetCollisions()[0].contact_normal.x, 0.9f);
  bool found = false;
  for (const auto& c : system.GetConstraints())
    if (c->GetBodyA() == crate.GetInstanceId() && c->GetBodyB() == avatar.GetInstanceId()) found = true;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace Nimbic
