#pragma once
// Reads DirectDraw Surface files (2D, cube maps with all six faces, volumes; with their mip
// chains) into a TextureImage. Every size comes from the header and is checked against the
// bytes actually present before anything is copied, so a truncated or inconsistent file is
// refused with a message and nothing outside the input is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

// True when data starts like a DDS file ("DDS ").
bool IsDdsFile(const uint8_t* data, std::size_t size);

// False with a message in error for anything that is not a complete, consistent DDS file.
bool ReadDds(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
