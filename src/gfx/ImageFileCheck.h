#pragma once
// Checks the structure of PNG, JPEG, BMP and TGA files before any decoder sees them: headers
// complete, sizes sane, and every chunk, segment, row or run inside the bytes present. The
// decoder then never meets a truncated or inconsistent file.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Nimbic::gfx {

enum class ImageFileType { Unknown, Png, Jpeg, Bmp, Tga };

struct ImageFileInfo {
  ImageFileType type = ImageFileType::Unknown;
  uint32_t width = 0;
  uint32_t height = 0;
};

// Largest width or height accepted from an image file.
constexpr uint32_t kMaxImageDimension = 16384;

// The file's type and size; type Unknown with a message when it is none of the four or damaged.
ImageFileInfo CheckImageFile(const uint8_t* data, std::size_t size, std::string& error);

}  // namespace Nimbic::gfx
