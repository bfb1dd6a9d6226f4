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

}  // namespace

TargetSize ComputeTargetSize(bool fixed, float width, float height, uint32_t backBufferWidth,
                             uint32_t backBufferHeight) {
  if (fixed) return {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  return {ScreenPixels(width, backBufferWidth), ScreenPixels(height, backBufferHeight)};
}

}  // namespace Nimbic
