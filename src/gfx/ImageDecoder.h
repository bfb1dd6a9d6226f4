#pragma once
// Decodes PNG, JPEG, BMP and TGA files through DevIL into one A8R8G8B8 level, top row first.
// Files are checked first (ImageFileCheck), so DevIL only sees complete ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/TextureImage.h"

namespace Nimbic::gfx {

// Sets up the image library (DevIL) once; later calls do nothing. Graphics start-up calls it,
// and DecodeImage makes sure of it, so no one else touches DevIL's initialisation.
void PrepareImageLibrary();

// False with a message for a file that is not one of the four formats, damaged, or that
// DevIL cannot decode. Main thread only (DevIL keeps global state).
bool DecodeImage(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error);

}  // namespace Nimbic::gfx
