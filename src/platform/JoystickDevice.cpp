/*
 * Owns at most one open SDL joystick, the first attached one, and converts its axes and buttons
 * into a JoystickState; Refresh reopens a device after a detach.
 */
#include "platform/JoystickDevice.h"

#include <algorithm>
#include <cmath>

namespace Nimbic {

void JoystickDevice::Refresh() {
  if (mJoystick && !SDL_JoystickGetAttached(mJoystick)) Close();
  if (!mJoystick && SDL_NumJoysticks() > 0) mJoystick = SDL_JoystickOpen(0);
}

void JoystickDevice::Close() {
  if (mJoystick) SDL_JoystickClose(mJoystick);
  mJoystick = nullptr;
}

void JoystickDevice::Read(JoystickState& state) const {
  if (!mJoystick) return;
  // Axes the device lacks keep their old values, and buttons it lacks are written as up; clamp
  // also turns a negative count from SDL into 0.
  int axes = std::min(SDL_JoystickNumAxes(mJoystick), kJoystickAxisCount);
  for (int i = 0; i < axes; ++i) state.axes[i] = JoystickAxisFromSdl(SDL_JoystickGetAxis(mJoystick, i));
  int buttons = std::clamp(SDL_JoystickNumButtons(mJoystick), 0, kJoystickButtonCount);
  for (int i = 0; i < kJoystickButtonCount; ++i) {
    state.buttons[i] = i < buttons && SDL_JoystickGetButton(mJoystick, i) ? kDownBit : 0;
  }
}

// For example, -32768 scales to -32767 and lands on 0, 0 stays at 32767, and 32767 scales to 32768
// and lands on 65535.
std::int32_t JoystickAxisFromSdl(Sint16 value) {
  // The two halves have different lengths (32768 below the centre, 32767 above it in SDL).
  double scale = value < 0 ? 32767.0 / 32768.0 : 32768.0 / 32767.0;
  return 32767 + static_cast<std::int32_t>(std::lround(value * scale));
}

}  // namespace Nimbic
