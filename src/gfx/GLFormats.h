#pragma once
// How each Direct3D surface format code is stored and uploaded in OpenGL.
#include <epoxy/gl.h>

#include <cstdint>

namespace Nimbic::gfx {

struct GLFormat {
  GLenum internalFormat = 0;
  GLenum format = 0;  // upload format of uncompressed data
  GLenum type = 0;
  uint32_t bytesPerPixel = 0;  // 0 for block-compressed formats
  uint32_t bytesPerBlock = 0;  // 4x4 blocks of compressed formats
  bool depth = false;
  bool stencil = false;
  GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// False for a code the device does not know.
bool FindGLFormat(uint32_t d3dFormat, GLFormat& format);

// Bytes of one level of width x height in the format (whole blocks for compressed ones).
uint32_t LevelSize(const GLFormat& format, uint32_t width, uint32_t height);
// Bytes between rows (rows of blocks).
uint32_t RowPitch(const GLFormat& format, uint32_t width);

}  // namespace Nimbic::gfx
