/*
 * Collects SDL events through UpdateWinProc into held arrays, pending mouse deltas and per-device
 * tap edges. Once per frame, UpdateInput turns these into current and previous states plus
 * triggered and released bytes, and the script queries read those bytes. Update clears everything
 * while the window is inactive. A pause hides keys, mouse and joystick from the queries until the
 * chosen key is triggered, but the Bypass queries still see the keys. Only pad 0 is read and
 * driven, and its vibration effects advance once per frame.
 */
#include "platform/InputManager.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/InputScriptDocs.h"
#include "platform/VirtualKeys.h"
#include "scripting/Scripting.h"

namespace Nimbic {

namespace {

// Each wheel notch adds 120 to the z delta, so two notches up in one frame give 240.
constexpr int kWheelDeltaPerNotch = 120;
constexpr float kJoyAxisScale = 3.051851e-05f;
constexpr double kStickScale = 3.0518043793392844e-05;

// Event values come from anywhere (pushed events included): sums saturate instead of overflowing.
void AddSaturated(std::int32_t& total, std::int64_t delta) {
  // The sum is taken in 64 bits, so a huge relative motion clamps to the int32 limits instead of
  // wrapping.
  std::int64_t sum = static_cast<std::int64_t>(total) + delta;
  total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// SDL's left, right, middle and first extra button become 0..3. Other buttons, including the
// second extra one, are ignored.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

// Returns the smallest index held, or -1 when none is. With keys 30 and 17 both down, 17 is
// returned.
int LowestDown(const std::uint8_t* states, int count) {
  for (int i = 0; i < count; ++i) {
    if (states[i] & kDownBit) return i;
  }
  return -1;
}

// A pointer to member lets one helper serve all four stick axes. A reading of 32767 gives about
// 1.0, and a null pad from an out-of-range index gives 0.
float StickDelta(const PadState* state, std::int16_t PadState::*stick) {
  return state ? static_cast<float>(state->*stick * kStickScale) : 0.0f;
}

// Indices come from scripts: one outside its array is misuse, reported once and answered with
// the default.
bool InRange(int value, int count, const char* what) {
  if (value >= 0 && value < count) return true;
  Log(LogOnce, "Input: %s %d is outside 0..%d.\n", what, value, count - 1);
  return false;
}

bool KeyBit(const std::uint8_t* keys, int key) {
  return InRange(key, kKeyCodeCount, "key code") && (keys[key] & kDownBit);
}

bool JoyBit(const std::uint8_t* buttons, int button) {
  return InRange(button, kJoystickButtonCount, "joystick button") && (buttons[button] & kDownBit);
}

bool MouseBit(const std::uint8_t* buttons, int button) {
  return InRange(button, kMouseButtonCount, "mouse button") && (buttons[button] & kDownBit);
}

// Null for an out-of-range pad; the stick getters turn that into 0.
const PadState* FindPad(int pad, const PadState* states) {
  return InRange(pad, kPadCount, "pad") ? &states[pad] : nullptr;
}

std::uint32_t PadBits(int button) {
  return PadButtons::BitsOfButton(button, Input::kLeftTrigger, Input::kRightTrigger);
}

}  // namespace

Input::~Input() {
  // Devices go before the subsystem that owns them; closing the pad stops its motors.
  mGamePad.Close();
  mJoystick.Close();
  // The subsystem is quit only if Initialize started it, which balances its single
  // SDL_InitSubSystem call.
  if (mDevicesStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::RegisterFunctions() {
  // Class-table registration runs only when UseClassTable says so; script binding below runs
  // whenever there is an owner.
  if (UseClassTable<Input>()) {
    NIMBIC_REGISTER_FUNCTION(&Input::UpdateInput);
    NIMBIC_REGISTER_FUNCTION(&Input::UpdateWinProc);
    NIMBIC_REGISTER_FUNCTION(&Input::IsKeyPressed);
    NIMBIC_REGISTER_FUNCTION(&Input::IsJoyPressed);
    NIMBIC_REGISTER_FUNCTION(&Input::IsMousePressed);
    NIMBIC_REGISTER_FUNCTION(&Input::IsKeyTriggered);
    NIMBIC_REGISTER_FUNCTION(&Input::IsJoyTriggered);
    NIMBIC_REGISTER_FUNCTION(&Input::IsMouseTriggered);
    NIMBIC_REGISTER_FUNCTION(&Input::IsKeyReleased);
    NIMBIC_REGISTER_FUNCTION(&Input::IsJoyReleased);
    NIMBIC_REGISTER_FUNCTION(&Input::IsMouseReleased);
    NIMBIC_REGISTER_FUNCTION(&Input::GetCurrentKeyPressed);
    NIMBIC_REGISTER_FUNCTION(&Input::GetCurrentMousePressed);
    NIMBIC_REGISTER_FUNCTION(&Input::GetCurrentJoyPressed);
    NIMBIC_REGISTER_FUNCTION(&Input::GetMouseDelta);
    NIMBIC_REGISTER_FUNCTION(&Input::GetMouseDeltaX);
    NIMBIC_REGISTER_FUNCTION(&Input::GetMouseDeltaY);
    NIMBIC_REGISTER_FUNCTION(&Input::GetMouseDeltaZ);
    NIMBIC_REGISTER_FUNCTION(&Input::GetJoyXAxis);
    NIMBIC_REGISTER_FUNCTION(&Input::GetJoyYAxis);
    NIMBIC_REGISTER_FUNCTION(&Input::GetJoyZAxis);
    NIMBIC_REGISTER_FUNCTION(&Input::GetJoyWAxis);
    NIMBIC_REGISTER_FUNCTION(&Input::ClearInput);
    NIMBIC_REGISTER_FUNCTION(&Input::IsKeyPressedBypass);
    NIMBIC_REGISTER_FUNCTION(&Input::IsKeyTriggeredBypass);
    NIMBIC_REGISTER_FUNCTION(&Input::PauseInputUntilKeyTriggered);
  }
  if (Engine* owner = GetOwner()) {
    BindScriptClass(owner->GetScripting());
    // The script runs after the bindings, so it can already use the InputManager methods and the
    // Input global.
    owner->GetScripting().RunFile("../assets/scripts/Input.lua");
  }
}

void Input::BindScriptClass(Scripting& s) {
  RegisterInputScriptDocs();
  s.BindClass<Input>("InputManager");
  s.BindMethod<Input>("UpdateInput", &Input::UpdateInput);
  s.BindMethod<Input>("IsKeyPressed", &Input::IsKeyPressed);
  s.BindMethod<Input>("IsKeyTriggered", &Input::IsKeyTriggered);
  s.BindMethod<Input>("IsKeyReleased", &Input::IsKeyReleased);
  s.BindMethod<Input>("IsJoyPressed", &Input::IsJoyPressed);
  s.BindMethod<Input>("IsJoyTriggered", &Input::IsJoyTriggered);
  s.BindMethod<Input>("IsJoyReleased", &Input::IsJoyReleased);
  s.BindMethod<Input>("IsMousePressed", &Input::IsMousePressed);
  s.BindMethod<Input>("IsMouseTriggered", &Input::IsMouseTriggered);
  s.BindMethod<Input>("IsMouseReleased", &Input::IsMouseReleased);
  s.BindMethod<Input>("IsControllerPressed", &Input::IsControllerPressed);
  s.BindMethod<Input>("IsControllerTriggered", &Input::IsControllerTriggered);
  s.BindMethod<Input>("IsControllerReleased", &Input::IsControllerReleased);
  s.BindMethod<Input>("IsControllerActive", &Input::IsControllerActive);
  s.BindMethod<Input>("GetCurrentKeyPressed", &Input::GetCurrentKeyPressed);
  s.BindMethod<Input>("GetCurrentMousePressed", &Input::GetCurrentMousePressed);
  s.BindMethod<Input>("GetCurrentJoyPressed", &Input::GetCurrentJoyPressed);
  s.BindMethod<Input>("GetMouseDeltaX", &Input::GetMouseDeltaX);
  s.BindMethod<Input>("GetMouseDeltaY", &Input::GetMouseDeltaY);
  s.BindMethod<Input>("GetMouseDeltaZ", &Input::GetMouseDeltaZ);
  s.BindMethod<Input>("GetJoyXAxis", &Input::GetJoyXAxis);
  s.BindMethod<Input>("GetJoyYAxis", &Input::GetJoyYAxis);
  s.BindMethod<Input>("GetJoyZAxis", &Input::GetJoyZAxis);
  s.BindMethod<Input>("GetJoyWAxis", &Input::GetJoyWAxis);
  s.BindMethod<Input>("GetLeftStickDeltaX", &Input::GetLeftStickDeltaX);
  s.BindMethod<Input>("GetLeftStickDeltaY", &Input::GetLeftStickDeltaY);
  s.BindMethod<Input>("GetRightStickDeltaX", &Input::GetRightStickDeltaX);
  s.BindMethod<Input>("GetRightStickDeltaY", &Input::GetRightStickDeltaY);
  s.BindMethod<Input>("AddVibration", &Input::AddVibration);
  s.BindMethod<Input>("ClearInput", &Input::ClearInput);
  s.BindMethod<Input>("IsKeyPressedBypass", &Input::IsKeyPressedBypass);
  s.BindMethod<Input>("IsKeyTriggeredBypass", &Input::IsKeyTriggeredBypass);
  s.BindMethod<Input>("PauseInputUntilKeyTriggered", &Input::PauseInputUntilKeyTriggered);
  s.BindMethod<Input>("GetWrittenText", &Input::GetWrittenText);
  s.BindMethod<Input>("GetSpecialCharacters", &Input::GetSpecialCharacters);
  // Scripts reach this instance through the global named Input.
  s.AddGlobalReference<Input>("Input", this);
}

// The result is the graphics manager's Vector2, bound after this manager registers; once every
// manager has registered it is there (not in a run without graphics, where there is no cursor).
void Input::BindMousePosition(Scripting& s) {
  if (s.FindBoundType(typeid(Vector2))) s.BindMethod<Input>("GetMousePosition", &Input::GetMousePosition);
}

void Input::Initialize() {
  if (Engine* owner = GetOwner()) BindMousePosition(owner->GetScripting());
  mPaused = false;
  ClearInput();
  mJoyState = JoystickState{};
  mPreviousJoyState = JoystickState{};
  int x = 0;
  int y = 0;
  // Seeds the position from the current cursor, so GetMousePosition is meaningful before any
  // motion event.
  SDL_GetMouseState(&x, &y);
  mLatestMouseX = x;
  mLatestMouseY = y;
  mMousePosition = Vector2(static_cast<float>(x), static_cast<float>(y));
  // Input is read in the background too, as long as the window counts as active.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The subsystem is started once. A failed start leaves mDevicesStarted false and skips the
  // device refresh, and OnDeviceChange then ignores device events.
  if (!mDevicesStarted) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log(LogAlways, "Input: joysticks and game controllers are unavailable: %s\n", SDL_GetError());
      return;
    }
    mDevicesStarted = true;
  }
  mJoystick.Refresh();
  mGamePad.Refresh();
  // This stored result decides whether UpdatePad reads the pad at all.
  mPadResult[0] = mGamePad.Read(mPadState[0]);
}

void Input::Update() {
  mWrittenText.clear();
  mSpecialCharacters.clear();
  // An inactive window drops the sampled state, pending motion and unsampled edges and stops the
  // motors, so nothing pressed before focus left fires later.
  if (!IsWindowActive()) {
    ClearInput();
    mPendingMouseX = mPendingMouseY = mPendingMouseZ = 0;
    ForgetTaps();
    StopVibration();
    return;
  }
  UpdateInput();
}

bool Input::IsWindowActive() {
  Engine* owner = GetOwner();
  // Asks the manager named Window by name. Without an owner the window counts as inactive, so
  // Update keeps input cleared.
  return owner && CallNamed<bool()>(owner->GetManager("Window"), "IsActive");
}

void Input::StopVibration() { mGamePad.SetMotorSpeeds(0, 0); }

// The joysticks are not updated here: the window's pump updates them and delivers their events,
// so the state read here and the presses reported since the previous sample tell one story.
void Input::UpdateInput() {
  // These copy the held state into the current arrays first. The tap samples that follow compare
  // current with previous and fold in the edges, so they must come after.
  SampleMouse();
  SampleKeyboard();
  SampleJoystick();
  mKeyTaps.Sample(mPreviousKeys, mKeys, mKeysTriggered, mKeysReleased);
  mMouseTaps.Sample(mPreviousMouseState.buttons, mMouseState.buttons, mMouseTriggered, mMouseReleased);
  mJoyTaps.Sample(mPreviousJoyState.buttons, mJoyState.buttons, mJoyTriggered, mJoyReleased);
  UpdatePad();
  // The pause is cleared during this sample, so queries made after it already answer normally.
  if (mPaused && (mKeysTriggered[mPauseKey] & kDownBit)) mPaused = false;
}

void Input::SampleMouse() {
  // Motion and wheel accumulated since the last sample become this sample's deltas, and the
  // accumulators restart at zero. Motions of 3 and -1 pixels give an x of 2.
  mPreviousMouseState = mMouseState;
  mMouseState.x = mPendingMouseX;
  mMouseState.y = mPendingMouseY;
  mMouseState.z = mPendingMouseZ;
  mPendingMouseX = mPendingMouseY = mPendingMouseZ = 0;
  mMousePosition = Vector2(static_cast<float>(mLatestMouseX), static_cast<float>(mLatestMouseY));
  std::memcpy(mMouseState.buttons, mHeldMouseButtons, sizeof mHeldMouseButtons);
}

void Input::SampleKeyboard() {
  // Previous must be saved before the held keys overwrite current.
  std::memcpy(mPreviousKeys, mKeys, sizeof mKeys);
  std::memcpy(mKeys, mHeldKeys, sizeof mHeldKeys);
}

void Input::SampleJoystick() {
  // With no joystick open, both states keep their last values.
  if (!mJoystick.IsOpen()) return;
  mPreviousJoyState = mJoyState;
  mJoystick.Read(mJoyState);
}

void Input::UpdatePad() {
  if (mPadResult[0] != kPadConnected) {
    // Polled again only when a device comes or goes.
    mPadState[0] = PadState{};
    mPadButtons.Clear();
    return;
  }
  // If this read fails, mPadResult changes, and later frames skip the pad until a device event
  // reads it again.
  mPadResult[0] = mGamePad.Read(mPadState[0]);
  mPadButtons.Sample(mPadState[0]);
  Engine* owner = GetOwner();
  // Effects advance by the engine's frame time, or by zero without an owner.
  MotorSpeeds speeds = mVibration.Advance(owner ? owner->GetFrameTime() : 0.0f);
  // Speeds are sent every frame, which renews the device's one-second rumble bound.
  mGamePad.SetMotorSpeeds(speeds.left, speeds.right);
}

void Input::UpdateWinProc(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: OnKeyDown(event.key); break;
    case SDL_KEYUP: OnKeyUp(event.key); break;
    case SDL_TEXTINPUT: OnText(event.text.text); break;
    case SDL_MOUSEMOTION:
      // Relative motion accumulates until the next SampleMouse; only the latest absolute position
      // is kept.
      AddSaturated(mPendingMouseX, event.motion.xrel);
      AddSaturated(mPendingMouseY, event.motion.yrel);
      mLatestMouseX = event.motion.x;
      mLatestMouseY = event.motion.y;
      break;
    case SDL_MOUSEWHEEL: {
      // Flipped wheels report an inverted y, so the sign is restored. Widening first lets the
      // negation of the smallest int32 fit.
      std::int64_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -std::int64_t{event.wheel.y}
                                                                             : std::int64_t{event.wheel.y};
      AddSaturated(mPendingMouseZ, notches * kWheelDeltaPerNotch);
      break;
    }
    case SDL_MOUSEBUTTONDOWN: OnMouseButton(event.button, true); break;
    case SDL_MOUSEBUTTONUP: OnMouseButton(event.button, false); break;
    case SDL_JOYBUTTONDOWN: OnJoyButton(event.jbutton, true); break;
    case SDL_JOYBUTTONUP: OnJoyButton(event.jbutton, false); break;
    case SDL_CONTROLLERBUTTONDOWN: OnControllerButton(event.cbutton, true); break;
    case SDL_CONTROLLERBUTTONUP: OnControllerButton(event.cbutton, false); break;
    case SDL_CONTROLLERAXISMOTION: OnControllerAxis(event.caxis); break;
    case SDL_WINDOWEVENT:
      // Losing focus drops every held key and button and any pending motion, so nothing stays held
      // while another window has the keyboard.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldInput();
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    // Any device arriving or leaving reopens and rereads both devices.
    case SDL_CONTROLLERDEVICEREMOVED: OnDeviceChange(); break;
    default: break;
  }
}

void Input::OnKeyDown(const SDL_KeyboardEvent& key) {
  if (std::uint8_t code = DirectInputKeyFromScancode(key.keysym.scancode)) {
    // A repeat of a held key is no new press.
    if (!(mHeldKeys[code] & kDownBit)) mKeyTaps.Press(code);
    mHeldKeys[code] = kDownBit;
  }
  // Special characters come from the keysym, apart from the key code table, so a key without a
  // code can still add one.
  if (std::uint8_t virtualKey = VirtualKeyFromKeysym(key.keysym)) mSpecialCharacters += static_cast<char>(virtualKey);
}

void Input::OnKeyUp(const SDL_KeyboardEvent& key) {
  if (std::uint8_t code = DirectInputKeyFromScancode(key.keysym.scancode)) {
    // Only a key that was held gets a release edge, so an up event without a matching down reports
    // no release.
    if (mHeldKeys[code] & kDownBit) mKeyTaps.Release(code);
    mHeldKeys[code] = 0;
  }
}

void Input::OnText(const char* text) {
  // The event's buffer is fixed; a pushed event need not terminate it.
  for (std::size_t i = 0; i < SDL_TEXTINPUTEVENT_TEXT_SIZE && text[i] != '\0'; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Only printable ASCII bytes are kept. Every byte of a multi-byte UTF-8 character is 0x80 or
    // above and is dropped.
    if (byte >= 0x20 && byte < 0x7F) mWrittenText += static_cast<char>(byte);
  }
}

void Input::OnMouseButton(const SDL_MouseButtonEvent& button, bool down) {
  // Button events also carry a position, which keeps the latest position current without motion
  // events.
  mLatestMouseX = button.x;
  mLatestMouseY = button.y;
  int index = MouseButtonIndex(button.button);
  if (index < 0) return;
  // Edges are reported only when the held state changes, so a repeated down or up event adds no
  // tap.
  const bool held = mHeldMouseButtons[index] & kDownBit;
  if (down && !held) mMouseTaps.Press(index);
  if (!down && held) mMouseTaps.Release(index);
  mHeldMouseButtons[index] = down ? kDownBit : 0;
}

void Input::OnJoyButton(const SDL_JoyButtonEvent& button, bool down) {
  // Events from other joysticks are ignored. No held array is kept here: the pressed state comes
  // from reading the joystick, and ButtonTaps ignores button numbers out of range.
  if (!mJoystick.IsDevice(button.which)) return;
  if (down) {
    mJoyTaps.Press(button.button);
  } else {
    mJoyTaps.Release(button.button);
  }
}

void Input::OnControllerButton(const SDL_ControllerButtonEvent& button, bool down) {
  // Buttons outside the pad layout map to mask 0.
  if (mGamePad.IsDevice(button.which)) mPadButtons.Report(GamePadDevice::MaskOfButton(button.button), down);
}

void Input::OnControllerAxis(const SDL_ControllerAxisEvent& axis) {
  if (!mGamePad.IsDevice(axis.which)) return;
  // A trigger becomes a button bit once its 0..255 value exceeds kTriggerThreshold. Each trigger
  // axis event reports up or down, so the bit follows the trigger.
  const bool down = GamePadDevice::TriggerFromAxis(axis.value) > PadButtons::kTriggerThreshold;
  if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) mPadButtons.Report(PadButtons::kLeftTriggerBit, down);
  if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) mPadButtons.Report(PadButtons::kRightTriggerBit, down);
}

