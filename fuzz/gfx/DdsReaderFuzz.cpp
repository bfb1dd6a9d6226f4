// Arbitrary bytes through the DDS reader; every level it reports must lie inside the bytes it
// copied, and those must have come from inside the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/DdsReader.h"

using namespace Nimbic::gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TextureImage image;
  std::string error;
  if (!ReadDds(data, size, image, error)) {
    if (error.empty() || !image.levels.empty()) std::abort();
    return 0;
  }
  if (image.bytes.size() > size) std::abort();
  if (image.levels.size() != static_cast<std::size_t>(image.levelCount) * image.faceCount) std::abort();
  for (const TextureLevel& level : image.levels) {
    if (level.offset + level.size > image.bytes.size()) std::abort();
    if (static_cast<uint64_t>(level.slicePitch) * level.depth != level.size) std::abort();
  }
  return 0;
}
