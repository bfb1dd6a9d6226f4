#pragma once
// Stand-ins for the managers the debug tools call by name, answering from plain fields.
#include <SDL2/SDL.h>

#include <set>
#include <vector>

#include "engine/Manager.h"
#include "platform/WindowEventHook.h"

namespace Nimbic::gfx {
class Device;
}

namespace Nimbic::testing {

// Keys listed in triggered answer IsKeyTriggered and IsKeyTriggeredBypass; keys in pressed
// answer IsKeyPressedBypass.
class FakeInput final : public Manager {
 public:
  void RegisterFunctions() override {
    if (!UseClassTable<FakeInput>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeInput::IsKeyTriggered);
    NIMBIC_REGISTER_FUNCTION(&FakeInput::IsKeyTriggeredBypass);
    NIMBIC_REGISTER_FUNCTION(&FakeInput::IsKeyPressedBypass);
    NIMBIC_REGISTER_PROCEDURE(&FakeInput::PauseInputUntilKeyTriggered);
  }
  bool IsKeyTriggered(int key) { return triggered.count(key) > 0; }
  bool IsKeyTriggeredBypass(int key) { return triggered.count(key) > 0; }
  bool IsKeyPressedBypass(int key) { return pressed.count(key) > 0; }
  void PauseInputUntilKeyTriggered(int key) { pauses.push_back(key); }

  std::set<int> triggered;
  std::set<int> pressed;
  std::vector<int> pauses;
};

class FakeGraphics final : public Manager {
 public:
  void RegisterFunctions() override {
    if (!UseClassTable<FakeGraphics>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeGraphics::GetDevice);
    NIMBIC_REGISTER_FUNCTION(&FakeGraphics::GetWidth);
    NIMBIC_REGISTER_FUNCTION(&FakeGraphics::GetHeight);
  }
  gfx::Device* GetDevice() { return device; }
  unsigned GetWidth() { return width; }
  unsigned GetHeight() { return height; }

  gfx::Device* device = nullptr;
  unsigned width = 800;
  unsigned height = 600;
};

class FakeWindow final : public Manager {
 public:
  void RegisterFunctions() override {
    if (!UseClassTable<FakeWindow>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHandle);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetWidth);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHeight);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::IsExiting);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::WasResizedExternally);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::SetEventHook);
  }
  SDL_Window* GetHandle() { return handle; }
  unsigned GetWidth() { return width; }
  unsigned GetHeight() { return height; }
  bool IsExiting() { return exiting; }
  bool WasResizedExternally() { return resized; }
  void SetEventHook(WindowEventHook newHook, void* user) {
    hook = newHook;
    hookUser = user;
  }
  // Hands event to the hook, as the window's pump does.
  void Send(const SDL_Event& event) {
    if (hook) hook(event, hookUser);
  }

  SDL_Window* handle = nullptr;
  unsigned width = 800;
  unsigned height = 600;
  bool exiting = false;
  bool resized = false;
  WindowEventHook hook = nullptr;
  void* hookUser = nullptr;
};

}  // namespace Nimbic::testing
