#pragma once
// Builds DDS files in memory for the reader's tests and the fuzz corpus.
#include <cstdint>
#include <vector>

namespace Nimbic::gfx {

struct DdsLayout {
  uint32_t width = 4, height = 4, depth = 0, mipCount = 0;
  uint32_t flags = 0x1007;  // caps, height, width, pixel format
  uint32_t caps2 = 0;
  uint32_t pixelFlags = 0x41;  // RGB with alpha
  uint32_t fourCC = 0;
  uint32_t bits = 32;
  uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
};

// Header of the layout followed by payload bytes; every payload byte is its index modulo 251.
std::vector<uint8_t> BuildDds(const DdsLayout& layout, std::size_t payload);

}  // namespace Nimbic::gfx
