#pragma once
// Puts the debug bars' draw lists on a device. Without one (the recording device, no device)
// the bars are still laid out every frame; only the pixels are missing.
struct ImDrawData;

namespace Nimbic {

namespace gfx {
class Device;
}

class DebugUIRenderer {
 public:
  virtual ~DebugUIRenderer() = default;
  // Called with the UI's context current, before the frame is built.
  virtual void NewFrame() = 0;
  // Draws into the targets bound on the device.
  virtual void Render(ImDrawData& drawData) = 0;
};

}  // namespace Nimbic
