// A box pushed off along the floor slides to a stop the way a game expects: friction is bounded by
// the load, coefficient 0.5, so it stops after about v² / (2 μ g) whatever its mass (gravity 20
// down y). A bound that did not follow the load stops light boxes at once and lets heavy ones run.
#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsScene.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

struct Slide {
  const char* name;
  PhysVector3 size;
  float speed;
};

void PrintTo(const Slide& slide, std::ostream* out) { *out << slide.name; }

class SlidingTest : public ::testing::TestWithParam<Slide> {};

TEST_P(SlidingTest, StopsAfterTheDistanceItsSpeedAndTheFrictionCoefficientGive) {
  const Slide slide = GetParam();
  PhysicsScene scene;
  StaticObject floor(scene.System(), {0, -0.5f, 0}, {0, 0, 0}, {60, 1, 60});
  DynamicObject box(scene.System(), {0, slide.size.y * 0.5f, 0}, slide.size);
  scene.RunSteps(50);
  box.SetVelocity({slide.speed, 0, 0});
  const PhysVector3 start = box.GetInterpolatedPosition();
  scene.RunSteps(150);
  EXPECT_LT(Length(box.GetCurrentVelocity()), 1e-3f) << "still sliding";
  const PhysVector3 moved = box.GetInterpolatedPosition() - start;
  const float expected = slide.speed * slide.speed / (2.0f * 0.5f * 20.0f);
  EXPECT_NEAR(moved.x, expected, 0.12f * expected);
  EXPECT_NEAR(moved.z, 0.0f, 0.01f) << "turned aside";
  EXPECT_NEAR(moved.y, 0.0f, 0.01f) << "left the floor";
}

INSTANTIATE_TEST_SUITE_P(Boxes, SlidingTest,
                         ::testing::Values(Slide{"UnitCubeAt5", {1, 1, 1}, 5}, Slide{"UnitCubeAt2", {1, 1, 1}, 2},
                                           Slide{"WideHeavyBoxAt5", {2, 1, 2}, 5},
                                           Slide{"SmallLightCubeAt5", {0.5f, 0.5f, 0.5f}, 5},
                                           Slide{"FlatHeavySlabAt8", {3, 0.5f, 3}, 8}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Nimbic
