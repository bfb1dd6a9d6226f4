/*
 * Maps Direct3D format codes to OpenGL storage and upload parameters through a fixed table, and
 * works out the byte sizes of rows and levels for them. Small builders fill a GLFormat for each
 * kind of entry, and FindGLFormat searches the table. RowPitch and LevelSize count compressed
 * formats in 4x4 blocks and all others in pixels.
 */
#include "gfx/GLFormats.h"

#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {
namespace {

struct Entry {
  uint32_t code;
  GLFormat format;
};

// Builds an uncompressed colour format; the swizzle keeps its identity default.
GLFormat Plain(GLenum internal, GLenum format, GLenum type, uint32_t bytes) {
  GLFormat f;
  f.internalFormat = internal;
  f.format = format;
  f.type = type;
  f.bytesPerPixel = bytes;
  return f;
}

// Builds one- and two-channel formats stored as red or red/green. A8 reads zero colour with alpha
// from red, L8 repeats red into all three colours with alpha one, and A8L8 takes its alpha from
// green.
GLFormat Swizzled(GLenum internal, GLenum format, uint32_t bytes, GLint r, GLint g, GLint b, GLint a) {
  GLFormat f = Plain(internal, format, GL_UNSIGNED_BYTE, bytes);
  f.swizzle[0] = r;
  f.swizzle[1] = g;
  f.swizzle[2] = b;
  f.swizzle[3] = a;
  return f;
}

// Builds a block-compressed format. bytesPerPixel stays 0, and that is the value RowPitch and
// LevelSize test to switch to block arithmetic. Upload format and type are left 0, because
// compressed uploads pass only the internal format.
GLFormat Compressed(GLenum internal, uint32_t blockBytes) {
  GLFormat f;
  f.internalFormat = internal;
  f.bytesPerBlock = blockBytes;
  return f;
}

GLFormat Depth(GLenum internal, GLenum format, GLenum type, uint32_t bytes, bool stencil) {
  GLFormat f = Plain(internal, format, type, bytes);
  f.depth = true;
  f.stencil = stencil;
  return f;
}

// The function-local array is built once, on the first call, and count returns its element count.
// For the packed 16-bit types, GL_UNSIGNED_SHORT_5_6_5 with GL_RGB puts red in the top bits as
// R5G6B5 does. The _REV types with GL_BGRA put blue in the low bits and alpha or padding in the
// top bits.
const Entry* Table(std::size_t& count) {
  // D3D names the channels from the most significant bit; in little-endian memory
  // A8R8G8B8 is B, G, R, A, which is OpenGL's BGRA.
  static const Entry entries[] = {
      {FormatR8G8B8, Plain(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, 3)},
      {FormatA8R8G8B8, Plain(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4)},
      {FormatX8R8G8B8, Plain(GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4)},
      {FormatR5G6B5, Plain(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2)},
      {FormatX1R5G5B5, Plain(GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2)},
      {FormatA1R5G5B5, Plain(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2)},
      {FormatA4R4G4B4, Plain(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2)},
      {FormatX4R4G4B4, Plain(GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2)},
      {FormatA8, Swizzled(GL_R8, GL_RED, 1, GL_ZERO, GL_ZERO, GL_ZERO, GL_RED)},
      {FormatL8, Swizzled(GL_R8, GL_RED, 1, GL_RED, GL_RED, GL_RED, GL_ONE)},
      {FormatA8L8, Swizzled(GL_RG8, GL_RG, 2, GL_RED, GL_RED, GL_RED, GL_GREEN)},
      {FormatA2B10G10R10, Plain(GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4)},
      {FormatA2R10G10B10, Plain(GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, 4)},
      {FormatA8B8G8R8, Plain(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4)},
      {FormatX8B8G8R8, Plain(GL_RGB8, GL_RGBA, GL_UNSIGNED_BYTE, 4)},
      {FormatG16R16, Plain(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4)},
      {FormatA16B16G16R16, Plain(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8)},
      {FormatR16F, Plain(GL_R16F, GL_RED, GL_HALF_FLOAT, 2)},
      {FormatG16R16F, Plain(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4)},
      {FormatA16B16G16R16F, Plain(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8)},
      {FormatR32F, Plain(GL_R32F, GL_RED, GL_FLOAT, 4)},
      {FormatG32R32F, Plain(GL_RG32F, GL_RG, GL_FLOAT, 8)},
      {FormatA32B32G32R32F, Plain(GL_RGBA32F, GL_RGBA, GL_FLOAT, 16)},
      {FormatDXT1, Compressed(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8)},
      {FormatDXT3, Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16)},
      {FormatDXT5, Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16)},
      {FormatD16Lockable, Depth(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, false)},
      {FormatD16, Depth(GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, false)},
      {FormatD32, Depth(GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, false)},
      {FormatD24X8, Depth(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, false)},
      {FormatD32FLockable, Depth(GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, false)},
      {FormatD15S1, Depth(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, true)},
      {FormatD24S8, Depth(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, true)},
      {FormatD24X4S4, Depth(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, true)},
      {FormatD24FS8, Depth(GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, true)},
  };
  count = sizeof entries / sizeof entries[0];
  return entries;
}

}  // namespace

// A linear search in which the first matching code wins; on a miss, format is left untouched.
bool FindGLFormat(uint32_t d3dFormat, GLFormat& format) {
  std::size_t count = 0;
  const Entry* entries = Table(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].code == d3dFormat) {
      format = entries[i].format;
      return true;
    }
  }
  return false;
}

uint32_t RowPitch(const GLFormat& format, uint32_t width) {
  // For example, DXT5 at width 6 gives (6 + 3) / 4 = 2 blocks of 16 bytes, so 32 bytes per block
  // row. Rows carry no padding.
  if (format.bytesPerBlock) return ((width + 3) / 4) * format.bytesPerBlock;
  return width * format.bytesPerPixel;
}

uint32_t LevelSize(const GLFormat& format, uint32_t width, uint32_t height) {
  // For example, DXT1 at 10x10 is 3 block rows of 24 bytes, 72 bytes in all; A8R8G8B8 at 3x2 is 2
  // rows of 12 bytes, 24 bytes in all.
  const uint32_t rows = format.bytesPerBlock ? (height + 3) / 4 : height;
  return RowPitch(format, width) * rows;
}

}  // namespace Nimbic::gfx
