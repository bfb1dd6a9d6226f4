/*
 * Two fake managers that answer the debug tools from public fields the tests set directly.
 * FakeInput reports keys from its triggered and pressed sets and records pause requests instead of
 * pausing. FakeGraphics returns a device pointer and a size, by default null and 800 x 600. Both
 * publish their methods by name in RegisterFunctions, only when UseClassTable gives true.
 */
#pragma once
// Stand-ins for the managers the debug tools call by name, answering from plain fields.
#include <set>
#include <vector>

#include "../support/FakeWindow.h"
#include "engine/Manager.h"

namespace Nimbic::gfx {
// Device is only held and returned as a pointer here, so a declaration is enough.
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
  // Both triggered queries read the same set. The tests clear it after each frame, so a key counts
  // for one frame.
  bool IsKeyTriggered(int key) { return triggered.count(key) > 0; }
  bool IsKeyTriggeredBypass(int key) { return triggered.count(key) > 0; }
  bool IsKeyPressedBypass(int key) { return pressed.count(key) > 0; }
  // Records the key instead of pausing input, so a test can check which pauses were asked for.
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

  // ToolsEngine sets device and height from its constructor arguments. width keeps 800.
  gfx::Device* device = nullptr;
  unsigned width = 800;
  unsigned height = 600;
};

}  // namespace Nimbic::testing
