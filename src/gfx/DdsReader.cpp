/*
 * Parses a DDS file held in memory into a TextureImage holding the pixel bytes and one
 * TextureLevel per face and mip level. ReadDds checks the magic and the recorded header sizes,
 * then the dimensions, the cube and volume flags and the mip count. FindFormat then turns the
 * pixel-format block into a format with its bytes per pixel or per 4x4 block. ReadDds lays out
 * every face and level, rejects data shorter than that layout, and copies the pixels. Every
 * failure returns false with a message in error and leaves the image empty.
 */
#include "gfx/DdsReader.h"

#include <algorithm>
#include <cstring>

#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {
namespace {

constexpr std::size_t kMagicSize = 4;
// The header's own first field repeats this size, and ReadDds checks the two match.
constexpr std::size_t kHeaderSize = 124;
constexpr std::size_t kPixelFormatSize = 32;
// Upper bound on width, height and depth, checked before any layout is computed.
constexpr uint32_t kMaxDimension = 16384;

// Bit values of the header flags, the pixel-format flags and the caps2 field.
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kFlagDepth = 0x800000;
constexpr uint32_t kPixelAlphaPixels = 0x1;
constexpr uint32_t kPixelAlpha = 0x2;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kPixelLuminance = 0x20000;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2AllFaces = 0xFC00;
constexpr uint32_t kCaps2Volume = 0x200000;

// Packs four characters with the first in the lowest byte, the same order ReadU32 gives the stored
// FourCC field.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Reads little-endian byte by byte, whatever the alignment or host byte order.
uint32_t ReadU32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// FindFormat's result: the format and how its rows are sized, per pixel for uncompressed formats
// and per 4x4 block for DXT.
struct FormatSize {
  uint32_t format = FormatUnknown;
  uint32_t bytesPerPixel = 0;  // 0 for block-compressed formats
  uint32_t bytesPerBlock = 0;
};

// One uncompressed layout. A file matches only when its flag is set and its bit count and all four
// channel masks equal the entry's.
struct MaskedFormat {
  uint32_t flags;  // the one of kPixelRgb, kPixelLuminance, kPixelAlpha that must be set
  uint32_t bits, red, green, blue, alpha;
  uint32_t format;
};

// A and X variants differ only in the alpha mask, so each file matches at most one of them.
constexpr MaskedFormat kMaskedFormats[] = {
    {kPixelRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, FormatA8R8G8B8},
    {kPixelRgb, 32, 0xFF0000, 0xFF00, 0xFF, 0, FormatX8R8G8B8},
    {kPixelRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, FormatA8B8G8R8},
    {kPixelRgb, 32, 0xFF, 0xFF00, 0xFF0000, 0, FormatX8B8G8R8},
    {kPixelRgb, 24, 0xFF0000, 0xFF00, 0xFF, 0, FormatR8G8B8},
    {kPixelRgb, 16, 0xF800, 0x7E0, 0x1F, 0, FormatR5G6B5},
    {kPixelRgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, FormatA1R5G5B5},
    {kPixelRgb, 16, 0x7C00, 0x3E0, 0x1F, 0, FormatX1R5G5B5},
    {kPixelRgb, 16, 0xF00, 0xF0, 0xF, 0xF000, FormatA4R4G4B4},
    {kPixelRgb, 16, 0xF00, 0xF0, 0xF, 0, FormatX4R4G4B4},
    {kPixelRgb, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, FormatA2R10G10B10},
    {kPixelRgb, 32, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, FormatA2B10G10R10},
    {kPixelRgb, 32, 0xFFFF, 0xFFFF0000, 0, 0, FormatG16R16},
    {kPixelLuminance, 8, 0xFF, 0, 0, 0, FormatL8},
    {kPixelLuminance, 16, 0xFF, 0, 0, 0xFF00, FormatA8L8},
    {kPixelAlpha, 8, 0, 0, 0, 0xFF, FormatA8},
};

// The Direct3D format of the header's pixel format, or FormatUnknown with a message.
FormatSize FindFormat(const uint8_t* pixelFormat, std::string& error) {
  const uint32_t flags = ReadU32(pixelFormat + 4);
  const uint32_t fourCC = ReadU32(pixelFormat + 8);
  const uint32_t bits = ReadU32(pixelFormat + 12);
  const uint32_t red = ReadU32(pixelFormat + 16), green = ReadU32(pixelFormat + 20);
  const uint32_t blue = ReadU32(pixelFormat + 24);
  // The alpha mask is read only when an alpha flag is set. A stray mask with no alpha flag counts
  // as 0 and matches an X entry.
  const uint32_t alpha = (flags & (kPixelAlphaPixels | kPixelAlpha)) ? ReadU32(pixelFormat + 28) : 0;

  if (flags & kPixelFourCC) {
    switch (fourCC) {
      // A DXT1 block of 16 pixels takes 8 bytes; DXT3 and DXT5 blocks take 16.
      case FourCC('D', 'X', 'T', '1'): return {FormatDXT1, 0, 8};
      case FourCC('D', 'X', 'T', '3'): return {FormatDXT3, 0, 16};
      case FourCC('D', 'X', 'T', '5'): return {FormatDXT5, 0, 16};
      // These formats are stored in the FourCC field as their numeric format value, so the case
      // labels are the format constants themselves.
      case FormatA16B16G16R16: return {FormatA16B16G16R16, 8, 0};
      case FormatR16F: return {FormatR16F, 2, 0};
      case FormatG16R16F: return {FormatG16R16F, 4, 0};
      case FormatA16B16G16R16F: return {FormatA16B16G16R16F, 8, 0};
      case FormatR32F: return {FormatR32F, 4, 0};
      case FormatG32R32F: return {FormatG32R32F, 8, 0};
      case FormatA32B32G32R32F: return {FormatA32B32G32R32F, 16, 0};
      default: break;
    }
    std::string code(reinterpret_cast<const char*>(pixelFormat + 8), 4);
    // Unprintable bytes become '?' so the message stays readable text.
    for (char& c : code) c = (c >= 32 && c < 127) ? c : '?';
    error = "unsupported compression '" + code + "'";
    return {};
  }
  for (const MaskedFormat& masked : kMaskedFormats) {
    if ((flags & masked.flags) && bits == masked.bits && red == masked.red && green == masked.green &&
        blue == masked.blue && alpha == masked.alpha) {
      // Bytes per pixel come from the bit count: 24 bits gives 3 bytes.
      return {masked.format, bits / 8, 0};
    }
  }
  // Reached when the FourCC flag is clear and no masked entry matches.
  error = "unsupported pixel format (" + std::to_string(bits) + " bits)";
  return {};
}

// Counts levels from the largest dimension down to 1: 256x128x1 halves 256 eight times, giving 9
// levels.
uint32_t FullMipChain(uint32_t width, uint32_t height, uint32_t depth) {
  uint32_t largest = std::max({width, height, depth});
  uint32_t levels = 1;
  while (largest > 1) {
    largest >>= 1;
    ++levels;
  }
  return levels;
}

}  // namespace

