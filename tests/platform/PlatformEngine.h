#pragma once
// An engine with the real input and window managers and a stand-in debug UI, started in a
// temporary game tree, with a frame timer the test steps by hand and helpers that make events.
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "platform/InputManager.h"
#include "platform/WindowManager.h"
#include "scripting/Scripting.h"

namespace Nimbic::Testing {

// Every frame lasts exactly the step the test sets.
class SteppedTimer final : public FrameRateController {
 public:
  float EndFrame() override { return mStep; }
  float GetFPS() override { return 1.0f / mStep; }
  void StartTimer() override {}
  float GetElapsed() override { return 0.0f; }
  float mStep = 0.25f;
};

// Stands in for the debug UI: answers IsDebugEnabled and installs the window's event hook,
// which records each event with what the input manager had seen of it at that moment.
class FakeDebugUI final : public Manager {
 public:
  struct SeenEvent {
    Uint32 type;
    std::size_t specialCharactersSoFar;
  };
  void RegisterFunctions() override;
  bool IsDebugEnabled() const { return mDebugEnabled; }
  static void Hook(const SDL_Event& event, void* user);

  bool mDebugEnabled = false;
  std::vector<SeenEvent> mSeen;
};

class PlatformEngine {
 public:
  // bindBeforeStart makes bindings other managers would make while the managers register.
  explicit PlatformEngine(const std::function<void(Scripting&)>& bindBeforeStart = {});
  ~PlatformEngine();

  Engine& GetEngine() { return *mEngine; }
  Input& GetInput() { return *mInput; }
  Window& GetWindow() { return *mWindow; }
  FakeDebugUI& GetDebugUI() { return *mDebugUI; }
  SteppedTimer& GetTimer() { return *mTimer; }

  // One whole engine frame: the input sample, then the window's pump of what was pushed.
  void RunFrame(const std::vector<SDL_Event>& events = {});
  // The pump of pushed events followed by the next sample, so their effect is visible at once.
  void PumpAndSample(const std::vector<SDL_Event>& events = {});

  // The engine and its managers go, as at shutdown; the tree stays until destruction.
  void Shutdown();

  SDL_Event KeyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) const;
  SDL_Event KeyUp(SDL_Scancode scancode) const;
  SDL_Event Text(const char* text) const;
  // Motion by (xrel, yrel) that leaves the cursor at (x, y) in the window.
  SDL_Event MouseMotion(int xrel, int yrel, int x = 0, int y = 0) const;
  SDL_Event MouseWheel(int notches, bool flipped = false) const;
  SDL_Event MouseButton(Uint8 button, bool down) const;
  SDL_Event WindowEvent(SDL_WindowEventID kind, int data1 = 0, int data2 = 0) const;

 private:
  static void Push(const std::vector<SDL_Event>& events);

  std::filesystem::path mTree;
  std::filesystem::path mPreviousDirectory;
  std::unique_ptr<Engine> mEngine;
  Input* mInput = nullptr;
  Window* mWindow = nullptr;
  FakeDebugUI* mDebugUI = nullptr;
  SteppedTimer* mTimer = nullptr;
};

}  // namespace Nimbic::Testing
