#pragma once
// Flies the manager's camera from the keyboard and mouse while the debug camera is enabled:
// W/S/A/D/R/F move along the view axes, the left mouse button turns, left shift runs.
#include "graphics/display/Camera.h"

namespace Nimbic {

class Manager;

class DebugCamera {
 public:
  // input answers the named calls "IsKeyPressed", "IsMousePressed", "GetMouseDeltaX" and
  // "GetMouseDeltaY"; missing answers count as false or 0.
  void Step(Camera& camera, Manager& input, float frameTime, float aspectRatio);

 private:
  float mYaw = 0.0f;
  float mPitch = 0.0f;
};

}  // namespace Nimbic
