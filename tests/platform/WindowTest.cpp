/*
 * These tests check the window manager. It is reached by name from the engine, and its methods are
 * called by name with `CallNamed`, while the SDL window is checked directly. Size changes from
 * events are stored during the frame that pumps them. `Resize` stores its size at once, while
 * `Fullscreen` waits for the resulting size event. Focus, close and quit events set activity and
 * exiting, and events carrying another window's ID are ignored. Each event reaches the debug hook
 * before the input manager. Cursor confinement and visibility follow the debug UI state, F7 and
 * focus.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlatformEngine.h"

namespace Nimbic::Testing {
namespace {

// `CallNamed` needs the exact signature as its template argument. Calls below that give a wrong
// one would not reach the intended method.
Manager& WindowManager(PlatformEngine& engine) { return engine.GetEngine().GetManager("Window"); }

// The offscreen and dummy drivers keep no border state; on a desktop it is checked too.
bool DriverHasBorders() {
  std::string driver = SDL_GetCurrentVideoDriver();
  return driver != "offscreen" && driver != "dummy";
}

TEST(Window, StartsAsAnOpenGLWindowOfEightHundredBySixHundredWithFocus) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  SDL_Window* handle = CallNamed<SDL_Window*()>(window, "GetHandle");
  ASSERT_NE(handle, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(handle, &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 800u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetHeight"), 600u);
  Uint32 flags = SDL_GetWindowFlags(handle);
  EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
  // The dummy driver is left out of the OpenGL flag check.
  if (std::string(SDL_GetCurrentVideoDriver()) != "dummy") {
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
  }
  // With no window system nothing else can hold the focus.
  EXPECT_TRUE(CallNamed<bool()>(window, "IsActive"));
  EXPECT_FALSE(CallNamed<bool()>(window, "IsExiting"));
}

TEST(Window, SizeEventsSetTheSizeAndMarkTheFrameAsResized) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768)});
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 1024u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetHeight"), 768u);
  // 1024 / 768 = 1.3333334f as a float.
  EXPECT_EQ(CallNamed<float()>(window, "GetAspectRatio"), 1.3333334f);
  EXPECT_TRUE(CallNamed<bool()>(window, "WasResizedExternally"));
  engine.RunFrame();
  // The resized flag holds only for the frame whose pump delivered the event.
  EXPECT_FALSE(CallNamed<bool()>(window, "WasResizedExternally")) << "only for the frame of the event";
}

TEST(Window, AZeroHeightKeepsTheLastFiniteAspectRatio) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768)});
  // A height of 0 is stored, but the ratio stays at the last finite value, 1024/768, instead of
  // dividing by zero.
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 0)});
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetHeight"), 0u);
  float ratio = CallNamed<float()>(window, "GetAspectRatio");
  EXPECT_TRUE(std::isfinite(ratio));
  EXPECT_EQ(ratio, 1.3333334f);
  // A negative width is stored as 0, and the ratio keeps 1.3333334f.
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, -5, -5)});
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 0u);
  EXPECT_EQ(CallNamed<float()>(window, "GetAspectRatio"), 1.3333334f);
}

TEST(Window, ResizeIsWindowedAndStoresTheSizeAtOnce) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  SDL_Window* handle = engine.GetWindow().GetHandle();
  // Going fullscreen first shows that `Resize` returns the window to windowed mode, with borders,
  // and stores 640×480 without waiting for an event.
  CallNamed<void(unsigned, unsigned)>(window, "Fullscreen", 1280u, 720u);
  CallNamed<void(unsigned, unsigned)>(window, "Resize", 640u, 480u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 640u);
  EXPECT_EQ(CallNamed<float()>(window, "GetAspectRatio"), 640.0f / 480.0f);
  int width = 0, height = 0;
  SDL_GetWindowSize(handle, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  if (DriverHasBorders()) {
    EXPECT_FALSE(SDL_GetWindowFlags(handle) & SDL_WINDOW_BORDERLESS);
  }

  // Sizes no window can have change nothing.
  CallNamed<void(unsigned, unsigned)>(window, "Resize", 0u, 480u);
  CallNamed<void(unsigned, unsigned)>(window, "Resize", 640u, 0u);
  CallNamed<void(unsigned, unsigned)>(window, "Resize", 4000000000u, 480u);
  CallNamed<void(unsigned, unsigned)>(window, "Fullscreen", 0u, 0u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 640u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetHeight"), 480u);
  SDL_GetWindowSize(handle, &width, &height);
  EXPECT_EQ(width, 640);
}

TEST(Window, FullscreenIsBorderlessAtTheOriginAndItsSizeArrivesWithTheEvent) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  SDL_Window* handle = engine.GetWindow().GetHandle();
  CallNamed<void(unsigned, unsigned)>(window, "Fullscreen", 1920u, 1080u);
  // Until the next pump brings the size event, the stored width is still the initial 800.
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 800u) << "not before the size event";
  if (DriverHasBorders()) {
    EXPECT_TRUE(SDL_GetWindowFlags(handle) & SDL_WINDOW_BORDERLESS);
  }
  int x = -1, y = -1;
  SDL_GetWindowPosition(handle, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // No events are injected here. The size change made by `Fullscreen` comes through the pump on
  // its own.
  engine.RunFrame();
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetWidth"), 1920u);
  EXPECT_EQ(CallNamed<unsigned()>(window, "GetHeight"), 1080u);
  EXPECT_TRUE(CallNamed<bool()>(window, "WasResizedExternally"));
}

TEST(Window, FocusEventsSetActivity) {
  PlatformEngine engine;
  Manager& window = WindowManager(engine);
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(CallNamed<bool()>(window, "IsActive"));
  engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(CallNamed<bool()>(window, "IsActive"));
}

TEST(Window, ClosingTheWindowOrQuittingEndsTheRun) {
  // The event is value-initialised, so only its type is set.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Each ending, a window close and a quit event, gets its own fresh engine, so the first cannot
  // affect the second.
  for (bool byQuit : {false, true}) {
    PlatformEngine engine;
    SCOPED_TRACE(byQuit ? "quit event" : "window closed");
    ASSERT_TRUE(engine.GetEngine().IsRunning());
    engine.RunFrame({byQuit ? quit : engine.WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_FALSE(engine.GetEngine().IsRunning());
    Manager& window = WindowManager(engine);
    EXPECT_TRUE(CallNamed<bool()>(window, "IsExiting"));
    EXPECT_FALSE(CallNamed<bool()>(window, "IsActive"));
    // The handle stays valid for the graphics context until the window manager goes.
    EXPECT_NE(CallNamed<SDL_Window*()>(window, "GetHandle"), nullptr);
  }
}

TEST(Window, EventsOfAnotherWindowDoNotChangeThisOne) {
  PlatformEngine engine;
  SDL_Event other = engine.WindowEvent(SDL_WINDOWEVENT_CLOSE);
  // Offsetting the ID by 1000 makes the close event name a window other than this one.
  other.window.windowID += 1000;
  engine.RunFrame({other});
  EXPECT_FALSE(engine.GetWindow().IsExiting());
  EXPECT_TRUE(engine.GetEngine().IsRunning());
}

TEST(Window, EveryEventReachesTheDebugHookBeforeTheInputManager) {
  PlatformEngine engine;
  // The debug test double records each event's type and how many special characters the input held
  // when the event reached it.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_BACKSPACE), engine.MouseMotion(1, 1), engine.KeyDown(SDL_SCANCODE_RETURN)});
  const auto& seen = engine.GetDebugUI().mSeen;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, static_cast<Uint32>(SDL_KEYDOWN));
  // The first Backspace is seen with 0 codes and the Return with 1, so the hook ran before the
  // input added each key. The input ends with 2 codes.
  EXPECT_EQ(seen[0].specialCharactersSoFar, 0u);
  EXPECT_EQ(seen[1].type, static_cast<Uint32>(SDL_MOUSEMOTION));
  EXPECT_EQ(seen[2].type, static_cast<Uint32>(SDL_KEYDOWN));
  EXPECT_EQ(seen[2].specialCharactersSoFar, 1u) << "the input had the first key only";
  EXPECT_EQ(engine.GetInput().GetSpecialCharacters().size(), 2u);

  // Passing a null hook and null user data removes the hook, so the next frame's key is not
  // recorded.
  CallNamed<void(WindowEventHook, void*)>(WindowManager(engine), "SetEventHook", WindowEventHook{nullptr},
                                          static_cast<void*>(nullptr));
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_A)});
  EXPECT_EQ(seen.size(), 3u) << "a removed hook sees nothing";
}

TEST(Window, AWindowThatCannotBeCreatedReadsAsActiveAndExiting) {
  // The override hint makes window creation fail. The engine lives in the inner block, so it is
  // destroyed before the hint is reset and later tests get the default driver.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    PlatformEngine engine;
    Manager& window = WindowManager(engine);
    EXPECT_EQ(CallNamed<SDL_Window*()>(window, "GetHandle"), nullptr);
    EXPECT_TRUE(CallNamed<bool()>(window, "IsActive"));
    // With no handle, the window reads as both active and exiting. Resize, fullscreen and a frame
    // leave it exiting.
    EXPECT_TRUE(CallNamed<bool()>(window, "IsExiting"));
    CallNamed<void(unsigned, unsigned)>(window, "Resize", 640u, 480u);
    CallNamed<void(unsigned, unsigned)>(window, "Fullscreen", 640u, 480u);
    engine.RunFrame();
    EXPECT_TRUE(CallNamed<bool()>(window, "IsExiting"));
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// These flags are whether the mouse is grabbed by the window and whether the cursor is visible.
struct CursorState {
  bool confined;
  bool shown;
};

CursorState Cursor(PlatformEngine& engine) {
  // Confinement comes from the window's mouse-grabbed flag, and visibility from querying
  // `SDL_ShowCursor` without changing it.
  return {(SDL_GetWindowFlags(engine.GetWindow().GetHandle()) & SDL_WINDOW_MOUSE_GRABBED) != 0,
          SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE};
}

// F7 reaches the window through the input sample of the frame after its pump.
void PressF7(PlatformEngine& engine) {
  // The down and the up are pumped in separate frames, so one press is sampled.
  engine.RunFrame({engine.KeyDown(SDL_SCANCODE_F7)});
  engine.RunFrame({engine.KeyUp(SDL_SCANCODE_F7)});
}

TEST(Window, TheCursorIsHiddenInPlayAndFreedByF7ForTheDebugUI) {
  struct Step {
    const char* what;
    bool debugEnabled;
    int f7Presses;
    bool focusLost;
    CursorState cursor;
  };
  // All steps run on one engine, so each step starts from the state the previous one left. The
  // fourth step's F7 undoes the third step's confinement. The last step is confined neither way
  // because the focus lost in the sixth step was never regained.
  const Step steps[] = {
      {"playing", false, 0, false, {true, false}},
      {"debug UI on", true, 0, false, {false, true}},
      {"debug UI on, F7", true, 1, false, {true, true}},
      {"debug UI on, F7 again", true, 1, false, {false, true}},
      {"playing, F7 makes no difference", false, 1, false, {true, false}},
      {"debug UI on, cursor freed, focus lost", true, 0, true, {false, true}},
      {"playing, focus lost", false, 0, false, {false, true}},
  };
  PlatformEngine engine;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The debug state is written straight into the test double before any frames run.
    engine.GetDebugUI().mDebugEnabled = step.debugEnabled;
    for (int i = 0; i < step.f7Presses; ++i) PressF7(engine);
    if (step.focusLost) engine.RunFrame({engine.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    // This trailing empty frame lets the window apply the cursor state for the step before it is
    // read.
    engine.RunFrame();
    CursorState cursor = Cursor(engine);
    EXPECT_EQ(cursor.confined, step.cursor.confined);
    EXPECT_EQ(cursor.shown, step.cursor.shown);
  }
  // After `Shutdown`, the cursor must be visible again whatever the last step left.
  engine.Shutdown();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "the cursor comes back at shutdown";
}

}  // namespace
}  // namespace Nimbic::Testing
