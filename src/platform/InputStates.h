#pragma once
// One sample of each input device, laid out as the engine's queries read them.
#include <cstdint>

namespace Nimbic {

constexpr int kMouseButtonCount = 4;
constexpr int kJoystickButtonCount = 128;
constexpr int kJoystickAxisCount = 4;
constexpr int kPadCount = 4;

// Button bytes hold 0x80 while down, as every per-button array of the input manager does.
constexpr std::uint8_t kDownBit = 0x80;

// Relative motion since the previous sample; the wheel counts 120 per notch.
struct MouseState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  std::uint8_t buttons[kMouseButtonCount] = {};
};

// Axes in 0..65535 with the centre at 32767: x, y, z and z-rotation.
struct JoystickState {
  std::int32_t axes[kJoystickAxisCount] = {32767, 32767, 32767, 32767};
  std::uint8_t buttons[kJoystickButtonCount] = {};
};

// A game pad in the numbering scripts use: button masks, triggers 0..255, sticks with y up.
struct PadState {
  std::uint16_t buttons = 0;
  std::uint8_t leftTrigger = 0;
  std::uint8_t rightTrigger = 0;
  std::int16_t thumbLX = 0;
  std::int16_t thumbLY = 0;
  std::int16_t thumbRX = 0;
  std::int16_t thumbRY = 0;
};

}  // namespace Nimbic
