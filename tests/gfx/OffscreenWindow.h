#pragma once
// An SDL window for OpenGL tests, made the way the Window manager makes its own (OpenGL 3.3
// core attributes); under SDL_VIDEODRIVER=offscreen it needs no display.
#include <SDL.h>

namespace Nimbic::testing {

class OffscreenWindow {
 public:
  OffscreenWindow(int width = 800, int height = 600) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    mVideo = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    mWindow = SDL_CreateWindow("NimbicWindow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  }
  ~OffscreenWindow() {
    if (mWindow) SDL_DestroyWindow(mWindow);
    // Video stays up: quitting it unloads the GL driver, and leak reports from an unloaded
    // driver cannot be matched by the driver suppressions.
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  SDL_Window* Get() const { return mWindow; }
  const char* Error() const { return SDL_GetError(); }

 private:
  bool mVideo = false;
  SDL_Window* mWindow = nullptr;
};

}  // namespace Nimbic::testing
