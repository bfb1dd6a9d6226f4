#include "gfx/ImageDecoder.h"

#include <IL/il.h>

#include <cstring>

#include "gfx/DeviceTypes.h"
#include "gfx/ImageFileCheck.h"

namespace Nimbic::gfx {
namespace {

ILenum DevilType(ImageFileType type) {
  switch (type) {
    case ImageFileType::Png: return IL_PNG;
    case ImageFileType::Jpeg: return IL_JPG;
    case ImageFileType::Bmp: return IL_BMP;
    case ImageFileType::Tga: return IL_TGA;
    default: return IL_TYPE_UNKNOWN;
  }
}

// One DevIL image name for the length of a decode.
class DevilImage {
 public:
  DevilImage() : mName(ilGenImage()) { ilBindImage(mName); }
  ~DevilImage() { ilDeleteImage(mName); }
  DevilImage(const DevilImage&) = delete;
  DevilImage& operator=(const DevilImage&) = delete;

 private:
  ILuint mName;
};

}  // namespace

// DevIL's own state: initialised once, images handed out top row first.
void PrepareImageLibrary() {
  static bool prepared = false;
  if (prepared) return;
  ilInit();
  ilEnable(IL_ORIGIN_SET);
  ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
  prepared = true;
}

bool DecodeImage(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  image = TextureImage();
  const ImageFileInfo info = CheckImageFile(data, size, error);
  if (info.type == ImageFileType::Unknown) return false;
  if (size > UINT32_MAX) {
    error = "image file too large";
    return false;
  }
  PrepareImageLibrary();
  DevilImage devilImage;
  if (!ilLoadL(DevilType(info.type), data, static_cast<ILuint>(size))) {
    error = "the image could not be decoded (DevIL error " + std::to_string(ilGetError()) + ")";
    return false;
  }
  const auto width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
  const auto height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
  if (width != info.width || height != info.height || !ilConvertImage(IL_BGRA, IL_UNSIGNED_BYTE)) {
    error = "the decoded image does not match its header";
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  image.format = FormatA8R8G8B8;
  image.width = width;
  image.height = height;
  image.levelCount = 1;
  image.bytes.resize(bytes);
  std::memcpy(image.bytes.data(), ilGetData(), bytes);
  TextureLevel level;
  level.width = width;
  level.height = height;
  level.rowPitch = width * 4;
  level.slicePitch = static_cast<uint32_t>(bytes);
  level.size = bytes;
  image.levels.push_back(level);
  return true;
}

}  // namespace Nimbic::gfx
