// Arbitrary bytes through the structure check that guards the image decoder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/ImageFileCheck.h"

using namespace Nimbic::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const ImageFileInfo info = CheckImageFile(data, size, error);
  if (info.type == ImageFileType::Unknown) {
    if (error.empty()) std::abort();
  } else if (info.width == 0 || info.height == 0 || info.width > kMaxImageDimension ||
             info.height > kMaxImageDimension) {
    std::abort();
  }
  return 0;
}
