/*
 * Drives DebugCamera::Step with a fake input manager and checks the Camera it updates. Each step
 * takes the elapsed seconds and an aspect ratio. Keys move the position along the view axes at 15
 * units per second, or three times that with the shift case. Mouse deltas turn the view only while
 * the left button is held, and the yaw accumulates across steps.
 */
#include "graphics/debug/DebugCamera.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Manager.h"

namespace Nimbic {
namespace {

// Answers the Input named calls the debug camera makes from plain fields.
class FakeInput final : public Manager {
 public:
  FakeInput() {
    if (!UseClassTable<FakeInput>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeInput::IsKeyPressed);
    NIMBIC_REGISTER_FUNCTION(&FakeInput::IsMousePressed);
    NIMBIC_REGISTER_FUNCTION(&FakeInput::GetMouseDeltaX);
    NIMBIC_REGISTER_FUNCTION(&FakeInput::GetMouseDeltaY);
  }
  bool IsKeyPressed(int key) { return keys.count(key) > 0; }
  // Only button 0 is ever reported as pressed, and only while leftButton is set.
  bool IsMousePressed(int button) { return button == 0 && leftButton; }
  int GetMouseDeltaX() { return deltaX; }
  int GetMouseDeltaY() { return deltaY; }

  std::set<int> keys;
  bool leftButton = false;
  int deltaX = 0, deltaY = 0;
};

constexpr float kTolerance = 1e-4f;

TEST(DebugCameraTest, KeysMoveAlongTheViewAxesAtWalkOrRunSpeed) {
  struct Case {
    const char* what;
    std::set<int> keys;
    Vector3 expected;  // after one half-second step, looking along +z
  } cases[] = {
      {"W forward", {0x11}, {0, 0, 7.5f}},     {"S back", {0x1F}, {0, 0, -7.5f}},
      {"A left", {0x1E}, {-7.5f, 0, 0}},       {"D right", {0x20}, {7.5f, 0, 0}},
      {"R up", {0x13}, {0, 7.5f, 0}},          {"F down", {0x21}, {0, -7.5f, 0}},
      {"shift runs", {0x11, 0x2A}, {0, 0, 22.5f}}, {"nothing", {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeInput input;
    input.keys = c.keys;
    Camera camera;
    DebugCamera debugCamera;
    // Half a second at 15 units per second gives the 7.5 expected above, and the shift case
    // triples it to 22.5. The last argument becomes the camera's aspect ratio.
    debugCamera.Step(camera, input, 0.5f, 2.0f);
    EXPECT_NEAR(camera.GetPosition().x, c.expected.x, kTolerance) << c.what;
    EXPECT_NEAR(camera.GetPosition().y, c.expected.y, kTolerance) << c.what;
    EXPECT_NEAR(camera.GetPosition().z, c.expected.z, kTolerance) << c.what;
    EXPECT_EQ(camera.GetWorldPosition(), camera.GetPosition()) << c.what;
    EXPECT_FLOAT_EQ(camera.GetAspectRatio(), 2.0f) << c.what;
  }
}

TEST(DebugCameraTest, TheMouseTurnsOnlyWhileTheLeftButtonIsHeld) {
  FakeInput input;
  Camera camera;
  DebugCamera debugCamera;
  input.deltaX = 225;  // 90 degrees of yaw
  // With the button up the delta is ignored and forward stays +z. Once the button is held, the
  // same 225 units turn 90 degrees, which is 0.4 degrees per unit.
  debugCamera.Step(camera, input, 0.0f, 1.0f);
  EXPECT_NEAR(camera.GetWorldForward().z, 1.0f, kTolerance);
  input.leftButton = true;
  debugCamera.Step(camera, input, 0.0f, 1.0f);
  EXPECT_NEAR(camera.GetWorldForward().x, 1.0f, kTolerance);
  // The angles accumulate: another 90 degrees turns to -z.
  debugCamera.Step(camera, input, 0.0f, 1.0f);
  EXPECT_NEAR(camera.GetWorldForward().z, -1.0f, kTolerance);
  // Now W walks along the turned view.
  input.leftButton = false;
  input.keys = {0x11};
  // One second along the turned forward of -z moves 15 units to z = -15. The mouse delta is still
  // set but has no effect with the button up.
  debugCamera.Step(camera, input, 1.0f, 1.0f);
  EXPECT_NEAR(camera.GetPosition().z, -15.0f, kTolerance);
}

}  // namespace
}  // namespace Nimbic
