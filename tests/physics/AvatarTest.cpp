// The walking character: standing, landing, jumping, walls, and the rules of its moves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PhysicsScene.h"
#include "engine/Log.h"
#include "physics/Avatar.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class AvatarTest : public ::testing::Test {
 protected:
  // Log text from this test is collected in mLog, so the refusal tests can search it for reasons.
  // The listener gets this fixture through the user pointer.
  void SetUp() override {
    ResetLogForTesting();
    AddLogListener([](const char* message, void* user) { static_cast<AvatarTest*>(user)->mLog += message; }, this);
  }
  void TearDown() override { ResetLogForTesting(); }

  PhysicsScene mScene;
  // Top face at y = 0.
  StaticObject mFloor{mScene.System(), {0, -0.5f, 0}, {0, 0, 0}, {40, 1, 40}};
  std::string mLog;
};

TEST_F(AvatarTest, FallsAndLandsWithItsCentreHalfItsHeightAboveTheGround) {
  // Starts 3 units up, in the air, with mass 80 as the last argument.
  Avatar avatar(mScene.System(), {0, 3, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  EXPECT_FALSE(avatar.IsOnGround());
  mScene.RunSteps(150);
  EXPECT_TRUE(avatar.IsOnGround());
  // With the top of the floor at 0, a resting centre at 1.0 is half of the 2.0 height.
  EXPECT_NEAR(avatar.GetPosition().y, 1.0f, 1e-4f);
  // The hull spans -0.25 .. 1.25 about the centre, so it floats 0.75 above the floor.
  EXPECT_NEAR(avatar.GetBoxCentre().y - avatar.GetBoxHalfExtents().y, 0.75f, 1e-4f);
  // Standing still: each step's fall is cancelled by the probe.
  mScene.RunSteps(50);
  EXPECT_TRUE(avatar.IsOnGround());
  EXPECT_NEAR(avatar.GetPosition().y, 1.0f, 1e-4f);
  // A tight velocity bound shows the probe zeroes the vertical speed, not just the position drift.
  EXPECT_NEAR(avatar.GetVelocity().y, 0.0f, 1e-6f);
}

TEST_F(AvatarTest, JumpLeavesTheGroundAndComesBack) {
  Avatar avatar(mScene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  mScene.RunSteps(5);
  ASSERT_TRUE(avatar.IsOnGround());
  // Setting the velocity along straight up replaces the vertical part with 8.
  avatar.SetVelocityInDirection({0, 8, 0}, {0, 1, 0});
  EXPECT_FLOAT_EQ(avatar.GetVelocity().y, 8.0f);
  mScene.RunSteps(1);
  EXPECT_FALSE(avatar.IsOnGround());
  mScene.RunSteps(20);
  // After 21 steps the centre is more than a unit above its resting height.
  EXPECT_GT(avatar.GetPosition().y, 2.0f);
  mScene.RunSteps(150);
  EXPECT_TRUE(avatar.IsOnGround());
  EXPECT_NEAR(avatar.GetPosition().y, 1.0f, 1e-4f);
}

TEST_F(AvatarTest, WalksUpToAWallAndStops) {
  // Wall face at x = 5.
  const StaticObject wall(mScene.System(), {5.5f, 2, 0}, {0, 0, 0}, {1, 4, 6});
  Avatar avatar(mScene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  // Move is cleared after every update, so walking calls it again each frame before the 0.01 s
  // update.
  const auto walk = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      avatar.Move({3, 0, 0});
      mScene.System().Update(0.01f);
    }
  };
  // 3 units/s for 300 frames of 0.01 s could carry the avatar 9 units, far past the wall 5 units
  // away, so it must be stopped by the wall.
  walk(300);
  const float stoppedX = avatar.GetPosition().x;
  // Another 100 frames of pushing check that the stop is a steady balance, not a pause.
  walk(100);
  // The hull's ring has radius 0.5: the centre stops about that far from the wall face, where
  // each step's push out (0.2 of the depth) balances the step's move (0.03).
  EXPECT_LT(stoppedX, 5.0f - 0.3f);
  EXPECT_GT(stoppedX, 5.0f - 0.6f);
  EXPECT_NEAR(avatar.GetPosition().x, stoppedX, 1e-3f);
  bool touchesWall = false;
  // At least one contact must name the wall's instance id.
  for (const CollisionEntry& entry : avatar.GetCollisions()) touchesWall |= entry.instance_id == wall.GetInstanceId();
  EXPECT_TRUE(touchesWall);
  EXPECT_TRUE(avatar.IsOnGround());
}

TEST_F(AvatarTest, MoveAccumulatesWithinTheSpeedLimitAndIgnoresNonFiniteInput) {
  Avatar avatar(mScene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  avatar.SetMaxMoveSpeed(4.0f);
  // Two moves of 3 add to 6, and the limit of 4 clamps the total to 4.
  avatar.Move({3, 0, 0});
  avatar.Move({3, 0, 0});
  EXPECT_EQ(avatar.GetMoveVelocity(), PhysVector3(4, 0, 0));
  // Infinite and NaN moves are dropped without touching the accumulated 4.
  avatar.Move({kInf, 0, 0});
  avatar.Move({0, kNaN, 0});
  EXPECT_EQ(avatar.GetMoveVelocity(), PhysVector3(4, 0, 0));
  // The move acts on every step of the next update, then is cleared.
  mScene.System().Update(0.02f);
  // 4 units/s over a 0.02 s update gives 0.08 of travel.
  EXPECT_NEAR(avatar.GetPosition().x, 0.08f, 1e-5f);
  EXPECT_EQ(avatar.GetMoveVelocity(), PhysVector3());
  EXPECT_EQ(avatar.GetLastVelocity().x, 4.0f);
}

TEST_F(AvatarTest, NegativeSpeedLimitCountsAsZero) {
  Avatar avatar(mScene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  avatar.SetMaxMoveSpeed(-5.0f);
  avatar.Move({1, 0, 0});
  EXPECT_EQ(avatar.GetMoveVelocity(), PhysVector3());
}

TEST_F(AvatarTest, RefusedSettersKeepTheStateAndSayWhy) {
  Avatar avatar(mScene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  // A valid velocity is set first, so each refused call below can be seen leaving it unchanged.
  avatar.SetVelocity({1, 2, 3});
  // A zero direction and a NaN direction are both refused.
  avatar.SetVelocityInDirection({0, 5, 0}, {0, 0, 0});
  avatar.SetVelocityInDirection({0, 5, 0}, {0, kNaN, 0});
  avatar.SetVelocity({kNaN, 0, 0});
  avatar.SetPosition({0, kInf, 0});
  avatar.Displace({kNaN, 0, 0});
  avatar.SetRotation(kInf);
  EXPECT_EQ(avatar.GetVelocity(), PhysVector3(1, 2, 3));
  EXPECT_EQ(avatar.GetPosition(), PhysVector3(0, 1, 0));
  EXPECT_EQ(avatar.GetRotation(), 0.0f);
  // Each kind of refusal logs its own reason.
  for (const char* text : {"SetVelocityInDirection ignored", "SetVelocity ignored", "SetPosition ignored",
                           "Displace ignored", "SetRotation ignored"}) {
    EXPECT_NE(mLog.find(text), std::string::npos) << text;
  }
}

TEST_F(AvatarTest, MasslessAvatarIsRefusedAndInert) {
  // Zero, negative and NaN mass are all refused.
  for (float mass : {0.0f, -80.0f, kNaN}) {
    Avatar avatar(mScene.System(), {0, 3, 0}, 2.0f, 0.5f, 1.0f, mass);
    EXPECT_TRUE(avatar.IsRefused());
    mScene.RunSteps(10);
    // A refused avatar takes no part in the simulation: it neither falls nor is hit by rays.
    EXPECT_EQ(avatar.GetPosition(), PhysVector3(0, 3, 0));
    EXPECT_FALSE(mScene.System().ShootRay({0, 10, 0}, {0, -1, 0}).instance_id == avatar.GetInstanceId());
  }
  EXPECT_NE(mLog.find("Avatar refused"), std::string::npos);
}

TEST_F(AvatarTest, HeadingTurnsTheTransformAboutTheVertical) {
  Avatar avatar(mScene.System(), {1, 2, 3}, 2.0f, 0.5f, 1.0f, 80.0f);
  avatar.SetRotation(90.0f);
  const PhysMatrix4 world = avatar.GetWorldMatrix();
  // -90 degrees about the down axis is +90 about up: row-vector x goes to -z.
  EXPECT_NEAR(world.m[0][2], -1.0f, 1e-6f);
  EXPECT_NEAR(world.m[1][1], 1.0f, 1e-6f);
  // Row 3 holds the translation, so the matrix is laid out for row vectors.
  EXPECT_EQ(world.m[3][0], 1.0f);
  EXPECT_EQ(world.m[3][1], 2.0f);
  EXPECT_EQ(world.m[3][2], 3.0f);
}

TEST_F(AvatarTest, HullHasFortySixVerticesSpanningItsStepAndHeight) {
  Avatar avatar(mScene.System(), {0, 10, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  Collision::ConvexShape shape;
  ASSERT_TRUE(avatar.GetCollisionShape(shape));
  // 46 hull points, checked through the collision shape.
  EXPECT_EQ(shape.count, 46u);
  // Ten distinct ring vertices of radius 0.5, 36 degrees apart, starting on the z axis.
  EXPECT_NEAR(avatar.GetBoxHalfExtents().z, 0.5f, 1e-6f);
  // Ring vertices 36 degrees apart from the z axis put the widest x at 72 or 108 degrees: 0.5 ×
  // sin 72° ≈ 0.4755, less than the full radius.
  EXPECT_NEAR(avatar.GetBoxHalfExtents().x, 0.5f * std::sin(72.0f * 3.14159265f / 180.0f), 1e-6f);
  // The box spans 9.75 to 11.25 for a centre at 10, matching the -0.25 .. 1.25 span seen in the
  // landing test.
  EXPECT_NEAR(avatar.GetBoxCentre().y - avatar.GetBoxHalfExtents().y, 10.0f - 0.25f, 1e-5f);
  EXPECT_NEAR(avatar.GetBoxCentre().y + avatar.GetBoxHalfExtents().y, 10.0f + 1.25f, 1e-5f);
}

}  // namespace
}  // namespace Nimbic
