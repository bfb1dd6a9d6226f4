#pragma once
// The first game controller, read in the pad layout scripts know (button masks, triggers
// 0..255, stick y up) and driven with motor speeds.
#include <SDL2/SDL_gamecontroller.h>

#include "platform/InputStates.h"

namespace Nimbic {

// Pad read results: 0 when the pad answered, otherwise "not connected".
constexpr int kPadConnected = 0;
constexpr int kPadNotConnected = 1167;

// Button masks of the pad's 16-bit button word.
enum PadButton : std::uint16_t {
  kPadDpadUp = 0x0001,
  kPadDpadDown = 0x0002,
  kPadDpadLeft = 0x0004,
  kPadDpadRight = 0x0008,
  kPadStart = 0x0010,
  kPadBack = 0x0020,
  kPadLeftThumb = 0x0040,
  kPadRightThumb = 0x0080,
  kPadLeftShoulder = 0x0100,
  kPadRightShoulder = 0x0200,
  kPadA = 0x1000,
  kPadB = 0x2000,
  kPadX = 0x4000,
  kPadY = 0x8000,
};

class GamePadDevice {
 public:
  GamePadDevice() = default;
  GamePadDevice(const GamePadDevice&) = delete;
  GamePadDevice& operator=(const GamePadDevice&) = delete;
  // Stops the motors: a pad must not keep shaking after the engine is gone.
  ~GamePadDevice() { Close(); }

  // Drops a detached controller and opens the first attached one when none is open.
  void Refresh();
  void Close();
  // Fills state and returns kPadConnected, or zeroes it and returns kPadNotConnected.
  int Read(PadState& state) const;
  void SetMotorSpeeds(std::uint16_t left, std::uint16_t right);
  // Whether an event's joystick id names this controller.
  bool IsDevice(SDL_JoystickID id) const;

  // The button word's mask of an SDL controller button; 0 for buttons the pad layout lacks.
  static std::uint16_t MaskOfButton(Uint8 sdlButton);
  // A trigger axis (0..32767 in SDL) as the pad's 0..255.
  static std::uint8_t TriggerFromAxis(Sint16 value);

 private:
  SDL_GameController* mController = nullptr;
};

}  // namespace Nimbic
