#include "gfx/TextureFileReader.h"

#include "gfx/DdsReader.h"
#include "gfx/ImageDecoder.h"
#include "gfx/ImageSizeLimit.h"

namespace Nimbic::gfx {

bool ReadTextureFile(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  if (!IsDdsFile(data, size)) return DecodeImage(data, size, image, error);
  // A DDS file holds its pixels uncompressed, so reading it costs no more than its size.
  if (!ReadDds(data, size, image, error)) return false;
  if (WithinImageSizeLimit(image.width, image.height, error)) return true;
  image = TextureImage();
  return false;
}

}  // namespace Nimbic::gfx

namespace Nimbic::gfx {

std::shared_ptr<TextureFileRead> ReadTextureFileAhead(const uint8_t* data, std::size_t size) {
  auto read = std::make_shared<TextureFileRead>();
  read->ok = ReadTextureFile(data, size, read->image, read->error);
  return read;
}

}  // namespace Nimbic::gfx
