// Stacks that a game builds by setting boxes exactly on each other: a tower and a pyramid stand,
// a box dropped on a resting stack lands without launching anything, and starting each step's
// contact solve from the last step's forces changes where a resting box settles by nothing
// that matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

struct Stack {
  PhysicsScene scene;
  std::unique_ptr<StaticObject> floor;
  std::vector<std::unique_ptr<DynamicObject>> boxes;
  std::vector<PhysVector3> starts;

  explicit Stack(const std::vector<PhysVector3>& centres) {
    floor = std::make_unique<StaticObject>(scene.System(), PhysVector3(0, -0.5f, 0), PhysVector3(),
                                           PhysVector3(40, 1, 40));
    for (const PhysVector3& centre : centres) {
      boxes.push_back(std::make_unique<DynamicObject>(scene.System(), centre, PhysVector3(1, 1, 1)));
      starts.push_back(centre);
    }
  }

  PhysVector3 Position(std::size_t box) const {
    BodyState state;
    boxes[box]->GetState(state);
    return state.position;
  }

  // Largest distance of any box from where it was set.
  float LargestDrift() const {
    float drift = 0.0f;
    for (std::size_t k = 0; k < boxes.size(); ++k) drift = std::max(drift, Length(Position(k) - starts[k]));
    return drift;
  }
};

std::vector<PhysVector3> Tower(int height) {
  std::vector<PhysVector3> centres;
  for (int level = 0; level < height; ++level) centres.emplace_back(0, 0.5f + level, 0);
  return centres;
}

// Rows of base, base - 1, ... 2 unit boxes, 0.02 apart.
std::vector<PhysVector3> Pyramid(int base) {
  std::vector<PhysVector3> centres;
  for (int row = 0; base - row >= 2; ++row) {
    for (int k = 0; k < base - row; ++k) centres.emplace_back((k - (base - 1 - row) * 0.5f) * 1.02f, 0.5f + row, 0);
  }
  return centres;
}

struct StandingCase {
  const char* name;
  std::vector<PhysVector3> centres;
};

class StandingTest : public ::testing::TestWithParam<StandingCase> {};

// Every second for 10 s, no box is more than 10 cm from where it was set. Each contact rests
// 0.005 deep, so the top of a tower of 10 sits about 5 cm low; a tower that tips goes far beyond.
TEST_P(StandingTest, StandsForTenSeconds) {
  Stack stack(GetParam().centres);
  for (int second = 1; second <= 10; ++second) {
    stack.scene.RunSteps(100);
    ASSERT_LT(stack.LargestDrift(), 0.1f) << GetParam().name << " after " << second << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Stacks, StandingTest,
                         ::testing::Values(StandingCase{"tower of 10", Tower(10)},
                                           StandingCase{"pyramid of 20 on a base of 6", Pyramid(6)}),
                         [](const auto& info) { return info.index == 0 ? "TowerOfTen" : "PyramidOfTwenty"; });

// A box dropped from 2 m onto a resting stack of four: the stack's boxes stay where they rested,
// none is thrown upwards, and the dropped box lands (rebounding no faster than 2 m/s, from 10 m/s)
// and ends on top.
TEST(StackingTest, BoxDroppedOnARestingStackLaunchesNothing) {
  Stack stack(Tower(4));
  stack.scene.RunSteps(200);
  std::vector<float> rest;
  for (std::size_t k = 0; k < stack.boxes.size(); ++k) rest.push_back(stack.Position(k).y);
  DynamicObject dropped(stack.scene.System(), {0.1f, rest.back() + 3.0f, 0.05f}, {1, 1, 1});
  for (int step = 0; step < 300; ++step) {
    stack.scene.RunSteps(1);
    for (std::size_t k = 0; k < stack.boxes.size(); ++k) {
      BodyState state;
      stack.boxes[k]->GetState(state);
      ASSERT_LT(state.position.y, rest[k] + 0.02f) << "box " << k << " lifted at step " << step;
      ASSERT_LT(state.velocity.y, 0.5f) << "box " << k << " thrown up at step " << step;
    }
    BodyState top;
    dropped.GetState(top);
    ASSERT_LT(top.velocity.y, 2.0f) << "the dropped box was thrown up at step " << step;
  }
  BodyState top;
  dropped.GetState(top);
  EXPECT_NEAR(top.position.y, rest.back() + 1.0f, 0.02f);
  EXPECT_LT(Length(top.velocity), 0.01f);
}

// A box landing on the floor is pushed out of the floor without being thrown back up: from 10, 14
// and 19 m/s it rebounds at no more than the 0.2 m/s a resting contact may ask for, and comes to
// rest 0.005 deep.
TEST(StackingTest, ALandingBoxIsPushedOutWithoutRebounding) {
  for (float height : {3.0f, 5.5f, 10.5f}) {
    Stack stack({{0, height, 0}});
    float rebound = 0.0f;
    for (int step = 0; step < 300; ++step) {
      stack.scene.RunSteps(1);
      BodyState state;
      stack.boxes[0]->GetState(state);
      rebound = std::max(rebound, state.velocity.y);
    }
    EXPECT_LE(rebound, 0.21f) << "dropped from " << height;
    EXPECT_NEAR(stack.Position(0).y, 0.495f, 0.002f) << "dropped from " << height;
  }
}

// A single box on the floor settles 0.005 deep whether each solve starts from the last step's
// forces or from zero.
TEST(StackingTest, WarmAndColdStartedBoxesRestAtTheSameHeight) {
  float heights[2];
  for (bool warm : {false, true}) {
    Stack stack({{0, 2.0f, 0}});
    stack.scene.System().SetWarmStarting(warm);
    stack.scene.RunSteps(300);
    heights[warm] = stack.Position(0).y;
    BodyState state;
    stack.boxes[0]->GetState(state);
    EXPECT_LT(Length(state.velocity), 0.01f) << (warm ? "warm" : "cold");
    EXPECT_NEAR(heights[warm], 0.495f, 0.002f) << (warm ? "warm" : "cold");
  }
  EXPECT_NEAR(heights[0], heights[1], 0.001f);
}

}  // namespace
}  // namespace Nimbic
