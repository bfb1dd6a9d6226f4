/*
 * Starts SDL's video subsystem for the adapter's lifetime and answers display queries for display
 * 0 from SDL. CreateDevice asks SDL for an OpenGL 3.3 core context on the caller's window, makes
 * it current and hands it to a GLDevice, which deletes it when destroyed.
 */
#include "gfx/GLAdapter.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/Log.h"
#include "gfx/GLDevice.h"

namespace Nimbic::gfx {

GLAdapter::GLAdapter() {
  // Failure is logged once and kept, so later display queries report kNotAvailable or no modes
  // without calling SDL.
  mVideoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!mVideoStarted) Log(LogOnce, "SDL video could not start: %s\n", SDL_GetError());
}

GLAdapter::~GLAdapter() {
  // Only a successful start is matched by a quit, keeping SDL's per-subsystem count balanced.
  if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result GLAdapter::GetDisplayMode(DisplayMode& mode) {
  SDL_DisplayMode desktop;
  if (!mVideoStarted || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return kNotAvailable;
  mode = {static_cast<uint32_t>(desktop.w), static_cast<uint32_t>(desktop.h),
          static_cast<uint32_t>(desktop.refresh_rate), FormatX8R8G8B8};
  return kOk;
}

Result GLAdapter::GetDeviceCaps(DeviceCaps& caps) {
  // Vertex processing always happens in the driver's shaders.
  caps.vertexProcessingCaps = 1;
  return kOk;
}

std::vector<DisplayMode> GLAdapter::EnumerateModes(uint32_t format) {
  std::vector<DisplayMode> modes;
  // Only X8R8G8B8 is listed; modes under 24 bits per pixel are skipped.
  if (!mVideoStarted || format != FormatX8R8G8B8) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0 || SDL_BITSPERPIXEL(mode.format) < 24) continue;
    modes.push_back({static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                     static_cast<uint32_t>(mode.refresh_rate), FormatX8R8G8B8});
  }
  return modes;
}

Result GLAdapter::CreateDevice(void* window, uint32_t, const PresentParameters& parameters,
                               std::unique_ptr<Device>& device) {
  auto* sdlWindow = static_cast<SDL_Window*>(window);
  if (!sdlWindow) return kInvalidCall;
  // Context attributes must be set before SDL_GL_CreateContext, which reads them; behaviorFlags is
  // ignored.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    Log(LogOnce, "OpenGL context could not be made: %s\n", SDL_GetError());
    return kNotAvailable;
  }
  // epoxy reports 3.3 as 33; a context that is older, or cannot be made current, is deleted before
  // failing.
  if (SDL_GL_MakeCurrent(sdlWindow, context) != 0 || epoxy_gl_version() < 33) {
    Log(LogOnce, "OpenGL 3.3 is not available: %s\n", SDL_GetError());
    SDL_GL_DeleteContext(context);
    return kNotAvailable;
  }
  device = std::make_unique<GLDevice>(sdlWindow, context, parameters);
  return kOk;
}

}  // namespace Nimbic::gfx