void Input::OnDeviceChange() {
  // Device events that arrive before the subsystem has started are ignored.
  if (!mDevicesStarted) return;
  mJoystick.Refresh();
  mGamePad.Refresh();
  mPadResult[0] = mGamePad.Read(mPadState[0]);
}

void Input::ReleaseHeldInput() {
  std::memset(mHeldKeys, 0, sizeof mHeldKeys);
  std::memset(mHeldMouseButtons, 0, sizeof mHeldMouseButtons);
  mPendingMouseX = mPendingMouseY = mPendingMouseZ = 0;
  ForgetTaps();
}

void Input::ForgetTaps() {
  mKeyTaps.Forget();
  mMouseTaps.Forget();
  mJoyTaps.Forget();
  mPadButtons.ForgetReports();
}

void Input::ClearInput() {
  std::memset(mKeys, 0, sizeof mKeys);
  std::memset(mPreviousKeys, 0, sizeof mPreviousKeys);
  std::memset(mKeysTriggered, 0, sizeof mKeysTriggered);
  // Released bytes are filled with kDownBit, so after a clear every key, mouse and joystick button
  // reads as released until the next sample. Triggered bytes are zeroed.
  std::memset(mKeysReleased, kDownBit, sizeof mKeysReleased);
  std::memset(mMouseTriggered, 0, sizeof mMouseTriggered);
  std::memset(mMouseReleased, kDownBit, sizeof mMouseReleased);
  std::memset(mJoyTriggered, 0, sizeof mJoyTriggered);
  std::memset(mJoyReleased, kDownBit, sizeof mJoyReleased);
  // Mouse deltas and buttons are zeroed; the joystick state is left as it is.
  mMouseState = MouseState{};
}

