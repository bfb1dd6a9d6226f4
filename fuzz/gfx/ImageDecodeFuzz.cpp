// Arbitrary bytes through the whole picture decoder (the check, our own TGA and indexed BMP
// decoders, and the image library behind them): a decoded image is exactly the size its header
// gave, within the size limit; a refused one has a reason and no pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/ImageDecoder.h"
#include "gfx/ImageSizeLimit.h"

using namespace Nimbic::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TextureImage image;
  std::string error;
  if (!DecodeImage(data, size, image, error)) {
    if (error.empty() || !image.bytes.empty()) std::abort();
    return 0;
  }
  if (image.width == 0 || image.height == 0 || image.width > GetImageSizeLimit() ||
      image.height > GetImageSizeLimit() || image.levels.size() != 1 ||
      image.bytes.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    std::abort();
  }
  return 0;
}
