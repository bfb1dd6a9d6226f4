/*
 * Drives the input manager with scripted SDL events and checks what its queries answer after each
 * sample. Each Case is a list of Steps. A Step may first call a hook on the Input, then pushes its
 * events, lets the window pump them, samples input, and compares every Expect against the query
 * Ask makes for it. Each case runs in a fresh PlatformEngine, so no state carries over between
 * cases. The later tests reach the same manager through named functions, run whole frames on a
 * stepped timer, and check that a frame's sample comes one frame after its pump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformEngine.h"

namespace Nimbic::Testing {
namespace {

// Picks which Input call Ask makes; the Bypass queries still answer while input is paused, and
// MouseX, MouseY and MouseZ read the per-sample motion and wheel deltas.
enum class Query {
  KeyPressed, KeyTriggered, KeyReleased, KeyPressedBypass, KeyTriggeredBypass, CurrentKey,
  MousePressed, MouseTriggered, MouseReleased, CurrentMouse, MouseX, MouseY, MouseZ, MousePositionX, MousePositionY,
};

// One check: the query, the key or button index it takes (ignored by the queries that take none),
// and the answer it must give, with true as 1 and false as 0.
struct Expect {
  Query query;
  int argument;
  int value;
};

// One pump and sample: the events the window pumps, then what the next sample answers.
struct Step {
  std::vector<SDL_Event> events;
  std::vector<Expect> expects;
  // Runs on the Input before the step's events are pushed, so a pause it sets already applies to
  // them.
  std::function<void(Input&)> before = {};
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

// Maps an Expect onto the one Input call it names and widens the answer to int, so booleans become
// 0 or 1 and the position is truncated toward zero.
int Ask(const Input& input, const Expect& expect) {
  int a = expect.argument;
  switch (expect.query) {
    case Query::KeyPressed: return input.IsKeyPressed(a);
    case Query::KeyTriggered: return input.IsKeyTriggered(a);
    case Query::KeyReleased: return input.IsKeyReleased(a);
    case Query::KeyPressedBypass: return input.IsKeyPressedBypass(a);
    case Query::KeyTriggeredBypass: return input.IsKeyTriggeredBypass(a);
    case Query::CurrentKey: return input.GetCurrentKeyPressed();
    case Query::MousePressed: return input.IsMousePressed(a);
    case Query::MouseTriggered: return input.IsMouseTriggered(a);
    case Query::MouseReleased: return input.IsMouseReleased(a);
    case Query::CurrentMouse: return input.GetCurrentMousePressed();
    case Query::MouseX: return input.GetMouseDeltaX();
    case Query::MouseY: return input.GetMouseDeltaY();
    case Query::MouseZ: return input.GetMouseDeltaZ();
    case Query::MousePositionX: return static_cast<int>(input.GetMousePosition().x);
    case Query::MousePositionY: return static_cast<int>(input.GetMousePosition().y);
  }
  // Reached only for a Query value outside the enum; no case expects -999, so such a check fails
  // rather than passing.
  return -999;
}

// Codes the key queries take for A, Enter, the two Ctrl keys and Up, and the index the mouse
// queries take for the right button; the left button is 0 in the cases below.
constexpr int kA = 0x1E;
constexpr int kEnter = 0x1C;
constexpr int kLeftCtrl = 0x1D;
constexpr int kRightCtrl = 0x9D;
constexpr int kUp = 0xC8;
constexpr int kRightButton = 1;

// Builds every case with events made by e, so window events carry e's window ID; the test calls
// this once per engine and picks a case by index, so the list order must not change between calls.
std::vector<Case> Cases(const PlatformEngine& e) {
  using Q = Query;
  // Worked numbers the cases rely on: motions of (3,-4) and (2,1) add up to 5 and -3; wheel
  // notches of 1 and 2 give 360, so one notch counts 120 and a flipped notch -120; two motions of
  // 2000000000 would reach 4000000000, so X stops at 2147483647 and Y at the int minimum. Buttons
  // are left 0, right 1, X1 3. After focus loss, key 5 and button 3 report released although they
  // were never down.
  return {
      {"a key held for three samples is triggered in the first only and released after it goes up",
       {
           {{e.KeyDown(SDL_SCANCODE_A)},
            {{Q::KeyPressed, kA, 1}, {Q::KeyTriggered, kA, 1}, {Q::KeyReleased, kA, 0}, {Q::CurrentKey, 0, kA}}},
           {{}, {{Q::KeyPressed, kA, 1}, {Q::KeyTriggered, kA, 0}, {Q::KeyReleased, kA, 0}}},
           {{}, {{Q::KeyPressed, kA, 1}, {Q::KeyTriggered, kA, 0}}},
           {{e.KeyUp(SDL_SCANCODE_A)},
            {{Q::KeyPressed, kA, 0}, {Q::KeyReleased, kA, 1}, {Q::CurrentKey, 0, -1}}},
           {{}, {{Q::KeyReleased, kA, 0}}},
       }},
      {"extended keys carry 0x80 and are told apart from their base keys",
       {
           {{e.KeyDown(SDL_SCANCODE_RCTRL), e.KeyDown(SDL_SCANCODE_UP)},
            {{Q::KeyPressed, kRightCtrl, 1}, {Q::KeyPressed, kUp, 1}, {Q::KeyPressed, kLeftCtrl, 0},
             {Q::CurrentKey, 0, kRightCtrl}}},
       }},
      {"losing the focus releases every key and button, and nothing stays stuck after it comes back",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.MouseButton(SDL_BUTTON_LEFT, true)},
            {{Q::KeyPressed, kA, 1}, {Q::MousePressed, 0, 1}}},
           {{e.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
            {{Q::KeyPressed, kA, 0}, {Q::KeyReleased, kA, 1}, {Q::KeyReleased, 5, 1}, {Q::MousePressed, 0, 0},
             {Q::MouseReleased, 0, 1}, {Q::MouseReleased, 3, 1}, {Q::CurrentKey, 0, -1}}},
           {{e.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
            {{Q::KeyPressed, kA, 0}, {Q::KeyTriggered, kA, 0}, {Q::KeyReleased, kA, 0}, {Q::MousePressed, 0, 0}}},
       }},
      {"input paused until Enter answers only bypass queries, and Enter lifts the pause in its own sample",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.MouseMotion(4, 4)},
            {{Q::KeyPressed, kA, 0}, {Q::KeyTriggered, kA, 0}, {Q::KeyPressedBypass, kA, 1},
             {Q::KeyTriggeredBypass, kA, 1}, {Q::CurrentKey, 0, -1}, {Q::MouseX, 0, 0}},
            [](Input& input) { input.PauseInputUntilKeyTriggered(kEnter); }},
           {{e.MouseButton(SDL_BUTTON_LEFT, true)},
            {{Q::KeyPressed, kA, 0}, {Q::MousePressed, 0, 0}, {Q::CurrentMouse, 0, -1}}},
           {{e.KeyDown(SDL_SCANCODE_RETURN)},
            {{Q::KeyPressed, kEnter, 1}, {Q::KeyTriggered, kEnter, 1}, {Q::KeyPressed, kA, 1},
             {Q::MousePressed, 0, 1}}},
       }},
      {"an out-of-range pause key does not pause",
       {
           {{e.KeyDown(SDL_SCANCODE_A)}, {{Q::KeyPressed, kA, 1}}, [](Input& input) {
              // The case name treats 256 as out of range, so the request is ignored and A reads
              // pressed in this same step.
              input.PauseInputUntilKeyTriggered(256);
            }},
       }},
      {"mouse motion and wheel add up over a sample and start again from zero",
       {
           {{e.MouseMotion(3, -4), e.MouseMotion(2, 1), e.MouseWheel(1), e.MouseWheel(2),
             e.MouseButton(SDL_BUTTON_RIGHT, true)},
            {{Q::MouseX, 0, 5}, {Q::MouseY, 0, -3}, {Q::MouseZ, 0, 360}, {Q::MousePressed, kRightButton, 1},
             {Q::MouseTriggered, kRightButton, 1}, {Q::CurrentMouse, 0, kRightButton}}},
           {{},
            {{Q::MouseX, 0, 0}, {Q::MouseY, 0, 0}, {Q::MouseZ, 0, 0}, {Q::MousePressed, kRightButton, 1},
             {Q::MouseTriggered, kRightButton, 0}}},
           {{e.MouseButton(SDL_BUTTON_RIGHT, false), e.MouseWheel(1, true), e.MouseButton(SDL_BUTTON_X1, true)},
            {{Q::MouseReleased, kRightButton, 1}, {Q::MouseZ, 0, -120}, {Q::MousePressed, 3, 1},
             {Q::CurrentMouse, 0, 3}}},
       }},
      {"motion beyond 32 bits saturates",
       {
           {{e.MouseMotion(2000000000, -2000000000), e.MouseMotion(2000000000, -2000000000)},
            {{Q::MouseX, 0, 2147483647}, {Q::MouseY, 0, -2147483647 - 1}}},
       }},
      {"indices outside the arrays answer false",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.MouseButton(SDL_BUTTON_LEFT, true)},
            {{Q::KeyPressed, 256, 0}, {Q::KeyPressed, -1, 0}, {Q::KeyTriggered, 1000000, 0},
             {Q::KeyReleased, -7, 0}, {Q::KeyPressedBypass, 300, 0}, {Q::MousePressed, 4, 0},
             {Q::MouseTriggered, -1, 0}, {Q::MouseReleased, 99, 0}}},
       }},
      {"a key tapped between two samples is down and triggered in the first and released in the next",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.KeyUp(SDL_SCANCODE_A)},
            {{Q::KeyTriggered, kA, 1}, {Q::KeyPressed, kA, 1}, {Q::KeyReleased, kA, 0}, {Q::CurrentKey, 0, kA}}},
           {{}, {{Q::KeyTriggered, kA, 0}, {Q::KeyPressed, kA, 0}, {Q::KeyReleased, kA, 1}}},
           {{}, {{Q::KeyReleased, kA, 0}}},
       }},
      {"a held key let go and pressed again between two samples is released and triggered at once",
       {
           {{e.KeyDown(SDL_SCANCODE_A)}, {{Q::KeyTriggered, kA, 1}}},
           {{e.KeyUp(SDL_SCANCODE_A), e.KeyDown(SDL_SCANCODE_A)},
            {{Q::KeyPressed, kA, 1}, {Q::KeyTriggered, kA, 1}, {Q::KeyReleased, kA, 1}}},
           {{}, {{Q::KeyPressed, kA, 1}, {Q::KeyTriggered, kA, 0}, {Q::KeyReleased, kA, 0}}},
       }},
      {"two taps of one key between two samples count as one press, and key repeats are no presses",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.KeyUp(SDL_SCANCODE_A), e.KeyDown(SDL_SCANCODE_A), e.KeyUp(SDL_SCANCODE_A)},
            {{Q::KeyTriggered, kA, 1}, {Q::KeyReleased, kA, 0}}},
           {{e.KeyDown(SDL_SCANCODE_A)}, {{Q::KeyTriggered, kA, 1}, {Q::KeyReleased, kA, 1}}},
           {{e.KeyDown(SDL_SCANCODE_A), e.KeyDown(SDL_SCANCODE_A)}, {{Q::KeyTriggered, kA, 0}, {Q::KeyPressed, kA, 1}}},
       }},
      {"a mouse click between two samples is triggered in the first and released in the next",
       {
           {{e.MouseButton(SDL_BUTTON_LEFT, true), e.MouseButton(SDL_BUTTON_LEFT, false)},
            {{Q::MouseTriggered, 0, 1}, {Q::MousePressed, 0, 1}, {Q::MouseReleased, 0, 0}, {Q::CurrentMouse, 0, 0}}},
           {{}, {{Q::MouseTriggered, 0, 0}, {Q::MousePressed, 0, 0}, {Q::MouseReleased, 0, 1}}},
       }},
      {"a tap before the focus goes is dropped with everything else",
       {
           {{e.KeyDown(SDL_SCANCODE_A), e.KeyUp(SDL_SCANCODE_A), e.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
            {{Q::KeyTriggered, kA, 0}, {Q::KeyPressed, kA, 0}}},
       }},
      {"the mouse position is where the last event left the cursor, read at the sample",
       {
           {{e.MouseMotion(5, 5, 100, 40), e.MouseMotion(-3, 2, 97, 42)},
            {{Q::MousePositionX, 0, 97}, {Q::MousePositionY, 0, 42}, {Q::MouseX, 0, 2}}},
           {{}, {{Q::MousePositionX, 0, 97}, {Q::MousePositionY, 0, 42}, {Q::MouseX, 0, 0}}},
           {{e.MouseMotion(0, 0, 640, 1)},
            {{Q::MousePositionX, 0, 640}, {Q::MousePositionY, 0, 1}}, [](Input& input) {
              // Set before the third pump: the position still follows the motion to (640, 1) while
              // input is paused, whereas the pause case shows deltas reading 0.
              input.PauseInputUntilKeyTriggered(kEnter);
            }},
       }},
      {"keys without a code leave the state alone",
       {
           {{e.KeyDown(SDL_SCANCODE_F20)}, {{Q::CurrentKey, 0, -1}}},
       }},
  };
}

TEST(InputEvents, PushedEventsDriveTheSampledStates) {
  // The cases need an engine to build their events; each then runs in a fresh one.
  std::size_t caseCount;
  {
    PlatformEngine probe;
    // Only the count is kept; the probe is destroyed at the closing brace, before any case runs.
    caseCount = Cases(probe).size();
  }
  for (std::size_t i = 0; i < caseCount; ++i) {
    PlatformEngine engine;
    // Rebuilt against this engine so its window events carry this engine's window ID; copied out
    // of the temporary vector.
    Case c = Cases(engine)[i];
    SCOPED_TRACE(c.name);
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
      const Step& step = c.steps[s];
      // The hook runs first, so a pause it requests filters this step's events.
      if (step.before) step.before(engine.GetInput());
      // The window pumps the pushed events and input then samples, so their effects show in this
      // step and not a frame later.
      engine.PumpAndSample(step.events);
      for (const Expect& expect : step.expects) {
        // The message names the step and the query's position in the enum, within the case named
        // by the trace.
        EXPECT_EQ(Ask(engine.GetInput(), expect), expect.value)
            << "step " << s << ", query " << static_cast<int>(expect.query) << "(" << expect.argument << ")";
      }
    }
  }
}

TEST(InputEvents, NamedFunctionsAnswerOtherManagers) {
  PlatformEngine engine;
  // F7 reads as key 0x41 and the motion as (7, -2); one pump and sample makes both visible to the
  // named calls.
  engine.PumpAndSample({engine.KeyDown(SDL_SCANCODE_F7), engine.MouseMotion(7, -2)});
  Manager& input = engine.GetEngine().GetManager("Input");
  EXPECT_TRUE(CallNamed<bool(int)>(input, "IsKeyTriggered", 0x41));
  EXPECT_TRUE(CallNamed<bool(int)>(input, "IsKeyPressed", 0x41));
  EXPECT_EQ(CallNamed<int()>(input, "GetCurrentKeyPressed"), 0x41);
  // The extra parentheses keep the comma in the template argument from splitting the macro's
  // arguments.
  EXPECT_EQ((CallNamed<std::pair<int, int>()>(input, "GetMouseDelta")), std::make_pair(7, -2));
  EXPECT_EQ(CallNamed<int()>(input, "GetMouseDeltaX"), 7);
  // ClearInput drops the sampled state at once: the held key reads released and the delta reads
  // zero, with no new pump.
  CallNamed<void()>(input, "ClearInput");
  EXPECT_FALSE(CallNamed<bool(int)>(input, "IsKeyPressed", 0x41));
  EXPECT_TRUE(CallNamed<bool(int)>(input, "IsKeyReleased", 0x41));
  EXPECT_EQ(CallNamed<int()>(input, "GetMouseDeltaX"), 0);
  // The key is still down on the keyboard: the next sample sees it go down again.
  CallNamed<void()>(input, "UpdateInput");
  EXPECT_TRUE(CallNamed<bool(int)>(input, "IsKeyTriggered", 0x41));
}

// At a low frame rate every tap is shorter than a frame: each must still be seen once.
TEST(InputEvents, EveryTapShorterThanAFrameIsSeenOnce) {
  PlatformEngine engine;
  // Every frame lasts 0.1 s, and each tap below presses and lets go within one such frame.
  engine.GetTimer().mStep = 0.1f;
  constexpr int kTaps = 10;
  int keyTriggered = 0, keyReleased = 0, clickTriggered = 0, clickReleased = 0;
  // Runs one frame past the last tap: a sample sees only the previous frame's pump, so the sample
  // of frame k counts the trigger of tap k-1 and the release of tap k-2, which gives 10 triggers
  // and 9 releases over frames 1 to 10.
  for (int frame = 0; frame <= kTaps; ++frame) {
    std::vector<SDL_Event> taps;
    if (frame < kTaps) {
      taps = {engine.KeyDown(SDL_SCANCODE_SPACE), engine.KeyUp(SDL_SCANCODE_SPACE),
              engine.MouseButton(SDL_BUTTON_RIGHT, true), engine.MouseButton(SDL_BUTTON_RIGHT, false)};
    }
    engine.RunFrame(taps);
    const Input& input = engine.GetInput();
    keyTriggered += input.IsKeyTriggered(0x39);
    keyReleased += input.IsKeyReleased(0x39);
    clickTriggered += input.IsMouseTriggered(kRightButton);
    clickReleased += input.IsMouseReleased(kRightButton);
  }
  // This extra frame samples the release of the tenth tap, which brings each release count to 10.
  engine.RunFrame();
  keyReleased += engine.GetInput().IsKeyReleased(0x39);
  clickReleased += engine.GetInput().IsMouseReleased(kRightButton);
  EXPECT_EQ(keyTriggered, kTaps);
  EXPECT_EQ(keyReleased, kTaps);
  EXPECT_EQ(clickTriggered, kTaps);
  EXPECT_EQ(clickReleased, kTaps);
}

TEST(InputEvents, KeysReachTheSampleOneFrameAfterThePumpThatReceivedThem) {
  PlatformEngine engine;
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_A)});
  EXPECT_FALSE(engine.GetInput().IsKeyPressed(kA)) << "the frame's sample ran before its pump";
  engine.RunFrame();
  // The next frame's sample is the first to see the key, and it sees the key as newly down.
  EXPECT_TRUE(engine.GetInput().IsKeyTriggered(kA));
}

}  // namespace
}  // namespace Nimbic::Testing
