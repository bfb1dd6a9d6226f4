#include "graphics/display/TargetSize.h"

#include <cmath>

namespace Nimbic {
namespace {

constexpr double kLargestTarget = 16384.0;

uint32_t ScreenPixels(float ratio, uint32_t backBufferSize) {
  const double pixels = std::nearbyint(static_cast<double>(ratio) * backBufferSize);
  // NaN fails both comparisons and ends up at 1, like every other size below one pixel.
  if (!(pixels >= 1.0)) return 1;
  if (pixels > kLargestTarget) return static_cast<uint32_t>(kLargestTarget);
  return static_cast<uint32_t>(pixels);
}

// A fixed size arrives as a float made from the script's unsigned number; beyond the largest
// target it would not even convert back.
uint32_t FixedPixels(float size) {
  if (!(size >= 0.0f)) return 0;
  return static_cast<uint32_t>(std::fmin(static_cast<double>(size), kLargestTarget));
}

}  // namespace

TargetSize ComputeTargetSize(bool fixed, float width, float height, uint32_t backBufferWidth,
                             uint32_t backBufferHeight) {
  if (fixed) return {FixedPixels(width), FixedPixels(height)};
  return {ScreenPixels(width, backBufferWidth), ScreenPixels(height, backBufferHeight)};
}

}  // namespace Nimbic
