#pragma once
// An engine holding the fake input, window and graphics managers, the real debug UI and,
// when asked, the real console; frames run every manager's Update in creation order.
#include <memory>
#include <string>

#include "ToolFakes.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "tools/ConsoleManager.h"
#include "tools/DebugUIManager.h"

namespace Nimbic::testing {

class ToolsEngine {
 public:
  explicit ToolsEngine(bool withConsole, unsigned height = 600, gfx::Device* device = nullptr);
  ~ToolsEngine();

  // RegisterFunctions and Initialize of every manager, in creation order.
  void Start();
  // One engine frame; keys listed as triggered count for this frame only.
  void Frame();
  void PressF6();
  // Keyboard and text events, as the window hands them to its hook.
  void SendText(const char* text);
  void SendKey(SDL_Scancode key, bool down);

  std::unique_ptr<Engine> engine;
  FakeInput* input = nullptr;
  FakeWindow* window = nullptr;
  FakeGraphics* graphics = nullptr;
  DebugUI* debugUI = nullptr;
  Console* console = nullptr;
};

}  // namespace Nimbic::testing