// While paused these answer false. The Bypass forms below ignore the pause, so a script can watch
// for the key that ends it.
bool Input::IsKeyPressed(int key) const { return !mPaused && KeyBit(mKeys, key); }
bool Input::IsKeyTriggered(int key) const { return !mPaused && KeyBit(mKeysTriggered, key); }
bool Input::IsKeyReleased(int key) const { return !mPaused && KeyBit(mKeysReleased, key); }
bool Input::IsKeyPressedBypass(int key) const { return KeyBit(mKeys, key); }
bool Input::IsKeyTriggeredBypass(int key) const { return KeyBit(mKeysTriggered, key); }
bool Input::IsJoyPressed(int button) const { return !mPaused && JoyBit(mJoyState.buttons, button); }
bool Input::IsJoyTriggered(int button) const { return !mPaused && JoyBit(mJoyTriggered, button); }
bool Input::IsJoyReleased(int button) const { return !mPaused && JoyBit(mJoyReleased, button); }
bool Input::IsMousePressed(int button) const { return !mPaused && MouseBit(mMouseState.buttons, button); }
bool Input::IsMouseTriggered(int button) const { return !mPaused && MouseBit(mMouseTriggered, button); }
bool Input::IsMouseReleased(int button) const { return !mPaused && MouseBit(mMouseReleased, button); }

