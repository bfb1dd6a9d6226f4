// Whole scenes held by the contact response: boxes coming to rest, a box sliding down a
// triangle ramp, an avatar pushing a crate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/Avatar.h"
#include "physics/DynamicObject.h"
#include "physics/StaticMesh.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

// Four cubes set on each other settle within a few hundred steps and then stay put: upright, each
// on the one below, held a little into it, and still.
TEST(Scene, StackOfBoxesSettlesAndStays) {
  PhysicsScene scene;
  StaticObject ground(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {20, 1, 20});
  std::vector<std::unique_ptr<DynamicObject>> stack;
  for (int level = 0; level < 4; ++level) {
    stack.push_back(std::make_unique<DynamicObject>(scene.System(), PhysVector3(0, 0.5f + level * 1.0f, 0),
                                                    PhysVector3(1, 1, 1)));
  }
  scene.RunSteps(300);
  std::vector<PhysVector3> settled;
  for (const auto& box : stack) settled.push_back(box->GetInterpolatedPosition());
  scene.RunSteps(300);
  for (std::size_t level = 0; level < stack.size(); ++level) {
    const PhysVector3 position = stack[level]->GetInterpolatedPosition();
    EXPECT_NEAR(position.y, 0.5f + level * 1.0f, 0.03f) << "level " << level;
    EXPECT_NEAR(position.x, 0.0f, 0.02f) << "level " << level;
    EXPECT_NEAR(position.z, 0.0f, 0.02f) << "level " << level;
    EXPECT_LT(Length(position - settled[level]), 0.005f) << "level " << level << " still moving";
    BodyState state;
    stack[level]->GetState(state);
    EXPECT_LT(Length(state.velocity), 0.01f) << "level " << level;
    EXPECT_LT(Length(state.angularVelocity), 0.01f) << "level " << level;
    EXPECT_GT(PhysMatrix4::FromQuaternion(state.orientation).m[1][1], 0.999f) << "level " << level;
  }
}

// A ramp of two triangles rising along +x at 30 degrees, from x = -5 to x = 5.
struct Ramp {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices = {0, 1, 2, 2, 1, 3};
  Ramp() {
    const float slope = std::tan(30.0f * 3.14159265f / 180.0f);
    const float low = -5.0f * slope, high = 5.0f * slope;
    positions = {-5, low, -5, -5, low, 5, 5, high, -5, 5, high, 5};
  }
};

TEST(Scene, DynamicBoxSlidesDownAStaticMeshRamp) {
  PhysicsScene scene;
  const Ramp ramp;
  StaticMesh mesh(scene.System(), ramp.positions, ramp.indices);
  const float slope = std::tan(30.0f * 3.14159265f / 180.0f);
  DynamicObject box(scene.System(), {3.0f, 3.0f * slope + 0.9f, 0}, {1, 1, 1});
  scene.RunSteps(20);
  bool touched = false;
  for (int k = 0; k < 60 && !touched; ++k) {
    scene.RunSteps(1);
    touched = !box.GetCollisions().empty();
  }
  ASSERT_TRUE(touched) << "the box never reached the ramp";
  const float startX = box.GetInterpolatedPosition().x;
  scene.RunSteps(60);
  const PhysVector3 after = box.GetInterpolatedPosition();
  // It moves down the slope (towards -x) and stays on the surface rather than sinking through.
  EXPECT_LT(after.x, startX - 0.3f);
  EXPECT_GT(after.y, after.x * slope);
  EXPECT_LT(after.y, after.x * slope + 1.5f);
  EXPECT_LT(box.GetCurrentVelocity().x, 0.0f);
  EXPECT_EQ(box.GetCollisions().front().instance_id, mesh.GetInstanceId());
}

// Boxes of mixed sizes dropped tumbling onto each other: every one ends up resting on the floor or
// on another box, none sunk through, thrown off or still moving after twelve seconds (a box wedged
// between others can take ten to work its way down).
TEST(Scene, TumblingPileComesToRestOnTheFloor) {
  PhysicsScene scene;
  StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {40, 1, 40});
  std::vector<std::unique_ptr<DynamicObject>> pile;
  for (int i = 0; i < 16; ++i) {
    const PhysVector3 size(0.6f + 0.1f * (i % 5), 0.5f + 0.15f * (i % 3), 0.7f + 0.1f * (i % 4));
    pile.push_back(std::make_unique<DynamicObject>(
        scene.System(), PhysVector3(0.45f * (i % 4) - 0.7f, 1.0f + 0.9f * i, 0.4f * (i % 3) - 0.4f), size));
    pile.back()->SetOrientation({0.37f * i, 0.23f * i, -0.31f * i});
  }
  scene.RunSteps(1200);
  for (std::size_t i = 0; i < pile.size(); ++i) {
    BodyState state;
    pile[i]->GetState(state);
    Collision::ConvexShape shape;
    ASSERT_TRUE(pile[i]->GetCollisionShape(shape));
    float lowest = state.position.y;
    for (std::uint32_t k = 0; k < shape.count; ++k) lowest = std::min(lowest, shape.points[k].y);
    EXPECT_GT(lowest, -0.05f) << "box " << i << " sank into the floor";
    EXPECT_LT(Length(PhysVector3(state.position.x, 0, state.position.z)), 10.0f) << "box " << i << " was thrown";
    EXPECT_LT(Length(state.velocity), 0.1f) << "box " << i << " still moving";
    EXPECT_LT(Length(state.angularVelocity), 0.2f) << "box " << i << " still turning";
    EXPECT_FALSE(pile[i]->GetCollisions().empty()) << "box " << i << " rests on nothing";
  }
}

TEST(Scene, AvatarPushesALighterCrateAside) {
  PhysicsScene scene;
  const StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {40, 1, 40});
  Avatar avatar(scene.System(), {0, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  DynamicObject crate(scene.System(), {1.2f, 0.5f, 0}, {1, 1, 1});
  for (int frame = 0; frame < 100; ++frame) {
    avatar.Move({2, 0, 0});
    scene.System().Update(0.01f);
  }
  EXPECT_GT(crate.GetInterpolatedPosition().x, 1.5f);
  EXPECT_LT(avatar.GetPosition().x, crate.GetInterpolatedPosition().x);
}

}  // namespace
}  // namespace Nimbic
