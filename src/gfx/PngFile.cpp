/*
 * Writes and reads Image values as 8-bit RGBA PNG files through libpng's simplified png_image API,
 * passing libpng's message back on failure.
 */
#include "gfx/PngFile.h"

#include <png.h>

#include <cstring>

namespace Nimbic::gfx {

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  if (image.width == 0 || image.height == 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "the image is empty or its size does not match its pixels";
    return false;
  }
  png_image png;
  // The simplified API needs a zeroed structure with its version set before any call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed one after another, top row first.
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = png.message;
    return false;
  }
  // The output format is set between beginning and finishing the read, and before PNG_IMAGE_SIZE,
  // which sizes the buffer from it.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  // On any failure the image is left as it was.
  image.width = png.width;
  image.height = png.height;
  image.rgba = std::move(pixels);
  return true;
}

}  // namespace Nimbic::gfx
