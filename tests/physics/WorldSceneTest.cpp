// Whole scenes through the frame update: a box coming to rest, a resting stack's energy, and two
// runs of one scene ending in the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "DeterminismScene.h"
#include "PhysicsScene.h"
#include "physics/Avatar.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::HashStates;
using Testing::PhysicsScene;

float Uprightness(const BodyState& state) { return PhysMatrix4::FromQuaternion(state.orientation).m[1][1]; }

TEST(WorldSceneTest, BoxDroppedOnAStaticBoxSettlesOnItsTopAndStays) {
  PhysicsScene scene;
  StaticObject base(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {3, 1, 3});
  DynamicObject box(scene.System(), {0, 3, 0}, {1, 1, 1});
  scene.RunSteps(300);
  // Held 0.005 into the top of the static box, upright and still from then on.
  for (int i = 0; i < 300; ++i) {
    scene.RunSteps(1);
    BodyState state;
    box.GetState(state);
    ASSERT_NEAR(state.position.y, 0.495f, 0.002f) << "step " << i;
    ASSERT_LT(Length(state.velocity), 0.01f) << "step " << i;
    ASSERT_LT(Length(state.angularVelocity), 0.01f) << "step " << i;
    ASSERT_GT(Uprightness(state), 0.999f) << "step " << i;
    ASSERT_LT(Length(PhysVector3(state.position.x, 0, state.position.z)), 0.01f) << "step " << i;
  }
}

// A long box dropped flat on a static box stays on top whichever way it lies: its spin answers
// contact torques through the inertia of the axis it really turns about.
class LongBoxDropTest : public ::testing::TestWithParam<float> {};

TEST_P(LongBoxDropTest, StaysOnTopOfTheStaticBox) {
  PhysicsScene scene;
  StaticObject base(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {3, 1, 3});
  DynamicObject box(scene.System(), {0, 2.5f, 0}, {2, 0.5f, 0.5f});
  box.SetOrientation({0, GetParam(), 0});
  scene.RunSteps(300);
  for (int i = 0; i < 300; ++i) {
    scene.RunSteps(1);
    BodyState state;
    box.GetState(state);
    ASSERT_GT(state.position.y, 0.0f) << "sank into the static box at step " << i;
    ASSERT_LT(state.position.y, 0.4f) << "thrown up at step " << i;
    ASSERT_LT(Length(PhysVector3(state.position.x, 0, state.position.z)), 1.0f) << "slid off at step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Headings, LongBoxDropTest, ::testing::Values(0.0f, 3.14159265f / 2, 0.6f));

// Potential plus kinetic energy of the bodies, floor at y = 0.
float Energy(const std::vector<std::unique_ptr<DynamicObject>>& bodies) {
  float energy = 0.0f;
  for (const auto& body : bodies) {
    BodyState s;
    body->GetState(s);
    const float spin = Dot(s.angularVelocity, s.angularVelocity) * body->GetInertia().m[0][0];
    energy += body->GetMass() * (0.5f * Dot(s.velocity, s.velocity) + 20.0f * s.position.y) + 0.5f * spin;
  }
  return energy;
}

TEST(WorldSceneTest, StackGainsNoEnergyOverTime) {
  PhysicsScene scene;
  StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {20, 1, 20});
  std::vector<std::unique_ptr<DynamicObject>> slabs;
  for (int level = 0; level < 3; ++level)
    slabs.push_back(std::make_unique<DynamicObject>(scene.System(), PhysVector3(0, 0.25f + 0.5f * level, 0),
                                                    PhysVector3(2, 0.5f, 2)));
  const float start = Energy(slabs);
  scene.RunSteps(200);
  float previous = Energy(slabs);
  EXPECT_LE(previous, start);
  // Once settled the energy never climbs, second after second.
  for (int second = 0; second < 8; ++second) {
    scene.RunSteps(100);
    const float now = Energy(slabs);
    EXPECT_LE(now, previous + 1e-3f * std::fabs(start)) << "second " << second;
    previous = now;
  }
  for (const auto& slab : slabs) {
    BodyState s;
    slab->GetState(s);
    EXPECT_GT(Uprightness(s), 0.999f);
    EXPECT_LT(Length(s.velocity), 0.01f);
  }
}

// A tumbling pile with an avatar walking into it; padding shifts every allocation so that no
// result may depend on addresses.
std::uint64_t RunPile(std::size_t padding) {
  std::vector<std::unique_ptr<char[]>> pad;
  PhysicsScene scene;
  pad.push_back(std::make_unique<char[]>(padding));
  StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {20, 1, 20});
  StaticObject ramp(scene.System(), {3, 0, 0}, {0, 0, 0.4f}, {4, 0.5f, 4});
  std::vector<std::unique_ptr<DynamicObject>> boxes;
  for (int i = 0; i < 6; ++i) {
    pad.push_back(std::make_unique<char[]>(padding * (i + 1)));
    boxes.push_back(std::make_unique<DynamicObject>(
        scene.System(), PhysVector3(0.3f * i - 0.7f, 1.0f + 1.2f * i, 0.1f * (i % 3)), PhysVector3(1, 0.8f, 1.2f)));
    boxes.back()->SetOrientation({0.2f * i, 0.1f, -0.3f * i});
  }
  Avatar avatar(scene.System(), {-4, 1, 0}, 2.0f, 0.5f, 1.0f, 80.0f);
  for (int frame = 0; frame < 120; ++frame) {
    avatar.Move({2, 0, 0});
    scene.System().Update(frame % 3 == 0 ? 0.027f : 0.011f);
  }
  return HashStates(scene.System());
}

TEST(WorldSceneTest, TwoRunsOfOneSceneEndInTheSameState) {
  const std::uint64_t first = RunPile(16);
  const std::uint64_t second = RunPile(4096);
  EXPECT_EQ(first, second);
}

// The Release benchmark build checks the same constant.
TEST(WorldSceneTest, RecordedSceneEndsInTheRecordedState) {
  const std::uint64_t hash = Testing::RunDeterminismScene(true);
  EXPECT_EQ(hash, Testing::kDeterminismSceneHash) << std::hex << "this build's hash: 0x" << hash;
  const std::uint64_t awake = Testing::RunDeterminismScene(false);
  EXPECT_EQ(awake, Testing::kDeterminismSceneHashAwake) << std::hex << "this build's hash: 0x" << awake;
}

// Sleeping changes nothing until a body falls asleep: the recorded scene with and without it is
// the same to the bit, step by step, up to then (and the scene does rest before its end).
TEST(WorldSceneTest, SleepingChangesNoBitUntilABodySleeps) {
  Testing::DeterminismScene sleeping(true), awake(false);
  int step = 0;
  for (; step < Testing::DeterminismScene::kSteps; ++step) {
    sleeping.Step();
    awake.Step();
    if (sleeping.System().AnyAsleep()) break;
    ASSERT_EQ(sleeping.Hash(), awake.Hash()) << "step " << step;
  }
  EXPECT_GT(step, 50) << "nothing can have rested for half a second before";
  EXPECT_LT(step, Testing::DeterminismScene::kSteps) << "the scene never rested";
}

}  // namespace
}  // namespace Nimbic