// Only the first pad is ever sampled; the others have nothing down.
bool Input::IsControllerPressed(int pad, int button) const {
  // FindPad checks the index and logs misuse; any pad other than 0 then answers false.
  return FindPad(pad, mPadState) && pad == 0 && mPadButtons.IsPressed(PadBits(button));
}

bool Input::IsControllerTriggered(int pad, int button) const {
  return FindPad(pad, mPadState) && pad == 0 && mPadButtons.IsTriggered(PadBits(button));
}

bool Input::IsControllerReleased(int pad, int button) const {
  return FindPad(pad, mPadState) && pad == 0 && mPadButtons.IsReleased(PadBits(button));
}

bool Input::IsControllerActive(int pad) const {
  // Answers from the result of the last stored read, not from a fresh read.
  return FindPad(pad, mPadState) && mPadResult[pad] == kPadConnected;
}

// Each getter returns -1 while paused or when nothing is held.
int Input::GetCurrentKeyPressed() const { return mPaused ? -1 : LowestDown(mKeys, kKeyCodeCount); }
int Input::GetCurrentMousePressed() const { return mPaused ? -1 : LowestDown(mMouseState.buttons, kMouseButtonCount); }
int Input::GetCurrentJoyPressed() const { return mPaused ? -1 : LowestDown(mJoyState.buttons, kJoystickButtonCount); }

