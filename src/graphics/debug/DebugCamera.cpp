/*
 * Moves a camera each frame from key and mouse state read through the manager's named calls.
 * Turning adds mouse deltas to the stored yaw and pitch. Moving adds steps along the camera's
 * current axes, and the new angles are applied last.
 */
#include "graphics/debug/DebugCamera.h"

#include "engine/Manager.h"

namespace Nimbic {
namespace {

constexpr int kLeftShift = 0x2A;
constexpr int kKeyW = 0x11, kKeyS = 0x1F, kKeyA = 0x1E, kKeyD = 0x20, kKeyR = 0x13, kKeyF = 0x21;
constexpr float kWalkSpeed = 15.0f;
constexpr float kRunSpeed = 45.0f;
constexpr float kDegreesPerMouseUnit = 0.4f;

}  // namespace

void DebugCamera::Step(Camera& camera, Manager& input, float frameTime, float aspectRatio) {
  const auto pressed = [&input](int key) { return CallNamed<bool(int)>(input, "IsKeyPressed", key); };
  const float speed = pressed(kLeftShift) ? kRunSpeed : kWalkSpeed;
  // Distance per frame: walking at 15 for a 0.02 s frame moves 0.3 units.
  const float step = speed * frameTime;

  const int deltaX = CallNamed<int()>(input, "GetMouseDeltaX");
  const int deltaY = CallNamed<int()>(input, "GetMouseDeltaY");
  camera.SetAspectRatio(aspectRatio);
  if (CallNamed<bool(int)>(input, "IsMousePressed", 0)) {
    mYaw += static_cast<float>(deltaX) * kDegreesPerMouseUnit;
    mPitch += static_cast<float>(deltaY) * kDegreesPerMouseUnit;
  }

  // The axes come from the previous frame's angles, since BuildAngles runs only after the moves.
  const Vector3 right = camera.GetWorldRight();
  const Vector3 up = camera.GetWorldUp();
  const Vector3 forward = camera.GetWorldForward();
  if (pressed(kKeyW)) camera.AddToPosition(forward * step);
  if (pressed(kKeyS)) camera.AddToPosition(forward * -step);
  if (pressed(kKeyA)) camera.AddToPosition(right * -step);
  if (pressed(kKeyD)) camera.AddToPosition(right * step);
  if (pressed(kKeyR)) camera.AddToPosition(up * step);
  if (pressed(kKeyF)) camera.AddToPosition(up * -step);
  camera.BuildAngles(mPitch, mYaw, 0.0f);
}

}  // namespace Nimbic
