#include "platform/WindowManager.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Nimbic {

namespace {

constexpr int kCursorToggleKey = 0x41;  // F7
constexpr int kScreenshotKey = 0x58;    // F12
// Refresh rate assumed when the display does not tell its own.
constexpr int kDefaultRefreshRate = 60;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// The largest side every window system here accepts.
constexpr unsigned kMaxSide = 32767;

void RequestGLContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Drivers without a window system: nothing else can hold the focus, so the window has it.
bool IsHeadlessVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// The first free name of screenshots/shot-0001.png, shot-0002.png, ...: earlier runs' pictures
// are kept.
std::string NextScreenshotPath() {
  char path[64];
  for (unsigned number = 1;; ++number) {
    std::snprintf(path, sizeof path, "screenshots/shot-%04u.png", number);
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return path;
  }
}

bool IsValidSize(unsigned width, unsigned height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

Window::Window() {
  if (!StartVideo()) return;
  mHandle = CreateHandle();
  if (mHandle) mCreating = false;
}

Window::~Window() {
  if (mHandle) {
    ApplyCursorMode(CursorMode::Released);
    SDL_DestroyWindow(mHandle);
  }
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::StartVideo() {
  // SDL reads the class name from the environment when its video subsystem starts (a hint set
  // through SDL_SetHint is not seen there), so it goes into the environment first.
  setenv("SDL_VIDEO_X11_WMCLASS", kClassName, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kClassName, 1);
  // With no display SDL falls back to its offscreen driver by itself.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(LogAlways, "Window: video could not be started: %s\n", SDL_GetError());
    return false;
  }
  mVideoStarted = true;
  return true;
}

SDL_Window* Window::CreateHandle() {
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  // The GL library is loaded once and kept for the process: SDL would unload it with the last
  // window, after which leak checks can no longer tell whose blocks the driver left behind.
  if (SDL_GL_LoadLibrary(nullptr) == 0) {
    RequestGLContextAttributes();
    SDL_Window* handle = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                          kDefaultHeight, flags | SDL_WINDOW_OPENGL);
    if (handle) return handle;
  }
  Log(LogAlways, "Window: no OpenGL window on video driver '%s' (%s); the window cannot be drawn into.\n",
      SDL_GetCurrentVideoDriver(), SDL_GetError());
  SDL_Window* handle = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight, flags);
  if (!handle) Log(LogAlways, "Window: the window could not be created: %s\n", SDL_GetError());
  return handle;
}

void Window::RegisterFunctions() {
  if (!UseClassTable<Window>()) return;
  NIMBIC_REGISTER_FUNCTION(&Window::GetHandle);
  NIMBIC_REGISTER_FUNCTION(&Window::GetWidth);
  NIMBIC_REGISTER_FUNCTION(&Window::GetHeight);
  NIMBIC_REGISTER_FUNCTION(&Window::IsActive);
  NIMBIC_REGISTER_FUNCTION(&Window::IsExiting);
  NIMBIC_REGISTER_FUNCTION(&Window::WasResizedExternally);
  NIMBIC_REGISTER_FUNCTION(&Window::Resize);
  NIMBIC_REGISTER_FUNCTION(&Window::GetAspectRatio);
  NIMBIC_REGISTER_FUNCTION(&Window::Fullscreen);
  NIMBIC_REGISTER_FUNCTION(&Window::SetEventHook);
}

void Window::SetTitle(const std::string& title) {
  if (mHandle) SDL_SetWindowTitle(mHandle, title.c_str());
}

// Frames wait for the display's refresh through the swap interval the graphics device asked
// for. A display that cannot wait (no swap control) gets a frame cap at its refresh rate
// instead, unless one was given; offscreen frames stay free so tests run fast.
void Window::CheckFramePacing(Engine& owner) {
  mFramePacingChecked = true;
  if (IsHeadlessVideoDriver() || !mHandle || !SDL_GL_GetCurrentContext() || SDL_GL_GetSwapInterval() != 0 ||
      owner.GetFrameRateCap() > 0.0f) {
    return;
  }
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(mHandle);
  const int rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : kDefaultRefreshRate;
  Log(LogOnce, "Window: the display cannot wait for its refresh; frames are capped at %d a second.\n", rate);
  owner.SetFrameRateCap(static_cast<float>(rate));
}

void Window::SaveNumberedScreenshot(Engine& owner) {
  const std::string path = NextScreenshotPath();
  if (CallNamed<bool(const std::string&)>(owner.GetManager("Graphics"), "SaveScreenshot", path)) {
    Log(LogAlways, "Screenshot saved to %s\n", path.c_str());
  }
}