std::pair<int, int> Input::GetMouseDelta() const {
  // Deltas read zero while paused, but the sample still consumes the accumulated motion.
  return mPaused ? std::pair{0, 0} : std::pair{mMouseState.x, mMouseState.y};
}
int Input::GetMouseDeltaX() const { return mPaused ? 0 : mMouseState.x; }
int Input::GetMouseDeltaY() const { return mPaused ? 0 : mMouseState.y; }
int Input::GetMouseDeltaZ() const { return mPaused ? 0 : mMouseState.z; }
// The position is returned even while paused.
Vector2 Input::GetMousePosition() const { return mMousePosition; }

float Input::JoyAxis(int axis) const {
  // Callers pass only 0..3. A reading of 32767 gives 0, and 0 gives about -1.0.
  return mPaused ? 0.0f : static_cast<float>(mJoyState.axes[axis] - 32767) * kJoyAxisScale;
}
float Input::GetJoyXAxis() const { return JoyAxis(0); }
float Input::GetJoyYAxis() const { return JoyAxis(1); }
float Input::GetJoyZAxis() const { return JoyAxis(2); }
float Input::GetJoyWAxis() const { return JoyAxis(3); }

// Stick values ignore the pause and read zero for an out-of-range pad.
float Input::GetLeftStickDeltaX(int pad) const { return StickDelta(FindPad(pad, mPadState), &PadState::thumbLX); }
float Input::GetLeftStickDeltaY(int pad) const { return StickDelta(FindPad(pad, mPadState), &PadState::thumbLY); }
float Input::GetRightStickDeltaX(int pad) const { return StickDelta(FindPad(pad, mPadState), &PadState::thumbRX); }
float Input::GetRightStickDeltaY(int pad) const { return StickDelta(FindPad(pad, mPadState), &PadState::thumbRY); }

void Input::AddVibration(int pad, float left, float right, float duration, float fade) {
  if (!InRange(pad, kPadCount, "pad")) return;
  // Pads other than the first are never driven; their effects would only pile up.
  if (pad == 0) mVibration.Add(left, right, duration, fade);
}

void Input::PauseInputUntilKeyTriggered(int key) {
  // The range check keeps mPauseKey a valid index into mKeysTriggered for UpdateInput, and an
  // invalid key never pauses input.
  if (!InRange(key, kKeyCodeCount, "key code")) return;
  mPaused = true;
  mPauseKey = key;
}

}  // namespace Nimbic
