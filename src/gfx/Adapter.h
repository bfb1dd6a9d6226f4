#pragma once
// What stands where the Direct3D object stood: display modes and capabilities of adapter 0,
// and creation of the device on a window.
#include <memory>
#include <vector>

#include "gfx/Device.h"

namespace Nimbic::gfx {

class Adapter {
 public:
  virtual ~Adapter() = default;
  virtual Result GetDisplayMode(DisplayMode& mode) = 0;
  virtual Result GetDeviceCaps(DeviceCaps& caps) = 0;
  // The modes offered in the given format, in adapter order.
  virtual std::vector<DisplayMode> EnumerateModes(uint32_t format) = 0;
  // window is the platform window (an SDL_Window* for the OpenGL device).
  virtual Result CreateDevice(void* window, uint32_t behaviorFlags, const PresentParameters& parameters,
                              std::unique_ptr<Device>& device) = 0;
};

}  // namespace Nimbic::gfx
