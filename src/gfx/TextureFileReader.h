#pragma once
// Reads any texture file the engine accepts: DDS through our own reader, PNG, JPEG, BMP and
// TGA through the image decoder. Safe on any thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

bool ReadTextureFile(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

// A file read on a loader thread, so that the main thread only copies its pixels to the device.
struct TextureFileRead {
  bool ok = false;
  TextureImage image;
  std::string error;
};

std::shared_ptr<TextureFileRead> ReadTextureFileAhead(const uint8_t* data, std::size_t size);

}  // namespace Nimbic::gfx
