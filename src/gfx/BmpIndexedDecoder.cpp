/*
 * Decodes palette-indexed BMP data into one BGRA level, reading the fields of both the 12-byte
 * core header and the longer info header. IsIndexedBmp checks the bit count. DecodeIndexedBmp
 * unpacks each row's bit-packed indices, looks each one up in the palette and writes opaque
 * pixels, top row first. An index past the declared palette fails the decode and empties the
 * image.
 */
#include "gfx/BmpIndexedDecoder.h"

#include "gfx/BgraImage.h"

namespace Nimbic::gfx {
namespace {

uint32_t Little16(const uint8_t* p) { return p[0] | static_cast<uint32_t>(p[1]) << 8; }
uint32_t Little32(const uint8_t* p) {
  return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// A header size of 12 at offset 14 marks the core layout, whose width, height and bit count are
// 16-bit. Any other size uses the info layout.
bool IsCoreHeader(const uint8_t* data) { return Little32(data + 14) == 12; }
uint32_t BitsOf(const uint8_t* data) { return IsCoreHeader(data) ? Little16(data + 24) : Little16(data + 28); }

}  // namespace

bool IsIndexedBmp(const uint8_t* data, std::size_t size) {
  // 30 bytes is enough to read the bit count of either layout, at offset 24 or 28.
  return size >= 30 && BitsOf(data) <= 8;
}

bool DecodeIndexedBmp(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  const bool core = IsCoreHeader(data);
  const uint32_t headerSize = Little32(data + 14), pixelOffset = Little32(data + 10), bits = BitsOf(data);
  const int64_t storedWidth = core ? Little16(data + 18) : static_cast<int32_t>(Little32(data + 18));
  const int64_t storedHeight = core ? Little16(data + 20) : static_cast<int32_t>(Little32(data + 22));
  const uint32_t colorsUsed = core ? 0 : Little32(data + 46);
  // A colours-used count of zero means the full palette for the depth: 16 entries at 4 bits.
  const uint32_t paletteSize = colorsUsed ? colorsUsed : 1u << bits;
  // Core palette entries are B, G, R; info entries add a fourth reserved byte.
  const uint32_t entryBytes = core ? 3 : 4;
  const uint8_t* palette = data + 14 + headerSize;
  const auto width = static_cast<uint32_t>(storedWidth);
  const auto height = static_cast<uint32_t>(storedHeight < 0 ? -storedHeight : storedHeight);
  const bool topFirst = storedHeight < 0;
  // Rows are padded to 4 bytes: 5 pixels at 4 bits is 20 bits, which rounds up to a 4-byte row.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // pixelOffset is checked first so that size - pixelOffset cannot wrap.
  if (pixelOffset > size || rowBytes * height > size - pixelOffset) {
    error = "truncated BMP pixel data";
    return false;
  }
  ShapeBgraImage(image, width, height);
  const uint32_t mask = (1u << bits) - 1;
  for (uint32_t y = 0; y < height; ++y) {
    // A negative stored height means the rows are stored top first. Otherwise the last stored row
    // is the top of the image.
    const uint8_t* row = data + pixelOffset + rowBytes * (topFirst ? y : height - 1 - y);
    uint8_t* out = image.bytes.data() + static_cast<std::size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      // The first pixel sits in the highest bits of its byte.
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      // At 4 bits, x = 1 starts at bit 4, is shifted by 8 - 4 - 4 = 0 and takes the low nibble; x
      // = 0 is shifted by 4.
      const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
      if (index >= paletteSize) {
        error = "BMP colour index " + std::to_string(index) + " lies past its palette of " +
                std::to_string(paletteSize);
        // The partly written image is reset so a failed decode leaves nothing behind.
        image = TextureImage();
        return false;
      }
      const uint8_t* entry = palette + static_cast<std::size_t>(index) * entryBytes;
      // Palette bytes are already in the B, G, R output order; alpha is always opaque.
      out[x * 4] = entry[0], out[x * 4 + 1] = entry[1], out[x * 4 + 2] = entry[2], out[x * 4 + 3] = 255;
    }
  }
  return true;
}

}  // namespace Nimbic::gfx
