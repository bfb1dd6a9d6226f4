#pragma once
// The present parameters the OpenGL device tests start with: a windowed X8R8G8B8 back buffer of
// the size given with a D24S8 depth buffer, presented without waiting for the display.
#include <cstdint>

#include "gfx/DeviceTypes.h"

namespace Nimbic::testing {

inline gfx::PresentParameters WindowedParameters(uint32_t width, uint32_t height) {
  gfx::PresentParameters parameters;
  parameters.backBufferWidth = width;
  parameters.backBufferHeight = height;
  parameters.backBufferFormat = gfx::FormatX8R8G8B8;
  parameters.enableAutoDepthStencil = true;
  parameters.autoDepthStencilFormat = gfx::FormatD24S8;
  parameters.presentationInterval = gfx::kPresentIntervalImmediate;
  return parameters;
}

}  // namespace Nimbic::testing
