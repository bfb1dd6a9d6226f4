// Bodies at rest go to sleep and wake exactly when something reaches them: a moving body touching
// them, a velocity, position, orientation, lock or force set on them, or their support taken away.
// Turned off, nothing ever sleeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

struct RestingScene {
  PhysicsScene scene;
  std::unique_ptr<StaticObject> floor;
  std::vector<std::unique_ptr<DynamicObject>> boxes;

  // A column of unit boxes set on each other on a wide floor, and time to settle and sleep.
  explicit RestingScene(int height, int settleSteps = 150) {
    floor = std::make_unique<StaticObject>(scene.System(), PhysVector3(0, -0.5f, 0), PhysVector3(),
                                           PhysVector3(40, 1, 40));
    for (int level = 0; level < height; ++level)
      boxes.push_back(std::make_unique<DynamicObject>(scene.System(), PhysVector3(0, 0.5f + level, 0),
                                                      PhysVector3(1, 1, 1)));
    scene.RunSteps(settleSteps);
  }
  bool Asleep(std::size_t box) { return scene.System().IsAsleep(boxes[box]->GetInstanceId()); }
  bool AllAsleep() {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      if (!Asleep(k)) return false;
    }
    return true;
  }
  bool NoneAsleep() {
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      if (Asleep(k)) return false;
    }
    return true;
  }
  BodyState State(std::size_t box) const {
    BodyState state;
    boxes[box]->GetState(state);
    return state;
  }
};

TEST(SleepingTest, ARestingBoxSleepsWhereItRestsAndKeepsReportingItsContact) {
  RestingScene resting(1);
  ASSERT_TRUE(resting.Asleep(0));
  const BodyState asleep = resting.State(0);
  EXPECT_NEAR(asleep.position.y, 0.495f, 0.002f);
  EXPECT_EQ(Length(asleep.velocity), 0.0f);
  resting.scene.RunSteps(100);
  const BodyState later = resting.State(0);
  EXPECT_EQ(later.position.y, asleep.position.y);
  EXPECT_TRUE(resting.Asleep(0));
  // Scripts still see the floor under it, and the floor sees the box.
  ASSERT_EQ(resting.boxes[0]->GetCollisions().size(), resting.floor->GetCollisions().size());
  ASSERT_FALSE(resting.boxes[0]->GetCollisions().empty());
  EXPECT_EQ(resting.boxes[0]->GetCollisions()[0].instance_id, resting.floor->GetInstanceId());
}

struct WakeCase {
  const char* name;
  std::function<void(DynamicObject&)> change;
  // What the change must do to the top box within a step or two.
  std::function<bool(const BodyState& before, const BodyState& after)> moved;
};

class WakeTest : public ::testing::TestWithParam<WakeCase> {};

// Each change to the top box of a sleeping stack of three wakes the whole stack, and the top box
// does what it was told.
TEST_P(WakeTest, AChangeFromOutsideWakesTheWholeIsland) {
  RestingScene resting(3);
  ASSERT_TRUE(resting.AllAsleep());
  const BodyState before = resting.State(2);
  GetParam().change(*resting.boxes[2]);
  resting.scene.RunSteps(2);
  EXPECT_TRUE(resting.NoneAsleep()) << GetParam().name;
  EXPECT_TRUE(GetParam().moved(before, resting.State(2))) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WakeTest,
    ::testing::Values(
        WakeCase{"velocity", [](DynamicObject& box) { box.SetVelocity({3, 0, 0}); },
                 [](const BodyState& before, const BodyState& after) { return after.position.x > before.position.x + 0.02f; }},
        WakeCase{"position", [](DynamicObject& box) { box.SetPosition({0, 5, 0}); },
                 [](const BodyState&, const BodyState& after) { return after.position.y < 5.0f && after.position.y > 4.9f; }},
        WakeCase{"orientation", [](DynamicObject& box) { box.SetOrientation({0, 0, 0.3f}); },
                 [](const BodyState&, const BodyState& after) { return Length(after.angularVelocity) > 0.0f; }},
        WakeCase{"force", [](DynamicObject& box) { box.AddForce({0, 100, 0}); },
                 [](const BodyState& before, const BodyState& after) { return after.position.y > before.position.y; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A box dropped on a sleeping stack wakes it on landing and comes to rest on top; the stack stays
// where it was.
TEST(SleepingTest, ABoxDroppedOnASleepingStackWakesItAndRestsOnTop) {
  RestingScene resting(3);
  ASSERT_TRUE(resting.AllAsleep());
  const float topHeight = resting.State(2).position.y;
  DynamicObject dropped(resting.scene.System(), {0.1f, topHeight + 3.0f, 0}, {1, 1, 1});
  bool woke = false;
  for (int step = 0; step < 60 && !woke; ++step) {
    resting.scene.RunSteps(1);
    woke = resting.NoneAsleep();
  }
  ASSERT_TRUE(woke) << "the stack slept through the landing";
  resting.scene.RunSteps(200);
  BodyState top;
  dropped.GetState(top);
  EXPECT_NEAR(top.position.y, topHeight + 1.0f, 0.03f);
  for (std::size_t k = 0; k < resting.boxes.size(); ++k) EXPECT_NEAR(resting.State(k).position.x, 0.0f, 0.02f);
}

// Taking the bottom box of a sleeping stack away wakes the boxes on it, and they fall.
TEST(SleepingTest, RemovingTheSupportOfASleepingStackWakesIt) {
  RestingScene resting(2);
  ASSERT_TRUE(resting.AllAsleep());
  const float upperHeight = resting.State(1).position.y;
  resting.boxes[0].reset();
  resting.scene.RunSteps(60);
  EXPECT_LT(resting.State(1).position.y, upperHeight - 0.9f);
}

TEST(SleepingTest, TurnedOffNothingEverSleepsAndSleepersWake) {
  RestingScene resting(3);
  ASSERT_TRUE(resting.AllAsleep());
  resting.scene.System().SetSleeping(false);
  EXPECT_TRUE(resting.NoneAsleep());
  for (int step = 0; step < 300; ++step) {
    resting.scene.RunSteps(1);
    ASSERT_TRUE(resting.NoneAsleep()) << "step " << step;
  }
  // Woken, the stack still stands where it slept.
  EXPECT_NEAR(resting.State(2).position.y, 2.485f, 0.01f);
}

}  // namespace
}  // namespace Nimbic
