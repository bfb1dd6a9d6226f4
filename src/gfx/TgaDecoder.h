#pragma once
// Decodes every TGA file the structure check accepts (colour-mapped, true-colour and grey, raw
// or run-length) without the image library: its colour-map path trusted the indices and read
// past the palette. Indices are bounded by the palette the file declares here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

// data must have passed CheckImageFile as a TGA. False with a message when a colour index
// points outside the colour map.
bool DecodeTga(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
