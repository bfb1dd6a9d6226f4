/*
 * Opens the first attached SDL game controller and translates its reads into the pad layout.
 * Buttons go through kButtonMasks into a 16-bit word, triggers are scaled to 0..255, and stick y
 * is negated. Read and SetMotorSpeeds do nothing useful until Refresh has opened a controller.
 * Close stops the rumble before it releases the handle, and the destructor calls Close.
 */
#include "platform/GamePadDevice.h"

#include <SDL2/SDL_joystick.h>

#include <algorithm>

namespace Nimbic {

namespace {

struct ButtonMask {
  SDL_GameControllerButton button;
  std::uint16_t mask;
};

// Buttons missing from this table, such as the guide button, have mask 0 in MaskOfButton and are
// never set by Read.
constexpr ButtonMask kButtonMasks[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

// Motors keep the last speeds until told otherwise; the bound only stops a stalled engine's pad.
constexpr Uint32 kRumbleSafetyMilliseconds = 1000;

// SDL reports stick y growing downwards; the pad layout has it growing upwards.
std::int16_t NegatedStick(Sint16 value) {
  // Negating -32768 gives 32768, which does not fit in int16, so it is clamped to 32767; 32767
  // becomes -32767.
  return static_cast<std::int16_t>(std::min(-static_cast<int>(value), 32767));
}

}  // namespace

void GamePadDevice::Refresh() {
  // A detached controller is closed first, so the loop below can open a replacement in the same
  // call.
  if (mController && !SDL_GameControllerGetAttached(mController)) Close();
  if (mController) return;
  // Plain joysticks that SDL cannot map as game controllers are skipped. If opening fails,
  // mController stays null and the next Refresh tries again.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    mController = SDL_GameControllerOpen(i);
    return;
  }
}

void GamePadDevice::Close() {
  if (!mController) return;
  // Zero speeds for zero time stop the motors before the handle is released.
  SDL_GameControllerRumble(mController, 0, 0, 0);
  SDL_GameControllerClose(mController);
  mController = nullptr;
}

int GamePadDevice::Read(PadState& state) const {
  state = PadState{};
  // The state is zeroed first, so a missing pad reads as nothing held and sticks centred.
  if (!mController || !SDL_GameControllerGetAttached(mController)) return kPadNotConnected;
  for (const ButtonMask& entry : kButtonMasks) {
    if (SDL_GameControllerGetButton(mController, entry.button)) state.buttons |= entry.mask;
  }
  state.leftTrigger = TriggerFromAxis(SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.rightTrigger = TriggerFromAxis(SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state.thumbLX = SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_LEFTX);
  state.thumbLY = NegatedStick(SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_LEFTY));
  state.thumbRX = SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_RIGHTX);
  state.thumbRY = NegatedStick(SDL_GameControllerGetAxis(mController, SDL_CONTROLLER_AXIS_RIGHTY));
  return kPadConnected;
}

bool GamePadDevice::IsDevice(SDL_JoystickID id) const {
  return mController && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(mController)) == id;
}

std::uint16_t GamePadDevice::MaskOfButton(Uint8 sdlButton) {
  for (const ButtonMask& entry : kButtonMasks) {
    if (entry.button == sdlButton) return entry.mask;
  }
  return 0;
}

std::uint8_t GamePadDevice::TriggerFromAxis(Sint16 value) {
  int clamped = std::max<int>(value, 0);
  // Rounds to the nearest step: 32767 gives 255, and 16384 gives (16384*255+16383)/32767 = 128.
  // Negative values count as 0.
  return static_cast<std::uint8_t>((clamped * 255 + 16383) / 32767);
}

void GamePadDevice::SetMotorSpeeds(std::uint16_t left, std::uint16_t right) {
  // Each call renews the one-second bound, so the motors keep running only while speeds are sent
  // again.
  if (mController) SDL_GameControllerRumble(mController, left, right, kRumbleSafetyMilliseconds);
}

}  // namespace Nimbic
