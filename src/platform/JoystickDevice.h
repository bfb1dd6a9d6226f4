#pragma once
// The first attached joystick, read as axes in 0..65535 and 128 button bytes.
#include <SDL2/SDL_joystick.h>

#include "platform/InputStates.h"

namespace Nimbic {

class JoystickDevice {
 public:
  JoystickDevice() = default;
  JoystickDevice(const JoystickDevice&) = delete;
  JoystickDevice& operator=(const JoystickDevice&) = delete;
  ~JoystickDevice() { Close(); }

  // Drops a detached device and opens the first attached one when none is open.
  void Refresh();
  void Close();
  bool IsOpen() const { return mJoystick != nullptr; }
  // Whether an event's joystick id names this device.
  bool IsDevice(SDL_JoystickID id) const { return mJoystick && SDL_JoystickInstanceID(mJoystick) == id; }
  // The device's current state; the state is left alone when no device is open.
  void Read(JoystickState& state) const;

 private:
  SDL_Joystick* mJoystick = nullptr;
};

// SDL's -32768..32767 onto 0..65535 with SDL's 0 landing on the centre 32767.
std::int32_t JoystickAxisFromSdl(Sint16 value);

}  // namespace Nimbic
