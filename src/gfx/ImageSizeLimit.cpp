/*
 * Holds the decode size limit for the whole process in an atomic, so loader threads can read it
 * while another thread sets it.
 */
#include "gfx/ImageSizeLimit.h"

#include <algorithm>
#include <atomic>

#include "gfx/ImageFileCheck.h"

namespace Nimbic::gfx {
namespace {

std::atomic<uint32_t> gLimit{kDefaultImageSizeLimit};

}  // namespace

// Example: 0 becomes 1, and 20000 becomes kMaxImageDimension.
void SetImageSizeLimit(uint32_t pixels) { gLimit = std::clamp<uint32_t>(pixels, 1, kMaxImageDimension); }

uint32_t GetImageSizeLimit() { return gLimit; }

bool WithinImageSizeLimit(uint32_t width, uint32_t height, std::string& error) {
  // Read once, so the comparison and the message use the same value even if another thread changes
  // it meanwhile.
  const uint32_t limit = gLimit;
  if (width <= limit && height <= limit) return true;
  error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels, larger than the limit of " + std::to_string(limit) + " (MAX_TEXTURE_SIZE)";
  return false;
}

}  // namespace Nimbic::gfx
