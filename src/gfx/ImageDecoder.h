#pragma once
// Decodes PNG, JPEG, BMP and TGA files into one A8R8G8B8 level, top row first: TGA and indexed
// BMP ourselves, the rest through DevIL. Files are checked first (ImageFileCheck), so DevIL only
// sees complete ones, and sizes beyond the image size limit are refused before decoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

// Sets up the image library (DevIL) once; later calls do nothing. Graphics start-up calls it,
// and DecodeImage makes sure of it, so no one else touches DevIL's initialisation.
void PrepareImageLibrary();

// False with a message for a file that is not one of the four formats, damaged, or that
// DevIL cannot decode. Any thread: calls into DevIL take turns.
bool DecodeImage(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
