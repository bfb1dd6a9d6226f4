/*
 * Drives the engine's input layer through SDL virtual joysticks: SetUp attaches a plain four-axis
 * stick, and a test may add a game-controller pad whose rumble callback logs motor speeds into
 * gRumble. Each test sets virtual buttons and axes, then samples with PumpAndSample or runs whole
 * frames with RunFrame, and reads Input's pressed, triggered and released state, its axis values
 * and the rumble log. The engine is made after any pad it must see at start, and TearDown destroys
 * it before detaching the devices and quitting the joystick subsystem. Changes pushed with
 * SDL_JoystickUpdate between samples reach Input only through the engine's event pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "PlatformEngine.h"

namespace Nimbic::Testing {
namespace {

using Speeds = std::pair<Uint16, Uint16>;

// Motor speeds as the pad received them, consecutive repeats folded into one.
std::vector<Speeds> gRumble;

// Userdata is unused and 0 reports success to SDL. A repeated pair adds nothing, so the expected
// lists hold only changes.
int RecordRumble(void*, Uint16 low, Uint16 high) {
  if (gRumble.empty() || gRumble.back() != Speeds{low, high}) gRumble.emplace_back(low, high);
  return 0;
}

// The controller maps a trigger's full raw range onto 0..32767.
Sint16 TriggerAxis(int value) { return static_cast<Sint16>(2 * value - 32768); }

constexpr int kStickAxes = 4;
constexpr int kStickButtons = 130;  // more than the 128 the joystick state holds

// A plain four-axis joystick and, behind it, a game controller: the joystick queries read the
// first device, the pad queries the first game controller.
class GameControllerTest : public ::testing::Test {
 protected:
  // gRumble outlives each test, so it is cleared first; the stick's 130 buttons include two past
  // what the input state holds.
  void SetUp() override {
    gRumble.clear();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc stick{};
    stick.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    stick.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    stick.naxes = kStickAxes;
    stick.nbuttons = kStickButtons;
    stick.name = "Test stick";
    mStickIndex = SDL_JoystickAttachVirtualEx(&stick);
    ASSERT_GE(mStickIndex, 0) << SDL_GetError();
    mStick = SDL_JoystickOpen(mStickIndex);
    ASSERT_NE(mStick, nullptr) << SDL_GetError();
  }

  void AttachPad() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Declared as a game controller with SDL's standard axis and button counts, so the
    // SDL_CONTROLLER_* constants index its virtual axes and buttons.
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Test pad";
    pad.Rumble = &RecordRumble;
    mPadIndex = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(mPadIndex, 0) << SDL_GetError();
    mPad = SDL_JoystickOpen(mPadIndex);
    ASSERT_NE(mPad, nullptr) << SDL_GetError();
  }

  void DetachPad() {
    // Closes the handle before detaching, and clears mPad so TearDown does not detach it again.
    SDL_JoystickClose(mPad);
    mPad = nullptr;
    SDL_JoystickDetachVirtual(mPadIndex);
  }

  void TearDown() override {
    // The engine goes before the devices and the subsystem it reads from.
    mEngine.reset();
    if (mPad) DetachPad();
    if (mStick) SDL_JoystickClose(mStick);
    SDL_JoystickDetachVirtual(mStickIndex);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  Input& GetInput() { return mEngine->GetInput(); }

  int mStickIndex = -1;
  int mPadIndex = -1;
  SDL_Joystick* mStick = nullptr;
  SDL_Joystick* mPad = nullptr;
  std::unique_ptr<PlatformEngine> mEngine;
};

TEST_F(GameControllerTest, PadButtonsTriggersAndSticks) {
  AttachPad();
  // Made after the pad is attached, so the pad is there from the engine's start.
  mEngine = std::make_unique<PlatformEngine>();
  mEngine->PumpAndSample();
  EXPECT_FALSE(GetInput().IsControllerPressed(0, Input::kLeftTrigger)) << "triggers at rest";
  SDL_JoystickSetVirtualButton(mPad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(mPad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed fully up
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // fully down
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerAxis(32767));
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerAxis(3500));  // 27 of 255: not pressed
  mEngine->PumpAndSample();

  Input& input = GetInput();
  EXPECT_TRUE(input.IsControllerActive(0));
  EXPECT_FALSE(input.IsControllerActive(1)) << "only the first pad is polled";
  // Button A reads as mask 0x1000 and d-pad left as 0x0004; both went down since the last sample,
  // so A is also triggered.
  EXPECT_TRUE(input.IsControllerPressed(0, 0x1000));
  EXPECT_TRUE(input.IsControllerTriggered(0, 0x1000));
  EXPECT_TRUE(input.IsControllerPressed(0, 0x0004));
  EXPECT_TRUE(input.IsControllerPressed(0, 0x1004)) << "any masked bit counts";
  EXPECT_FALSE(input.IsControllerPressed(0, 0x2000));
  EXPECT_TRUE(input.IsControllerPressed(0, Input::kLeftTrigger));
  EXPECT_FALSE(input.IsControllerPressed(0, Input::kRightTrigger));
  EXPECT_NEAR(input.GetLeftStickDeltaY(0), 1.0f, 1e-4f) << "stick y grows upwards";
  EXPECT_FLOAT_EQ(input.GetLeftStickDeltaX(0), 0.0f);
  // Raw 16384 on the right x reads 0.5 and 32767 on the right y reads -1: full deflection maps to
  // ±1.
  EXPECT_NEAR(input.GetRightStickDeltaX(0), 0.5f, 1e-4f);
  EXPECT_NEAR(input.GetRightStickDeltaY(0), -1.0f, 1e-4f);

  // Raising the right trigger from 27 to 35 of 255 makes it newly pressed, so it is triggered,
  // while A, still held, no longer is.
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerAxis(4500));  // 35 of 255
  mEngine->PumpAndSample();
  EXPECT_TRUE(input.IsControllerPressed(0, 0x1000));
  EXPECT_FALSE(input.IsControllerTriggered(0, 0x1000));
  EXPECT_TRUE(input.IsControllerTriggered(0, Input::kRightTrigger));

  // Only A changes: it reads released, while d-pad left, still down, does not.
  SDL_JoystickSetVirtualButton(mPad, SDL_CONTROLLER_BUTTON_A, 0);
  mEngine->PumpAndSample();
  EXPECT_FALSE(input.IsControllerPressed(0, 0x1000));
  EXPECT_TRUE(input.IsControllerReleased(0, 0x1000));
  EXPECT_FALSE(input.IsControllerReleased(0, 0x0004));

  // Pads outside 0..3 answer the defaults.
  EXPECT_FALSE(input.IsControllerPressed(4, 0x0004));
  EXPECT_FALSE(input.IsControllerTriggered(-1, 0x0004));
  EXPECT_FALSE(input.IsControllerReleased(1000, 0x0004));
  EXPECT_FALSE(input.IsControllerActive(-3));
  EXPECT_EQ(input.GetRightStickDeltaX(4), 0.0f);
}

TEST_F(GameControllerTest, JoystickButtonsAndAxes) {
  mEngine = std::make_unique<PlatformEngine>();
  Input& input = GetInput();
  mEngine->PumpAndSample();
  EXPECT_EQ(input.GetJoyXAxis(), 0.0f) << "a centred axis reads exactly 0";
  EXPECT_EQ(input.GetCurrentJoyPressed(), -1);

  // 32767 and -32768 read ±1, and ±16384 read ±0.5.
  SDL_JoystickSetVirtualAxis(mStick, 0, 32767);
  SDL_JoystickSetVirtualAxis(mStick, 1, -32768);
  SDL_JoystickSetVirtualAxis(mStick, 2, 16384);
  SDL_JoystickSetVirtualAxis(mStick, 3, -16384);
  SDL_JoystickSetVirtualButton(mStick, 5, 1);
  SDL_JoystickSetVirtualButton(mStick, 127, 1);
  SDL_JoystickSetVirtualButton(mStick, 129, 1);  // beyond the state: ignored
  mEngine->PumpAndSample();
  EXPECT_NEAR(input.GetJoyXAxis(), 1.0f, 1e-4f);
  EXPECT_NEAR(input.GetJoyYAxis(), -1.0f, 1e-4f);
  EXPECT_NEAR(input.GetJoyZAxis(), 0.5f, 1e-4f);
  EXPECT_NEAR(input.GetJoyWAxis(), -0.5f, 1e-4f);
  EXPECT_TRUE(input.IsJoyPressed(5));
  EXPECT_TRUE(input.IsJoyTriggered(5));
  EXPECT_TRUE(input.IsJoyPressed(127));
  // With 5 and 127 both down, the lower index is reported.
  EXPECT_EQ(input.GetCurrentJoyPressed(), 5);
  // 128 is past the held range, so button 129 set above never shows.
  EXPECT_FALSE(input.IsJoyPressed(128));
  EXPECT_FALSE(input.IsJoyPressed(-1));
  EXPECT_FALSE(input.IsControllerActive(0)) << "a plain joystick is no game pad";

  // 127 stays down across this sample, so it is held but not triggered.
  SDL_JoystickSetVirtualButton(mStick, 5, 0);
  mEngine->PumpAndSample();
  EXPECT_FALSE(input.IsJoyPressed(5));
  EXPECT_TRUE(input.IsJoyReleased(5));
  EXPECT_FALSE(input.IsJoyTriggered(127));

  // Pausing clears the joystick state at once: axes read 0, no button is held and the current
  // button is -1.
  input.PauseInputUntilKeyTriggered(0x1C);
  EXPECT_EQ(input.GetJoyXAxis(), 0.0f);
  EXPECT_FALSE(input.IsJoyPressed(127));
  EXPECT_EQ(input.GetCurrentJoyPressed(), -1);
}

TEST_F(GameControllerTest, RumbleFollowsTheVibrationEnvelope) {
  AttachPad();
  mEngine = std::make_unique<PlatformEngine>();
  // Each frame advances 0.25 s; over nine frames the speeds fall by about a quarter of full per
  // step before reaching 0, and repeats fold into six entries.
  mEngine->GetTimer().mStep = 0.25f;
  GetInput().AddVibration(0, 1.0f, 0.5f, 0.5f, 1.0f);
  for (int frame = 0; frame < 9; ++frame) mEngine->RunFrame();
  std::vector<Speeds> expected = {{65535, 32767}, {49152, 24576}, {32769, 16385}, {16386, 8194}, {3, 3}, {0, 0}};
  EXPECT_EQ(gRumble, expected);
}

TEST_F(GameControllerTest, RumbleClampsAndIgnoresPadsOutsideTheRange) {
  AttachPad();
  mEngine = std::make_unique<PlatformEngine>();
  mEngine->GetTimer().mStep = 0.5f;
  Input& input = GetInput();
  // Pads 4 and -1 are ignored and pad 1 is never driven, so only pad 0's vibrations reach the log.
  input.AddVibration(4, 1.0f, 1.0f, 10.0f, 0.0f);
  input.AddVibration(-1, 1.0f, 1.0f, 10.0f, 0.0f);
  input.AddVibration(1, 1.0f, 1.0f, 10.0f, 0.0f);  // a pad that is never driven
  input.AddVibration(0, 1.0f, 1.0f, 0.0f, 1.0f);
  input.AddVibration(0, 3.0f, -2.0f, 0.5f, 0.0f);
  mEngine->RunFrame();
  mEngine->GetTimer().mStep = 0.75f;  // a long frame overshoots the fade
  // By the third frame every envelope has run out and the motors read 0.
  mEngine->RunFrame();
  mEngine->RunFrame();
  std::vector<Speeds> expected = {{65535, 65535}, {65535, 32768}, {0, 0}};
  EXPECT_EQ(gRumble, expected);
}

TEST_F(GameControllerTest, RumbleStopsWhileTheWindowIsInactiveAndAtShutdown) {
  AttachPad();
  mEngine = std::make_unique<PlatformEngine>();
  GetInput().AddVibration(0, 1.0f, 1.0f, 100.0f, 0.0f);
  // Losing focus stops the motors and regaining it restarts them at full; Shutdown records a final
  // stop.
  mEngine->RunFrame({mEngine->WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  mEngine->RunFrame();
  mEngine->RunFrame({mEngine->WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  mEngine->RunFrame();
  mEngine->Shutdown();
  std::vector<Speeds> expected = {{65535, 65535}, {0, 0}, {65535, 65535}, {0, 0}};
  EXPECT_EQ(gRumble, expected);
}

// A press and a release that both happen between two samples: the device reports each at an
// update of its own, and only the window's pump hands the events over.
void Tap(SDL_Joystick* device, int button) {
  // Each SDL_JoystickUpdate makes SDL see the current virtual state, so press and release become
  // separate events waiting for the engine's pump.
  SDL_JoystickSetVirtualButton(device, button, 1);
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualButton(device, button, 0);
  SDL_JoystickUpdate();
}

TEST_F(GameControllerTest, ButtonTapsShorterThanAFrameAreSeen) {
  AttachPad();
  mEngine = std::make_unique<PlatformEngine>();
  Input& input = GetInput();
  mEngine->PumpAndSample();

  Tap(mStick, 7);
  Tap(mPad, SDL_CONTROLLER_BUTTON_X);
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerAxis(32767));
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualAxis(mPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerAxis(0));
  SDL_JoystickUpdate();
  // One sample sees each tap as triggered and pressed but not released; the release shows on the
  // next sample and is gone on the one after.
  mEngine->PumpAndSample();
  EXPECT_TRUE(input.IsJoyTriggered(7));
  EXPECT_TRUE(input.IsJoyPressed(7));
  EXPECT_FALSE(input.IsJoyReleased(7));
  // The pad's X button reads as mask 0x4000; mask 0x8000 and stick button 6 stay untouched.
  EXPECT_TRUE(input.IsControllerTriggered(0, 0x4000));
  EXPECT_TRUE(input.IsControllerPressed(0, 0x4000));
  EXPECT_FALSE(input.IsControllerReleased(0, 0x4000));
  EXPECT_TRUE(input.IsControllerTriggered(0, Input::kLeftTrigger));
  EXPECT_FALSE(input.IsControllerTriggered(0, 0x8000));
  EXPECT_FALSE(input.IsJoyTriggered(6));

  mEngine->PumpAndSample();
  EXPECT_FALSE(input.IsJoyTriggered(7));
  EXPECT_TRUE(input.IsJoyReleased(7));
  EXPECT_FALSE(input.IsControllerTriggered(0, 0x4000));
  EXPECT_TRUE(input.IsControllerReleased(0, 0x4000));
  EXPECT_TRUE(input.IsControllerReleased(0, Input::kLeftTrigger));

  mEngine->PumpAndSample();
  EXPECT_FALSE(input.IsJoyReleased(7));
  EXPECT_FALSE(input.IsControllerReleased(0, 0x4000));
}

TEST_F(GameControllerTest, AHeldButtonLetGoAndPressedAgainBetweenSamplesIsReleasedAndTriggered) {
  AttachPad();
  mEngine = std::make_unique<PlatformEngine>();
  Input& input = GetInput();
  SDL_JoystickSetVirtualButton(mStick, 3, 1);
  SDL_JoystickSetVirtualButton(mPad, SDL_CONTROLLER_BUTTON_A, 1);
  // Two samples, so the first press is no longer triggered when the re-press comes.
  mEngine->PumpAndSample();
  mEngine->PumpAndSample();
  ASSERT_TRUE(input.IsJoyPressed(3));
  ASSERT_FALSE(input.IsJoyTriggered(3));

  // For each device, a release and a new press each go through their own SDL_JoystickUpdate before
  // any sample.
  for (auto [device, button] : {std::pair{mStick, 3}, std::pair{mPad, int{SDL_CONTROLLER_BUTTON_A}}}) {
    SDL_JoystickSetVirtualButton(device, button, 0);
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(device, button, 1);
    SDL_JoystickUpdate();
  }
  // Both edges show in one sample: held, triggered and released together.
  mEngine->PumpAndSample();
  EXPECT_TRUE(input.IsJoyPressed(3));
  EXPECT_TRUE(input.IsJoyTriggered(3));
  EXPECT_TRUE(input.IsJoyReleased(3));
  EXPECT_TRUE(input.IsControllerPressed(0, 0x1000));
  EXPECT_TRUE(input.IsControllerTriggered(0, 0x1000));
  EXPECT_TRUE(input.IsControllerReleased(0, 0x1000));

  mEngine->PumpAndSample();
  EXPECT_FALSE(input.IsJoyTriggered(3));
  EXPECT_FALSE(input.IsJoyReleased(3));
  EXPECT_FALSE(input.IsControllerTriggered(0, 0x1000));
  EXPECT_FALSE(input.IsControllerReleased(0, 0x1000));
}

TEST_F(GameControllerTest, APadAttachedOrRemovedWhileRunningIsNoticed) {
  mEngine = std::make_unique<PlatformEngine>();
  mEngine->RunFrame();
  EXPECT_FALSE(GetInput().IsControllerActive(0));

  AttachPad();
  SDL_JoystickSetVirtualButton(mPad, SDL_CONTROLLER_BUTTON_B, 1);
  mEngine->RunFrame();  // the pump hands over the device change
  // The second frame samples the new pad, which shows B, mask 0x2000, held.
  mEngine->RunFrame();
  EXPECT_TRUE(GetInput().IsControllerActive(0));
  EXPECT_TRUE(GetInput().IsControllerPressed(0, 0x2000));

  DetachPad();
  // After removal the pad reads inactive and its held B is cleared, not left frozen.
  mEngine->RunFrame();
  mEngine->RunFrame();
  EXPECT_FALSE(GetInput().IsControllerActive(0));
  EXPECT_FALSE(GetInput().IsControllerPressed(0, 0x2000));
}

}  // namespace
}  // namespace Nimbic::Testing
