#pragma once
// The one shape every decoded picture file takes: one A8R8G8B8 level (bytes B, G, R, A), top
// row first, rows tightly packed.
#include <cstdint>

#include "gfx/DeviceTypes.h"
#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

inline void ShapeBgraImage(TextureImage& image, uint32_t width, uint32_t height) {
  image = TextureImage();
  image.format = FormatA8R8G8B8;
  image.width = width;
  image.height = height;
  image.levelCount = 1;
  image.bytes.assign(static_cast<std::size_t>(width) * height * 4, 0);
  TextureLevel level;
  level.width = width;
  level.height = height;
  level.rowPitch = width * 4;
  level.slicePitch = static_cast<uint32_t>(image.bytes.size());
  level.size = image.bytes.size();
  image.levels.push_back(level);
}

}  // namespace Nimbic::gfx
