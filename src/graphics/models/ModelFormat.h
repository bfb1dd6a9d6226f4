#pragma once
// The chunked model file: a 52-byte header (magic, chunk count), then chunks of the chunk
// container. Shared by the engine's reader and the converter's writer, so both agree on every
// code and size. Integers are little-endian, floats IEEE single.
#include <cstdint>

namespace Nimbic::ModelFormat {

constexpr std::uint32_t kMagic = 0x4E474D46u;  // the bytes "FMGN"
constexpr std::size_t kHeaderSize = 52;
constexpr std::size_t kChunkHeaderSize = 48;

// Four-character codes, first character in the most significant byte.
constexpr std::uint32_t kMaterialChunk = 0x6D61746Cu;     // "matl"
constexpr std::uint32_t kDeclarationChunk = 0x76646563u;  // "vdec"
constexpr std::uint32_t kSubsetChunk = 0x6D737562u;       // "msub"
constexpr std::uint32_t kSkeletonChunk = 0x736B656Cu;     // "skel"
constexpr std::uint32_t kAnimationChunk = 0x616E696Du;    // "anim"
// Optional chunks a reader that predates them skips. A material's diffuse colour (u16 material
// index, 4 floats RGBA; white without one) and a skinned subset's bone palette (u16 subset
// index, u16 count, count u16 skeleton bone indices; the subset's blend indices then index the
// palette, so one skeleton can be larger than the shader's array).
constexpr std::uint32_t kMaterialColourChunk = 0x6D636F6Cu;  // "mcol"
constexpr std::uint32_t kBonePaletteChunk = 0x6270616Cu;     // "bpal"

// Ends the (type, usage) pairs of a declaration chunk.
constexpr std::uint32_t kDeclarationEnd = 0xFFFFFFFFu;
constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
// Bytes of one animation key: time, translation (3 floats), rotation (4 floats).
constexpr std::size_t kKeySize = 32;
// Bytes of one bone after its name: parent, bind translation and rotation, inverse-bind
// translation and rotation.
constexpr std::size_t kBoneFieldsSize = 4 + 12 + 16 + 12 + 16;

// Declaration type codes the device knows (FLOAT1 .. UNUSED) and usage codes (POSITION .. SAMPLE).
constexpr std::uint32_t kLastElementType = 17;
constexpr std::uint32_t kLastElementUsage = 13;
constexpr std::uint32_t kUsagePosition = 0;
constexpr std::uint32_t kUsageBlendIndices = 2;
constexpr std::uint32_t kUsageColor = 10;

// Bone matrices one skinned draw can hand the display shader.
constexpr std::size_t kMaxDrawBones = 50;

// Bytes a declaration element of this type takes in a model vertex. UDEC3 and DEC3N take 6
// here (not the device's 4): files lay their vertices out this way.
constexpr std::uint32_t ElementSize(std::uint32_t type) {
  switch (type) {
    case 0: case 4: case 5: case 6: case 8: case 9: case 11: case 15:
      return 4;
    case 1: case 7: case 10: case 12: case 16:
      return 8;
    case 2:
      return 12;
    case 3:
      return 16;
    case 13: case 14:
      return 6;
    default:
      return 0;
  }
}

}  // namespace Nimbic::ModelFormat
