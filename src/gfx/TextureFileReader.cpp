#include "gfx/TextureFileReader.h"

#include "gfx/DdsReader.h"
#include "gfx/ImageDecoder.h"

namespace Nimbic::gfx {

bool ReadTextureFile(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  if (IsDdsFile(data, size)) return ReadDds(data, size, image, error);
  return DecodeImage(data, size, image, error);
}

}  // namespace Nimbic::gfx
