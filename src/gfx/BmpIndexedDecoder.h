#pragma once
// Decodes BMP files of 1, 4 and 8 bits a pixel without the image library, which trusted the
// indices and read past a palette shorter than the depth allows. Every index is bounded by the
// palette the file declares.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

// Whether a BMP that passed CheckImageFile stores palette indices.
bool IsIndexedBmp(const uint8_t* data, std::size_t size);

// data must have passed CheckImageFile as an indexed BMP. False with a message when an index
// points past the palette.
bool DecodeIndexedBmp(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
