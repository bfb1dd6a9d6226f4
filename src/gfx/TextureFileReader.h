#pragma once
// Reads any texture file the engine accepts: DDS through our own reader, PNG, JPEG, BMP and
// TGA through DevIL.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

bool ReadTextureFile(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
