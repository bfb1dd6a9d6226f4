#pragma once
// Draws the debug bars with Dear ImGui's OpenGL 3 back end into the device's bound targets.
// The device keeps images top row first (an upper-left clip origin); the back end then turns
// its output upside down, so the draw lists are mirrored before they are drawn.
#include <memory>

#include "tools/DebugUIRenderer.h"

namespace Nimbic {

class GLDebugUIRenderer final : public DebugUIRenderer {
 public:
  // A renderer when device draws with OpenGL and the back end starts; otherwise null. The UI's
  // context must be current, and stay current when the renderer is destroyed.
  static std::unique_ptr<DebugUIRenderer> CreateFor(gfx::Device* device);
  ~GLDebugUIRenderer() override;

  void NewFrame() override;
  void Render(ImDrawData& drawData) override;

 private:
  GLDebugUIRenderer() = default;
};

}  // namespace Nimbic
