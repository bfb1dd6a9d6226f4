/*
 * Recognises an image file by its signature and walks its structure without decoding pixels. The
 * type and declared size are returned only when every part needed lies within the given bytes. PNG
 * and JPEG are followed chunk by chunk or segment by segment; BMP and TGA are checked by
 * arithmetic on their headers, and TGA run-length packets are walked one by one. Each failure goes
 * through Fail, which writes the message and returns type Unknown. Sums of header fields are done
 * in 64 bits or as subtractions from the remaining size, so large declared values cannot wrap.
 */
#include "gfx/ImageFileCheck.h"

#include <cstring>

namespace Nimbic::gfx {
namespace {

// Reads fixed-width big- and little-endian integers; callers make sure the bytes exist.
uint32_t Big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}
uint32_t Big16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t Little16(const uint8_t* p) { return p[0] | static_cast<uint32_t>(p[1]) << 8; }
uint32_t Little32(const uint8_t* p) {
  return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Takes 64-bit values so callers can pass widths that would not fit a 32-bit field, and rejects
// zero on either side.
bool SaneSize(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageDimension && height <= kMaxImageDimension;
}

ImageFileInfo Fail(std::string& error, const std::string& text) {
  error = text;
  return {};
}

// Chunks: length, type, data, CRC; IHDR first, at least one IDAT, and IEND reached.
ImageFileInfo CheckPng(const uint8_t* data, std::size_t size, std::string& error) {
  // Position 8 is just past the signature that CheckImageFile has already matched.
  std::size_t position = 8;
  ImageFileInfo info;
  bool sawData = false;
  while (true) {
    // Twelve bytes is the smallest chunk: length, type and CRC around an empty body.
    if (size - position < 12) return Fail(error, "truncated PNG file");
    const uint32_t length = Big32(data + position);
    const uint8_t* type = data + position + 4;
    // PNG limits chunk lengths to 2^31 - 1. The second test checks that body plus CRC fit, written
    // as a subtraction so it cannot overflow.
    if (length > 0x7FFFFFFFu || length > size - position - 12) return Fail(error, "truncated PNG chunk");
    const uint8_t* body = data + position + 8;
    // Only the first chunk sits at position 8, so this requires IHDR to come first with its fixed
    // 13-byte body.
    if (position == 8) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return Fail(error, "PNG file without a header chunk");
      info.width = Big32(body);
      info.height = Big32(body + 4);
      if (!SaneSize(info.width, info.height)) return Fail(error, "invalid PNG image size");
    }
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    // Bytes after IEND are not examined.
    if (std::memcmp(type, "IEND", 4) == 0) break;
    position += 12 + static_cast<std::size_t>(length);
  }
  if (!sawData) return Fail(error, "PNG file without image data");
  info.type = ImageFileType::Png;
  return info;
}

bool IsStartOfFrame(uint8_t marker) {
  // Markers C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC
  // (arithmetic conditioning).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments up to the first scan, a frame header before it, and an end-of-image marker after it.
ImageFileInfo CheckJpeg(const uint8_t* data, std::size_t size, std::string& error) {
  // Position 2 skips the start-of-image marker that has already been matched.
  std::size_t position = 2;
  ImageFileInfo info;
  while (true) {
    if (size - position < 2 || data[position] != 0xFF) return Fail(error, "truncated or damaged JPEG file");
    while (position < size && data[position] == 0xFF) ++position;
    if (position == size) return Fail(error, "truncated JPEG file");
    const uint8_t marker = data[position++];
    // TEM and the restart markers carry no length field.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    // A second start-of-image, or an end-of-image before the first scan, means there is no image
    // data.
    if (marker == 0xD8 || marker == 0xD9) return Fail(error, "JPEG file ends before its image data");
    if (size - position < 2) return Fail(error, "truncated JPEG file");
    const uint32_t length = Big16(data + position);
    // The length counts its own two bytes, so a value below 2 is impossible, and it must fit in
    // what remains.
    if (length < 2 || length > size - position) return Fail(error, "truncated JPEG segment");
    if (IsStartOfFrame(marker)) {
      if (length < 8) return Fail(error, "damaged JPEG frame header");
      // Offsets count from the length field: precision at 2, then height at 3 and width at 5, each
      // 16 bits.
      info.height = Big16(data + position + 3);
      info.width = Big16(data + position + 5);
      if (!SaneSize(info.width, info.height)) return Fail(error, "invalid JPEG image size");
    }
    position += length;
    // The start-of-scan header ends the walk, because the compressed data after it has no segment
    // lengths.
    if (marker == 0xDA) break;
  }
  // SaneSize rejects a zero width, so zero here can only mean that no frame header was seen.
  if (info.width == 0) return Fail(error, "JPEG scan without a frame header");
  // The end-of-image marker may lie anywhere after the scan header; the scan data stuffs a zero
  // after each FF byte, so FF D9 there is a marker.
  for (std::size_t i = position; i + 1 < size; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xD9) {
      info.type = ImageFileType::Jpeg;
      return info;
    }
  }
  return Fail(error, "truncated JPEG file (no end of image)");
}

// Uncompressed or bit-field BMPs whose palette and rows all lie inside the file.
ImageFileInfo CheckBmp(const uint8_t* data, std::size_t size, std::string& error) {
  // 26 bytes covers the file header and the fields of the smallest (12-byte) info header that are
  // read below.
  if (size < 26) return Fail(error, "truncated BMP header");
  const uint32_t pixelOffset = Little32(data + 10);
  const uint32_t headerSize = Little32(data + 14);
  // Only the 12-byte core header and headers of 40 bytes or more are accepted.
  if (headerSize != 12 && headerSize < 40) return Fail(error, "unknown BMP header");
  // For the larger headers this also guarantees that the fields read up to offset 50 are present.
  if (headerSize > size - 14) return Fail(error, "truncated BMP header");
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0, colorsUsed = 0, paletteEntry = 4;
  // The 12-byte header stores width, height and bit count as 16-bit fields and uses 3-byte palette
  // entries instead of 4.
  if (headerSize == 12) {
    width = Little16(data + 18);
    height = Little16(data + 20);
    bits = Little16(data + 24);
    paletteEntry = 3;
  } else {
    width = static_cast<int32_t>(Little32(data + 18));
    height = static_cast<int32_t>(Little32(data + 22));
    bits = Little16(data + 28);
    compression = Little32(data + 30);
    colorsUsed = Little32(data + 46);
  }
  // A negative height marks rows stored top row first; only its magnitude counts for size.
  if (height < 0) height = -height;
  // A negative width is passed as 0, so SaneSize rejects it.
  if (!SaneSize(static_cast<uint64_t>(width < 0 ? 0 : width), static_cast<uint64_t>(height))) {
    return Fail(error, "invalid BMP image size");
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(error, "unsupported BMP bit depth " + std::to_string(bits));
  }
  const bool bitFields = compression == 3 && (bits == 16 || bits == 32);
  if (compression != 0 && !bitFields) return Fail(error, "unsupported BMP compression " + std::to_string(compression));
  // With a 40-byte header, the three bit-field masks follow it as 12 extra bytes; larger headers
  // hold the masks inside themselves.
  uint64_t tables = bitFields && headerSize == 40 ? 12 : 0;
  if (bits <= 8) {
    if (colorsUsed > (1u << bits)) return Fail(error, "inconsistent BMP palette size");
    // A colour count of 0 means the full palette: at 8 bits, 256 entries of 4 bytes, which is 1024
    // bytes.
    tables += static_cast<uint64_t>(colorsUsed ? colorsUsed : 1u << bits) * paletteEntry;
  }
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits is 72 bits, rounded up to 96 bits,
  // which is 12 bytes.
  const uint64_t rowSize = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // The headers and tables must end at or before the pixel data.
  if (14 + headerSize + tables > pixelOffset) return Fail(error, "inconsistent BMP pixel offset");
  if (pixelOffset > size || rowSize * static_cast<uint64_t>(height) > size - pixelOffset) {
    return Fail(error, "truncated BMP pixel data");
  }
  return {ImageFileType::Bmp, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
}

// Raw and run-length TGAs; runs are walked to make sure every pixel is present.
ImageFileInfo CheckTga(const uint8_t* data, std::size_t size, std::string& error) {
  const char* const kNotAnImage = "not a PNG, JPG, TGA, BMP or DDS file";
  if (size < 18) return Fail(error, kNotAnImage);
  // Fields of the 18-byte header: ID length, colour-map type, image type, map length at 5, map
  // entry bits at 7, width and height at 12 and 14, and bits per pixel at 16.
  const uint32_t idLength = data[0], colorMapType = data[1], imageType = data[2];
  const uint32_t mapLength = Little16(data + 5), mapEntryBits = data[7];
  const uint32_t width = Little16(data + 12), height = Little16(data + 14), bits = data[16];
  // The low three bits give the base type and bit 3 marks run-length coding, so type 10 is
  // run-length true colour.
  const uint32_t baseType = imageType & 7;
  const bool rle = (imageType & 8) != 0;
  // The mask allows only bits 0, 1 and 3, so with zero excluded the base type is 1
  // (colour-mapped), 2 (true colour) or 3 (grey).
  if (colorMapType > 1 || (imageType & ~0xBu) != 0 || baseType == 0 || !SaneSize(width, height)) {
    return Fail(error, kNotAnImage);
  }
  const bool mapped = baseType == 1;
  if (mapped && (colorMapType != 1 || bits != 8)) return Fail(error, "inconsistent TGA color map");
  if (baseType == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
    return Fail(error, "unsupported TGA bit depth");
  if (baseType == 3 && bits != 8 && bits != 16) return Fail(error, "unsupported TGA bit depth");
  if (colorMapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) {
    return Fail(error, "unsupported TGA color map entry size");
  }
  // A map may be present even for a true-colour image, and its bytes are skipped all the same.
  // Example: 256 entries of 24 bits take 768 bytes.
  const uint64_t mapBytes = colorMapType ? static_cast<uint64_t>(mapLength) * ((mapEntryBits + 7) / 8) : 0;
  // Pixel data starts after the header, the image ID and the colour map.
  uint64_t position = 18 + idLength + mapBytes;
  const uint64_t pixelBytes = (bits + 7) / 8;
  const uint64_t pixels = static_cast<uint64_t>(width) * height;
  if (!rle) {
    if (position > size || pixels * pixelBytes > size - position) return Fail(error, "truncated TGA pixel data");
  } else {
    // The low seven bits of each packet header give the count minus 1. With the high bit set, one
    // pixel value is repeated count times; otherwise count raw pixels follow.
    for (uint64_t done = 0; done < pixels;) {
      if (position >= size) return Fail(error, "truncated TGA run data");
      const uint8_t packet = data[position++];
      const uint64_t count = (packet & 0x7Fu) + 1;
      // A run may not spill past the last pixel of the image.
      if (count > pixels - done) return Fail(error, "TGA run goes past the end of the image");
      const uint64_t bytes = (packet & 0x80) ? pixelBytes : count * pixelBytes;
      if (bytes > size - position) return Fail(error, "truncated TGA run data");
      position += bytes;
      done += count;
    }
  }
  return {ImageFileType::Tga, width, height};
}

}  // namespace

ImageFileInfo CheckImageFile(const uint8_t* data, std::size_t size, std::string& error) {
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // TGA has no signature, so any bytes that match none of PNG, JPEG or BMP are tried as TGA, and
  // the TGA check's message is the one reported.
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return CheckPng(data, size, error);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return CheckJpeg(data, size, error);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return CheckBmp(data, size, error);
  return CheckTga(data, size, error);
}

}  // namespace Nimbic::gfx
