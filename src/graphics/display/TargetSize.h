#pragma once
// The pixel size of a render or depth target: fixed targets keep their own size, screen
// targets follow the back buffer by a ratio and never shrink to nothing.
#include <cstdint>

namespace Nimbic {

struct TargetSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// For a screen target, width and height are ratios of the back-buffer size; the result is
// rounded to the nearest pixel and is at least 1 pixel (and at most 16384) on each axis. A
// fixed target keeps its own pixels, at most 16384 on each axis.
TargetSize ComputeTargetSize(bool fixed, float width, float height, uint32_t backBufferWidth,
                             uint32_t backBufferHeight);

}  // namespace Nimbic
