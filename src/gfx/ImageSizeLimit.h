#pragma once
// The largest width or height a picture file may decode to. A small compressed file can
// describe a huge image (a 255 KB PNG of 16384 x 16384 costs 1 GB to decode), so games keep
// this at what they really use; files beyond it are refused before anything is allocated.
// Safe to read from loader threads while the main thread sets it.
#include <cstdint>
#include <string>

namespace Nimbic::gfx {

constexpr uint32_t kDefaultImageSizeLimit = 8192;

// Clamped to 1 .. the largest size any file may declare (kMaxImageDimension).
void SetImageSizeLimit(uint32_t pixels);
uint32_t GetImageSizeLimit();

// False with a message naming the size and the limit when either side is beyond it.
bool WithinImageSizeLimit(uint32_t width, uint32_t height, std::string& error);

}  // namespace Nimbic::gfx
