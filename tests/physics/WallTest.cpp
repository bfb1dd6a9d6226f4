// A wall of 30 boxes hit by a box flying at 30 m/s: it falls the way a game expects. Nothing
// explodes (no body ever goes faster than 50 m/s), no energy appears from nowhere (kinetic plus
// potential energy never rises above the start's, the projectile's included), the boxes it hits
// are driven back out of line, the boxes above the hole fall (friction holds a box only as hard as
// its load presses it down), the ends of the bottom row stay where they stood, and the projectile
// comes to rest where the wall stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

struct Wall {
  PhysicsScene scene;
  std::unique_ptr<StaticObject> floor;
  std::vector<std::unique_ptr<DynamicObject>> boxes;
  std::vector<PhysVector3> starts;

  // 6 wide, 5 high, unit boxes 1 cm apart side by side, and the projectile last.
  explicit Wall(bool sleeping) {
    scene.System().SetSleeping(sleeping);
    floor = std::make_unique<StaticObject>(scene.System(), PhysVector3(0, -0.5f, 0), PhysVector3(),
                                           PhysVector3(60, 1, 60));
    for (int level = 0; level < 5; ++level) {
      for (int k = 0; k < 6; ++k) {
        starts.emplace_back((k - 2.5f) * 1.01f, 0.5f + level, 0.0f);
        boxes.push_back(std::make_unique<DynamicObject>(scene.System(), starts.back(), PhysVector3(1, 1, 1)));
      }
    }
    boxes.push_back(std::make_unique<DynamicObject>(scene.System(), PhysVector3(0.3f, 1.8f, -6), PhysVector3(1, 1, 1)));
    boxes.back()->SetVelocity({0, 0, 30});
  }

  BodyState State(std::size_t box) const {
    BodyState state;
    boxes[box]->GetState(state);
    return state;
  }

  // Unit cubes: mass 1, inertia 1/6 about every axis; gravity 20 down y.
  double Energy() const {
    double energy = 0.0;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      const BodyState s = State(k);
      energy += 0.5 * Dot(s.velocity, s.velocity) + 0.5 * Dot(s.angularVelocity, s.angularVelocity) / 6.0 +
                20.0 * s.position.y;
    }
    return energy;
  }
};

class WallTest : public ::testing::TestWithParam<bool> {};

TEST_P(WallTest, AFastBoxKnocksBoxesOutOfTheWallWithoutAnExplosion) {
  Wall wall(GetParam());
  const double start = wall.Energy();
  for (int step = 0; step < 400; ++step) {
    wall.scene.RunSteps(1);
    for (std::size_t k = 0; k < wall.boxes.size(); ++k)
      ASSERT_LT(Length(wall.State(k).velocity), 50.0f) << "box " << k << " at step " << step;
    // A hair of rounding allowed on about 700 J.
    ASSERT_LE(wall.Energy(), start + 1e-3) << "step " << step;
  }
  float drivenBack = 0.0f;
  int upperBoxesFallen = 0;
  for (std::size_t k = 0; k < wall.starts.size(); ++k) {
    const PhysVector3 moved = wall.State(k).position - wall.starts[k];
    drivenBack = std::max(drivenBack, moved.z);
    // Rows 2 to 4 stand 2.5 to 4.5 up; a box that ends a row or more lower has come down.
    upperBoxesFallen += wall.starts[k].y > 2.0f && moved.y < -0.9f;
  }
  EXPECT_GT(drivenBack, 0.3f);
  EXPECT_GE(upperBoxesFallen, 3) << "the wall stood where it was hit";
  for (std::size_t end : {std::size_t{0}, std::size_t{5}})
    EXPECT_LT(Length(wall.State(end).position - wall.starts[end]), 0.5f) << "box " << end << " swept away";
  const BodyState projectile = wall.State(wall.boxes.size() - 1);
  EXPECT_LT(Length(projectile.velocity), 0.1f);
  EXPECT_GT(projectile.position.z, -1.0f) << "bounced back off the wall";
  // Everything ends on or above the floor.
  for (std::size_t k = 0; k < wall.boxes.size(); ++k) EXPECT_GT(wall.State(k).position.y, 0.45f) << "box " << k;
}

INSTANTIATE_TEST_SUITE_P(Sleeping, WallTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SleepingOn" : "SleepingOff"; });

}  // namespace
}  // namespace Nimbic
