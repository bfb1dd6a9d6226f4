#pragma once
// Keyboard, mouse, joystick and game-pad state per frame. Keyboard and mouse state is built
// from the window's events, so events pushed by a program count like real ones; the joystick
// and the pad are polled as the window's pump last updated them. Each sample derives the
// triggered (went down) and released (went up) flags from the previous one, together with the
// presses and releases the events reported in between: a tap shorter than a frame is seen.
//
// Named functions (other managers call them with exactly these signatures):
//   bool(int) IsKeyPressed, IsKeyTriggered, IsKeyReleased, IsKeyPressedBypass,
//             IsKeyTriggeredBypass, IsJoyPressed/Triggered/Released, IsMousePressed/...
//   int() GetCurrentKeyPressed, GetCurrentMousePressed, GetCurrentJoyPressed,
//         GetMouseDeltaX, GetMouseDeltaY, GetMouseDeltaZ
//   std::pair<int, int>() GetMouseDelta;  float() GetJoyXAxis, GetJoyYAxis, GetJoyZAxis, GetJoyWAxis
//   void() UpdateInput, ClearInput;  void(int) PauseInputUntilKeyTriggered
//   void(const SDL_Event&) UpdateWinProc
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Manager.h"
#include "math/MathTypes.h"
#include "platform/ButtonTaps.h"
#include "platform/DirectInputKeys.h"
#include "platform/GamePadDevice.h"
#include "platform/InputStates.h"
#include "platform/JoystickDevice.h"
#include "platform/PadButtons.h"
#include "platform/PadVibration.h"

namespace Nimbic {

class Scripting;

class Input final : public Manager {
 public:
  // Pad "buttons" that stand for the triggers; a trigger counts as pressed above 30.
  static constexpr int kLeftTrigger = 0x11111111;
  static constexpr int kRightTrigger = 0x22222222;

  Input() = default;
  ~Input() override;

  void RegisterFunctions() override;
  void Initialize() override;
  void Update() override;

  // Samples every device now; the text of the frame is kept.
  void UpdateInput();
  // Every event of the window's pump passes through here.
  void UpdateWinProc(const SDL_Event& event);

  bool IsKeyPressed(int key) const;
  bool IsKeyTriggered(int key) const;
  bool IsKeyReleased(int key) const;
  bool IsJoyPressed(int button) const;
  bool IsJoyTriggered(int button) const;
  bool IsJoyReleased(int button) const;
  bool IsMousePressed(int button) const;
  bool IsMouseTriggered(int button) const;
  bool IsMouseReleased(int button) const;
  bool IsControllerPressed(int pad, int button) const;
  bool IsControllerTriggered(int pad, int button) const;
  bool IsControllerReleased(int pad, int button) const;
  bool IsControllerActive(int pad) const;

  int GetCurrentKeyPressed() const;
  int GetCurrentMousePressed() const;
  int GetCurrentJoyPressed() const;
  std::pair<int, int> GetMouseDelta() const;
  int GetMouseDeltaX() const;
  int GetMouseDeltaY() const;
  int GetMouseDeltaZ() const;
  // The cursor in window pixels (from the top left) at the last sample; not affected by a pause.
  Vector2 GetMousePosition() const;
  float GetJoyXAxis() const;
  float GetJoyYAxis() const;
  float GetJoyZAxis() const;
  float GetJoyWAxis() const;
  float GetLeftStickDeltaX(int pad) const;
  float GetLeftStickDeltaY(int pad) const;
  float GetRightStickDeltaX(int pad) const;
  float GetRightStickDeltaY(int pad) const;

  void AddVibration(int pad, float left, float right, float duration, float fade);
  void ClearInput();
  bool IsKeyPressedBypass(int key) const;
  bool IsKeyTriggeredBypass(int key) const;
  void PauseInputUntilKeyTriggered(int key);
  std::string GetWrittenText() const { return mWrittenText; }
  std::string GetSpecialCharacters() const { return mSpecialCharacters; }
  // Binds Input:GetMousePosition; called as input starts, once graphics has bound Vector2.
  void BindMousePosition(Scripting& scripting);

 private:
  // The script class "InputManager" and the global "Input".
  void BindScriptClass(Scripting& scripting);
  bool IsWindowActive();
  void StopVibration();
  void SampleMouse();
  void SampleKeyboard();
  void SampleJoystick();
  void UpdatePad();
  void OnKeyDown(const SDL_KeyboardEvent& key);
  void OnKeyUp(const SDL_KeyboardEvent& key);
  void OnText(const char* text);
  void OnMouseButton(const SDL_MouseButtonEvent& button, bool down);
  void OnJoyButton(const SDL_JoyButtonEvent& button, bool down);
  void OnControllerButton(const SDL_ControllerButtonEvent& button, bool down);
  void OnControllerAxis(const SDL_ControllerAxisEvent& axis);
  void OnDeviceChange();
  // Drops what the devices hold between samples: nothing of it belongs to this window any more.
  void ReleaseHeldInput();
  void ForgetTaps();

  float JoyAxis(int axis) const;

  // Held state as the events left it, read at each sample.
  std::uint8_t mHeldKeys[kKeyCodeCount] = {};
  std::uint8_t mHeldMouseButtons[kMouseButtonCount] = {};
  std::int32_t mPendingMouseX = 0;
  std::int32_t mPendingMouseY = 0;
  std::int32_t mPendingMouseZ = 0;
  int mLatestMouseX = 0;
  int mLatestMouseY = 0;
  ButtonTaps<kKeyCodeCount> mKeyTaps;
  ButtonTaps<kMouseButtonCount> mMouseTaps;
  ButtonTaps<kJoystickButtonCount> mJoyTaps;

  std::string mWrittenText;
  std::string mSpecialCharacters;
  std::uint8_t mKeys[kKeyCodeCount] = {};
  std::uint8_t mPreviousKeys[kKeyCodeCount] = {};
  std::uint8_t mKeysTriggered[kKeyCodeCount] = {};
  std::uint8_t mKeysReleased[kKeyCodeCount] = {};
  MouseState mMouseState;
  MouseState mPreviousMouseState;
  Vector2 mMousePosition;
  std::uint8_t mMouseTriggered[kMouseButtonCount] = {};
  std::uint8_t mMouseReleased[kMouseButtonCount] = {};
  JoystickState mJoyState;
  JoystickState mPreviousJoyState;
  std::uint8_t mJoyTriggered[kJoystickButtonCount] = {};
  std::uint8_t mJoyReleased[kJoystickButtonCount] = {};
  int mPadResult[kPadCount] = {kPadNotConnected, kPadNotConnected, kPadNotConnected, kPadNotConnected};
  PadState mPadState[kPadCount];
  // Only pad 0 is polled; the others stay as they started.
  PadButtons mPadButtons;
  // Only pad 0 is polled and vibrated.
  PadVibration mVibration;
  bool mPaused = false;
  int mPauseKey = 0;

  bool mDevicesStarted = false;
  JoystickDevice mJoystick;
  GamePadDevice mGamePad;
};

}  // namespace Nimbic
