#pragma once
// The application window and its event pump. Each frame it pumps SDL's events, handing every
// one to the debug UI's hook and then to the input manager, keeps size, focus and closing up to
// date, and confines and hides the cursor while the game has focus (F7 frees it for the debug
// UI). Closing the window ends the engine's run.
//
// Named functions: SDL_Window*() GetHandle; unsigned() GetWidth, GetHeight; bool() IsActive,
// IsExiting, WasResizedExternally; float() GetAspectRatio; void(unsigned, unsigned) Resize,
// Fullscreen; void(WindowEventHook, void*) SetEventHook.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <string>

#include "engine/Manager.h"
#include "platform/WindowEventHook.h"

namespace Nimbic {

class Engine;

class Window final : public Manager {
 public:
  // The window's class name on the window system.
  static constexpr const char* kClassName = "NimbicWindow";

  // Creates the window hidden; Initialize shows it. On failure the window stays "creating",
  // which reads as active and exiting at once, so the engine stops.
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void RegisterFunctions() override;
  void Initialize() override;
  void Update() override;

  SDL_Window* GetHandle() const { return mHandle; }
  unsigned GetWidth() const { return mWidth; }
  unsigned GetHeight() const { return mHeight; }
  bool IsActive() const { return mCreating || mActive; }
  bool IsExiting() const { return mCreating || mExiting; }
  bool WasResizedExternally() const { return mResizedExternally; }
  float GetAspectRatio() const { return mAspectRatio; }
  // Windowed at the given client size, centred on the screen.
  void Resize(unsigned width, unsigned height);
  // Borderless at (0, 0) covering width x height; the size is stored when its event arrives.
  void Fullscreen(unsigned width, unsigned height);
  // The text in the window's title bar.
  void SetTitle(const std::string& title);
  // A null hook removes it.
  void SetEventHook(WindowEventHook hook, void* user);

 private:
  enum class CursorMode { Released, Confined, ConfinedHidden };

  bool StartVideo();
  void CheckFramePacing(Engine& owner);
  void SaveNumberedScreenshot(Engine& owner);
  SDL_Window* CreateHandle();
  void UpdateCursor();
  void ApplyCursorMode(CursorMode mode);
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void Close();
  void StoreSize(unsigned width, unsigned height);

  bool mCursorFree = false;
  SDL_Window* mHandle = nullptr;
  unsigned mWidth = 800;
  unsigned mHeight = 600;
  // Last ratio of a size with no zero side: a minimised window must not divide by zero.
  float mAspectRatio = 800.0f / 600.0f;
  bool mActive = false;
  bool mCreating = true;
  bool mExiting = false;
  bool mResizedExternally = false;
  bool mVideoStarted = false;
  bool mFramePacingChecked = false;
  CursorMode mCursorMode = CursorMode::Released;
  WindowEventHook mEventHook = nullptr;
  void* mEventHookUser = nullptr;
};

}  // namespace Nimbic
