#pragma once
// Adapter 0 on SDL and OpenGL: the desktop's display modes, and an OpenGL 3.3 core context
// made on the SDL window the device draws into.
#include "gfx/Adapter.h"

namespace Nimbic::gfx {

class GLAdapter final : public Adapter {
 public:
  GLAdapter();
  ~GLAdapter() override;
  GLAdapter(const GLAdapter&) = delete;
  GLAdapter& operator=(const GLAdapter&) = delete;

  Result GetDisplayMode(DisplayMode& mode) override;
  Result GetDeviceCaps(DeviceCaps& caps) override;
  std::vector<DisplayMode> EnumerateModes(uint32_t format) override;
  // window is the SDL_Window* (made with SDL_WINDOW_OPENGL).
  Result CreateDevice(void* window, uint32_t behaviorFlags, const PresentParameters& parameters,
                      std::unique_ptr<Device>& device) override;

 private:
  bool mVideoStarted = false;
};

}  // namespace Nimbic::gfx
