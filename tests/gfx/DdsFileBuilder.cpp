/*
 * Writes a 128-byte DDS header from a DdsLayout, with every field little-endian, followed by a
 * payload whose bytes follow their index so tests can tell where data came from.
 */
#include "DdsFileBuilder.h"

#include <cstring>

namespace Nimbic::gfx {
namespace {

// Writes value little-endian at offset; offset + 4 must lie within bytes.
void Put(std::vector<uint8_t>& bytes, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> BuildDds(const DdsLayout& layout, std::size_t payload) {
  // Starts all zero, so every header field not written below is zero.
  std::vector<uint8_t> bytes(128 + payload, 0);
  std::memcpy(bytes.data(), "DDS ", 4);
  // The header size after the four magic bytes; tests overwrite it and the pixel format size at 76
  // to provoke a refusal.
  Put(bytes, 4, 124);
  Put(bytes, 8, layout.flags);
  Put(bytes, 12, layout.height);
  Put(bytes, 16, layout.width);
  Put(bytes, 24, layout.depth);
  Put(bytes, 28, layout.mipCount);
  Put(bytes, 76, 32);
  Put(bytes, 80, layout.pixelFlags);
  Put(bytes, 84, layout.fourCC);
  Put(bytes, 88, layout.bits);
  for (int i = 0; i < 4; ++i) Put(bytes, 92 + 4 * static_cast<std::size_t>(i), layout.masks[i]);
  Put(bytes, 108, 0x1000);
  Put(bytes, 112, layout.caps2);
  // A pattern that repeats every 251 bytes, so a wrong offset shows as a wrong value.
  for (std::size_t i = 0; i < payload; ++i) bytes[128 + i] = static_cast<uint8_t>(i % 251);
  return bytes;
}

}  // namespace Nimbic::gfx
