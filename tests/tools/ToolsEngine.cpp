/*
 * Builds an engine holding FakeInput, FakeWindow, FakeGraphics, a real DebugUI and, when asked, a
 * real Console, and keeps raw pointers to the managers the engine owns. Start must run before
 * frames: it registers every manager's functions and then initializes them. Frame, PressF6,
 * SendText and SendKey then drive the engine the way a player's keys and window events would.
 */
#include "ToolsEngine.h"

#include <cstring>

#include "engine/Log.h"

namespace Nimbic::testing {

ToolsEngine::ToolsEngine(bool withConsole, unsigned height, gfx::Device* device) {
  // The log is reset before building, and again in the destructor, so each ToolsEngine starts with
  // no leftover log.
  ResetLogForTesting();
  const char* argv[] = {"nimbic"};
  engine = std::make_unique<Engine>(1, argv);
  auto fakeInput = std::make_unique<FakeInput>();
  auto fakeWindow = std::make_unique<FakeWindow>();
  auto fakeGraphics = std::make_unique<FakeGraphics>();
  auto ui = std::make_unique<DebugUI>();
  // The raw pointers are taken before ownership moves into the engine. They stay valid until the
  // engine is destroyed.
  input = fakeInput.get();
  window = fakeWindow.get();
  graphics = fakeGraphics.get();
  graphics->height = height;
  graphics->device = device;
  debugUI = ui.get();
  engine->AddManager("Input", std::move(fakeInput));
  engine->AddManager("Window", std::move(fakeWindow));
  engine->AddManager("Graphics", std::move(fakeGraphics));
  engine->AddManager("DebugUI", std::move(ui));
  if (withConsole) {
    auto realConsole = std::make_unique<Console>();
    console = realConsole.get();
    engine->AddManager("Console", std::move(realConsole));
  }
}

ToolsEngine::~ToolsEngine() {
  // The engine and its managers are destroyed first, so anything logged while they shut down is
  // cleared by the reset that follows.
  engine.reset();
  ResetLogForTesting();
}

void ToolsEngine::Start() {
  for (const char* name : {"Input", "Window", "Graphics", "DebugUI", "Console"}) {
    // Console exists only when withConsole was true, so it is skipped in both passes otherwise.
    if (std::strcmp(name, "Console") == 0 && !console) continue;
    engine->GetManager(name).RegisterFunctions();
  }
  for (const char* name : {"Input", "Window", "Graphics", "DebugUI", "Console"}) {
    if (std::strcmp(name, "Console") == 0 && !console) continue;
    engine->GetManager(name).Initialize();
  }
}

void ToolsEngine::Frame() {
  engine->RunFrame();
  // Cleared after the frame, so a key inserted before it is triggered for exactly that frame.
  input->triggered.clear();
}

void ToolsEngine::PressF6() {
  input->triggered.insert(DebugUI::kToggleKey);
  Frame();
}

void ToolsEngine::SendText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // At most size - 1 bytes are copied into the zeroed event, so the text stays null-terminated and
  // longer text is cut off.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  window->Send(event);
}

void ToolsEngine::SendKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = key;
  window->Send(event);
}

}  // namespace Nimbic::testing
