// Boxes dropped flat in a grid onto a wide floor land flat and stay on it. Away from the floor's
// centre the convex test's portal is a sliver of the floor's huge face, and contacts held along
// the normal read off it by barycentric weights threw boxes sideways (14 m/s here, 70 to 90 m/s
// in a 1000-box scene). On a thin floor the floor's bottom face was also taken for part of the
// touching face, so the contact lost its corners, boxes sank a quarter deep and slid off (5 m/s).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "physics/DynamicObject.h"
#include "physics/StaticObject.h"

namespace Nimbic {
namespace {

using Testing::PhysicsScene;

class FallingBoxesTest : public ::testing::TestWithParam<float> {};

TEST_P(FallingBoxesTest, BoxesDroppedOnAWideFloorLandFlatAndStayOnIt) {
  PhysicsScene scene;
  // 200 × 200, top at 0.
  const float thickness = GetParam();
  StaticObject floor(scene.System(), {0, -thickness * 0.5f, 0}, {0, 0, 0}, {200, thickness, 200});
  // 100 unit boxes in a grid 1.5 apart, 0.5 to 3.5 above the floor so they land at different times.
  std::vector<std::unique_ptr<DynamicObject>> boxes;
  const int side = 10;
  for (int k = 0; k < side * side; ++k) {
    const float x = (static_cast<float>(k % side) - side * 0.5f) * 1.5f;
    const float z = (static_cast<float>(k / side) - side * 0.5f) * 1.5f;
    boxes.push_back(
        std::make_unique<DynamicObject>(scene.System(), PhysVector3(x, 1.0f + static_cast<float>(k % 4), z),
                                        PhysVector3(1, 1, 1)));
  }
  for (int step = 0; step < 500; ++step) {
    scene.RunSteps(1);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      BodyState state;
      boxes[k]->GetState(state);
      const float sideways = std::sqrt(state.velocity.x * state.velocity.x + state.velocity.z * state.velocity.z);
      ASSERT_LT(sideways, 1.0f) << "box " << k << " thrown sideways at step " << step;
      // Landing at up to 12 m/s sinks a box for a step or two; it never goes through.
      ASSERT_GT(state.position.y, 0.2f) << "box " << k << " sank into the floor at step " << step;
      ASSERT_LT(std::fabs(state.position.x) + std::fabs(state.position.z), 40.0f) << "box " << k;
    }
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    BodyState state;
    boxes[k]->GetState(state);
    EXPECT_NEAR(state.position.y, 0.495f, 0.01f) << "box " << k << " is not resting on the floor";
  }
}

INSTANTIATE_TEST_SUITE_P(FloorThickness, FallingBoxesTest, ::testing::Values(10.0f, 1.0f));

}  // namespace
}  // namespace Nimbic