// Only the four magic bytes are checked here; ReadDds checks the rest.
bool IsDdsFile(const uint8_t* data, std::size_t size) {
  return size >= kMagicSize && std::memcmp(data, "DDS ", kMagicSize) == 0;
}

bool ReadDds(const uint8_t* data, std::size_t size, TextureImage& image, std::string& error) {
  // The image is cleared first, so every early return leaves it empty.
  image = TextureImage();
  if (!IsDdsFile(data, size)) {
    error = "not a DDS file";
    return false;
  }
  if (size < kMagicSize + kHeaderSize) {
    error = "truncated header";
    return false;
  }
  const uint8_t* header = data + kMagicSize;
  // The pixel-format block starts 72 bytes into the header.
  const uint8_t* pixelFormat = header + 72;
  // Each block records its own size; any other value means the file is not laid out as this reader
  // expects.
  if (ReadU32(header) != kHeaderSize || ReadU32(pixelFormat) != kPixelFormatSize) {
    error = "inconsistent header sizes";
    return false;
  }
  const uint32_t flags = ReadU32(header + 4);
  const uint32_t height = ReadU32(header + 8);
  const uint32_t width = ReadU32(header + 12);
  const uint32_t caps2 = ReadU32(header + 108);
  const bool cube = (caps2 & kCaps2CubeMap) != 0;
  // A volume needs both the caps2 bit and the depth flag; otherwise depth is taken as 1.
  const bool volume = (caps2 & kCaps2Volume) != 0 && (flags & kFlagDepth) != 0;
  const uint32_t depth = volume ? ReadU32(header + 20) : 1;
  const uint32_t mipCount = ReadU32(header + 24);

  // Zero sizes are rejected along with oversized ones, so every level below has at least one
  // pixel.
  if (width == 0 || height == 0 || depth == 0 || width > kMaxDimension || height > kMaxDimension ||
      depth > kMaxDimension) {
    error = "invalid size " + std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    return false;
  }
  if (cube && volume) {
    error = "a file cannot be both a cube map and a volume";
    return false;
  }
  // All six face bits must be set; a cube map with missing faces is rejected.
  if (cube && (caps2 & kCaps2AllFaces) != kCaps2AllFaces) {
    error = "cube map without all six faces";
    return false;
  }
  if (cube && width != height) {
    error = "cube map faces are not square";
    return false;
  }
  // The stored mip count is used only when its flag is set and it is nonzero; otherwise the file
  // holds one level.
  const uint32_t levels = (flags & kFlagMipMapCount) && mipCount ? mipCount : 1;
  // A 256x128x1 image allows at most 9 levels, so a stored count of 10 is rejected.
  if (levels > FullMipChain(width, height, depth)) {
    error = "mip count " + std::to_string(levels) + " exceeds the chain of a " + std::to_string(width) + "x" +
            std::to_string(height) + "x" + std::to_string(depth) + " image";
    return false;
  }
  // Checked before FindFormat so an extended header gets its own message rather than an
  // unsupported-compression one.
  if ((ReadU32(pixelFormat + 4) & kPixelFourCC) && ReadU32(pixelFormat + 8) == FourCC('D', 'X', '1', '0')) {
    error = "DX10 headers are not supported";
    return false;
  }
  const FormatSize format = FindFormat(pixelFormat, error);
  if (format.format == FormatUnknown) return false;

  image.shape = cube ? TextureShape::Cube : volume ? TextureShape::Volume : TextureShape::Plain;
  image.format = format.format;
  image.width = width;
  image.height = height;
  image.depth = depth;
  image.levelCount = levels;
  // Cube maps carry six faces of the same mip chain; plain and volume textures carry one face.
  image.faceCount = cube ? 6 : 1;

  // Lay out every face and level first; 64-bit sums cannot overflow with these limits.
  const uint64_t available = size - kMagicSize - kHeaderSize;
  uint64_t offset = 0;
  // Faces are the outer loop and levels the inner one: each face stores its whole mip chain before
  // the next face begins.
  for (uint32_t face = 0; face < image.faceCount; ++face) {
    for (uint32_t level = 0; level < levels; ++level) {
      TextureLevel entry;
      entry.face = face;
      entry.level = level;
      // Each level halves the one before, with a floor of 1: level 3 of a 20-pixel width is 20 >>
      // 3 = 2.
      entry.width = std::max(1u, width >> level);
      entry.height = std::max(1u, height >> level);
      entry.depth = std::max(1u, depth >> level);
      // Block formats count rows of 4x4 blocks. A 10x6 DXT1 level has (6+3)/4 = 2 block rows of
      // (10+3)/4 = 3 blocks at 8 bytes, so rowPitch is 24 and slicePitch 48.
      const uint32_t rows = format.bytesPerBlock ? (entry.height + 3) / 4 : entry.height;
      const uint64_t rowPitch = format.bytesPerBlock
                                    ? static_cast<uint64_t>((entry.width + 3) / 4) * format.bytesPerBlock
                                    : static_cast<uint64_t>(entry.width) * format.bytesPerPixel;
      const uint64_t slicePitch = rowPitch * rows;
      const uint64_t levelSize = slicePitch * entry.depth;
      // slicePitch must fit the 32-bit field it is stored in; both this case and short data are
      // reported as truncated data.
      if (slicePitch > UINT32_MAX || offset + levelSize > available) {
        error = "truncated data: face " + std::to_string(face) + " level " + std::to_string(level) + " needs " +
                std::to_string(offset + levelSize) + " bytes, the file has " + std::to_string(available);
        image = TextureImage();
        return false;
      }
      entry.rowPitch = static_cast<uint32_t>(rowPitch);
      entry.slicePitch = static_cast<uint32_t>(slicePitch);
      entry.offset = static_cast<std::size_t>(offset);
      entry.size = static_cast<std::size_t>(levelSize);
      image.levels.push_back(entry);
      // offset carries over to the next face and level, and ends as the total byte count of the
      // layout.
      offset += levelSize;
    }
  }
  const uint8_t* pixels = data + kMagicSize + kHeaderSize;
  // Only the bytes the layout covers are copied; anything after them in the file is ignored.
  image.bytes.assign(pixels, pixels + offset);
  return true;
}

}  // namespace Nimbic::gfx