void Window::Initialize() {
  if (!mHandle) return;
  SDL_ShowWindow(mHandle);
  SDL_RaiseWindow(mHandle);
  if (IsHeadlessVideoDriver()) mActive = true;
}

void Window::Update() {
  mResizedExternally = false;
  Engine* owner = GetOwner();
  if (owner && CallNamed<bool(int)>(owner->GetManager("Input"), "IsKeyTriggered", kCursorToggleKey)) {
    mCursorFree = !mCursorFree;
  }
  if (owner && CallNamed<bool(int)>(owner->GetManager("Input"), "IsKeyTriggered", kScreenshotKey)) {
    SaveNumberedScreenshot(*owner);
  }
  if (owner && !mFramePacingChecked) CheckFramePacing(*owner);
  UpdateCursor();
  if (mVideoStarted) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  if (!mActive && owner) owner->Sleep(1);
}

void Window::UpdateCursor() {
  Engine* owner = GetOwner();
  bool debugEnabled = owner && CallNamed<bool()>(owner->GetManager("DebugUI"), "IsDebugEnabled");
  if (!debugEnabled && mActive) {
    ApplyCursorMode(CursorMode::ConfinedHidden);
  } else if (mCursorFree && mActive) {
    ApplyCursorMode(CursorMode::Confined);
  } else {
    ApplyCursorMode(CursorMode::Released);
  }
}

void Window::ApplyCursorMode(CursorMode mode) {
  if (mode == mCursorMode || !mHandle) return;
  mCursorMode = mode;
  bool hidden = mode == CursorMode::ConfinedHidden;
  SDL_SetWindowMouseGrab(mHandle, mode == CursorMode::Released ? SDL_FALSE : SDL_TRUE);
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
  // A hidden cursor reports unbounded motion, as a captured mouse does; drivers without relative
  // mode keep plain confinement.
  SDL_SetRelativeMouseMode(hidden ? SDL_TRUE : SDL_FALSE);
}

void Window::HandleEvent(const SDL_Event& event) {
  if (mEventHook) mEventHook(event, mEventHookUser);
  if (Engine* owner = GetOwner()) CallNamed<void(const SDL_Event&)>(owner->GetManager("Input"), "UpdateWinProc", event);
  if (event.type == SDL_QUIT) {
    Close();
  } else if (event.type == SDL_WINDOWEVENT && mHandle && event.window.windowID == SDL_GetWindowID(mHandle)) {
    HandleWindowEvent(event.window);
  }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      StoreSize(static_cast<unsigned>(std::max(event.data1, 0)), static_cast<unsigned>(std::max(event.data2, 0)));
      mResizedExternally = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: mActive = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: mActive = false; break;
    case SDL_WINDOWEVENT_CLOSE: Close(); break;
    default: break;
  }
}

// The SDL window itself lives until the destructor: the graphics context is made on it and is
// released before the window manager goes.
void Window::Close() {
  if (mExiting) return;
  mExiting = true;
  mActive = false;
  if (mHandle) SDL_HideWindow(mHandle);
  if (Engine* owner = GetOwner()) owner->Exit();
}

void Window::StoreSize(unsigned width, unsigned height) {
  mWidth = width;
  mHeight = height;
  if (width > 0 && height > 0) mAspectRatio = static_cast<float>(width) / static_cast<float>(height);
}

void Window::Resize(unsigned width, unsigned height) {
  if (!IsValidSize(width, height)) {
    Log(LogOnce, "Window: cannot resize to %ux%u.\n", width, height);
    return;
  }
  StoreSize(width, height);
  if (!mHandle) return;
  SDL_SetWindowBordered(mHandle, SDL_TRUE);
  SDL_SetWindowSize(mHandle, static_cast<int>(width), static_cast<int>(height));
  SDL_SetWindowPosition(mHandle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(mHandle);
}

void Window::Fullscreen(unsigned width, unsigned height) {
  if (!IsValidSize(width, height)) {
    Log(LogOnce, "Window: cannot cover the screen at %ux%u.\n", width, height);
    return;
  }
  if (!mHandle) return;
  SDL_SetWindowBordered(mHandle, SDL_FALSE);
  SDL_SetWindowPosition(mHandle, 0, 0);
  SDL_SetWindowSize(mHandle, static_cast<int>(width), static_cast<int>(height));
  SDL_ShowWindow(mHandle);
}

void Window::SetEventHook(WindowEventHook hook, void* user) {
  mEventHook = hook;
  mEventHookUser = user;
}

}  // namespace Nimbic
