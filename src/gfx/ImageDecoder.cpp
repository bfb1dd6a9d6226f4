#include "gfx/ImageDecoder.h"

#include <IL/il.h>

#include <cstring>
#include <mutex>

#include "gfx/BgraImage.h"
#include "gfx/BmpIndexedDecoder.h"
#include "gfx/ImageFileCheck.h"
#include "gfx/ImageSizeLimit.h"
#include "gfx/TgaDecoder.h"

namespace Nimbic::gfx {
namespace {

ILenum DevilType(ImageFileType type) {
  switch (type) {
    case ImageFileType::Png: return IL_PNG;
    case ImageFileType::Jpeg: return IL_JPG;
    case ImageFileType::Bmp: return IL_BMP;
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

// DevIL keeps one global state (the bound image, the error stack): loader threads and the main
// thread take turns with it.
std::mutex& DevilLock() {
  static std::mutex lock;
  return lock;
}

// DevIL's own state: initialised once, images handed out top row first. Called with the lock held.
void PrepareLocked() {
  static bool prepared = false;
  if (prepared) return;
  ilInit();
  ilEnable(IL_ORIGIN_SET);
  ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
  prepared = true;
}

bool DecodeWithDevil(ImageFileType type, const uint8_t* data, std::size_t size, const ImageFileInfo& info,
                     TextureImage& image, std::string& error) {
  const std::lock_guard<std::mutex> hold(DevilLock());
  PrepareLocked();
  DevilImage devilImage;
  if (!ilLoadL(DevilType(type), data, static_cast<ILuint>(size))) {
    error = "the image could not be decoded (DevIL error " + std::to_string(ilGetError()) + ")";
    return false;
  }
  const auto width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
  const auto height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
  if (width != info.width || height != info.height || !ilConvertImage(IL_BGRA, IL_UNSIGNED_BYTE)) {
    error = "the decoded image does not match its header";
    return false;
  }
  ShapeBgraImage(image, width, height);
  std::memcpy(image.bytes.data(), ilGetData(), image.bytes.size());
  return true;
}

}  // namespace

void PrepareImageLibrary() {
  const std::lock_guard<std::mutex> hold(DevilLock());
  PrepareLocked();
}

bool DecodeImage(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  image = TextureImage();
  const ImageFileInfo info = CheckImageFile(data, size, error);
  if (info.type == ImageFileType::Unknown) return false;
  if (!WithinImageSizeLimit(info.width, info.height, error)) return false;
  if (size > UINT32_MAX) {
    error = "image file too large";
    return false;
  }
  // Palettes are ours to bound: the image library reads past short ones.
  if (info.type == ImageFileType::Tga) return DecodeTga(data, size, image, error);
  if (info.type == ImageFileType::Bmp && IsIndexedBmp(data, size)) return DecodeIndexedBmp(data, size, image, error);
  if (DecodeWithDevil(info.type, data, size, info, image, error)) return true;
  image = TextureImage();
  return false;
}

}  // namespace Nimbic::gfx
