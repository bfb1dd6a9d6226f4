/*
 * Stands in for the window manager in tests. Its getters answer from public fields that a test
 * sets directly. Resize and Fullscreen store the new size and send a text line to the optional
 * event sink, and Resize also resizes an attached SDL window. A manager that wants window events
 * installs a hook with SetEventHook. The test then feeds events through Send, which reaches that
 * hook only once one is set.
 */
#pragma once
// A stand-in for the window manager: answers from plain fields, reports resizes to an optional
// event list, and hands events to the hook a manager installs, as the window's pump does.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/Manager.h"
#include "platform/WindowEventHook.h"

namespace Nimbic::testing {

using EventSink = std::function<void(const std::string&)>;

class FakeWindow final : public Manager {
 public:
  explicit FakeWindow(EventSink events = nullptr) : mEvents(std::move(events)) {}
  void RegisterFunctions() override {
    if (!UseClassTable<FakeWindow>()) return;
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHandle);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetWidth);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::GetHeight);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::IsExiting);
    NIMBIC_REGISTER_FUNCTION(&FakeWindow::WasResizedExternally);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::Resize);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::Fullscreen);
    NIMBIC_REGISTER_PROCEDURE(&FakeWindow::SetEventHook);
  }
  SDL_Window* GetHandle() { return handle; }
  unsigned GetWidth() { return width; }
  unsigned GetHeight() { return height; }
  bool IsExiting() { return exiting; }
  bool WasResizedExternally() { return resized; }
  void Resize(unsigned w, unsigned h) {
    Report("Window.Resize(" + std::to_string(w) + ", " + std::to_string(h) + ")");
    width = w;
    height = h;
    // Only Resize touches the SDL window, and only when a handle was attached; Fullscreen changes
    // the fields alone.
    if (handle) SDL_SetWindowSize(handle, static_cast<int>(w), static_cast<int>(h));
  }
  void Fullscreen(unsigned w, unsigned h) {
    Report("Window.Fullscreen(" + std::to_string(w) + ", " + std::to_string(h) + ")");
    width = w;
    height = h;
  }
  // A later call replaces the earlier hook and its user pointer; there is only one slot.
  void SetEventHook(WindowEventHook newHook, void* user) {
    hook = newHook;
    hookUser = user;
  }
  void Send(const SDL_Event& event) {
    // With no hook installed the event is dropped without a trace.
    if (hook) hook(event, hookUser);
  }

  SDL_Window* handle = nullptr;
  unsigned width = 800;
  unsigned height = 600;
  bool exiting = false;
  // This class only reads the flag and never clears it, so once a test sets it, it stays set until
  // the test clears it.
  bool resized = false;
  WindowEventHook hook = nullptr;
  void* hookUser = nullptr;

 private:
  // Without a sink, calls still change the size; they are just not recorded.
  void Report(const std::string& event) {
    if (mEvents) mEvents(event);
  }

  EventSink mEvents;
};

}  // namespace Nimbic::testing
