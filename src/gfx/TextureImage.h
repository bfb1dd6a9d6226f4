#pragma once
// Pixels read from a texture file, ready to be copied into a device texture: one format
// (a Direct3D format code), and for each face and mip level its rows, tightly packed.
#include <cstdint>
#include <vector>

namespace Nimbic::gfx {

enum class TextureShape { Plain, Cube, Volume };

struct TextureLevel {
  uint32_t face = 0;  // cube faces in Direct3D order: +X, -X, +Y, -Y, +Z, -Z
  uint32_t level = 0;
  uint32_t width = 0, height = 0, depth = 1;
  uint32_t rowPitch = 0;    // bytes between rows (rows of 4x4 blocks when compressed)
  uint32_t slicePitch = 0;  // bytes between depth slices
  std::size_t offset = 0;   // into TextureImage::bytes
  std::size_t size = 0;
};

struct TextureImage {
  TextureShape shape = TextureShape::Plain;
  uint32_t format = 0;
  uint32_t width = 0, height = 0, depth = 1;
  uint32_t levelCount = 0;
  uint32_t faceCount = 1;
  std::vector<TextureLevel> levels;  // face-major: every level of face 0, then face 1 ...
  std::vector<uint8_t> bytes;

  const TextureLevel* Find(uint32_t face, uint32_t level) const {
    for (const TextureLevel& entry : levels) {
      if (entry.face == face && entry.level == level) return &entry;
    }
    return nullptr;
  }
};

}  // namespace Nimbic::gfx
