// The DDS reader: the layouts of 2D, cube and volume files with their mip chains, and the
// refusal of every truncated or inconsistent file.
#include <gtest/gtest.h>

#include <string>

#include "DdsFileBuilder.h"
#include "gfx/DdsReader.h"
#include "gfx/DeviceTypes.h"

namespace Nimbic::gfx {
namespace {

constexpr uint32_t kMipMapCountFlag = 0x20000;
constexpr uint32_t kDepthFlag = 0x800000;
// A cube flag plus the six face bits; the five-face test drops one bit (0x7C00) and is refused.
constexpr uint32_t kCubeAllFaces = 0x200 | 0xFC00;
constexpr uint32_t kVolume = 0x200000;

// Packs four characters with the first in the lowest byte, matching the order Put writes; the
// terminator is ignored.
constexpr uint32_t FourCC(const char (&code)[5]) {
  return static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 | static_cast<uint32_t>(code[2]) << 16 |
         static_cast<uint32_t>(code[3]) << 24;
}

// A 4x4 four-byte-per-pixel image with three levels: 64 + 16 + 4 = 84 payload bytes.
DdsLayout MippedPlain() {
  DdsLayout layout;
  layout.flags |= kMipMapCountFlag;
  layout.mipCount = 3;
  return layout;
}

// Two levels per face, 64 + 16 = 80 bytes, times six faces makes 480; no alpha flag and no alpha
// mask.
DdsLayout Cube() {
  DdsLayout layout;
  layout.flags |= kMipMapCountFlag;
  layout.mipCount = 2;
  layout.caps2 = kCubeAllFaces;
  layout.pixelFlags = 0x40;
  layout.masks[3] = 0;
  return layout;
}

// Level 0 is 4x4x2 at four bytes, 128 bytes; then 2x2x1 at 16 and 1x1x1 at 4, 148 bytes in all.
DdsLayout Volume() {
  DdsLayout layout;
  layout.flags |= kMipMapCountFlag | kDepthFlag;
  layout.depth = 2;
  layout.mipCount = 3;
  layout.caps2 = kVolume;
  return layout;
}

// DXT1 stores 8 bytes per 4x4 block: level 0 has 2x2 blocks (32 bytes), and levels 4x4, 2x2 and
// 1x1 take one block each, 56 bytes in all.
DdsLayout Dxt1() {
  DdsLayout layout;
  layout.width = layout.height = 8;
  layout.flags |= kMipMapCountFlag;
  layout.mipCount = 4;
  layout.pixelFlags = 0x4;
  layout.fourCC = FourCC("DXT1");
  layout.bits = 0;
  return layout;
}

struct LevelExpectation {
  uint32_t face, level, width, height, depth, rowPitch;
  std::size_t offset, size;
};

// Level offsets count from the start of image.bytes, not of the file.
void ExpectLayout(const TextureImage& image, const std::vector<LevelExpectation>& expected) {
  ASSERT_EQ(image.levels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const TextureLevel& level = image.levels[i];
    EXPECT_EQ(level.face, expected[i].face);
    EXPECT_EQ(level.level, expected[i].level);
    EXPECT_EQ(level.width, expected[i].width);
    EXPECT_EQ(level.height, expected[i].height);
    EXPECT_EQ(level.depth, expected[i].depth);
    EXPECT_EQ(level.rowPitch, expected[i].rowPitch);
    EXPECT_EQ(level.offset, expected[i].offset);
    EXPECT_EQ(level.size, expected[i].size);
    // The payload pattern shows the bytes came from the right place in the file.
    ASSERT_LE(level.offset + level.size, image.bytes.size());
    // File byte 128 + i holds i % 251, so a match means image.bytes begins at the payload.
    EXPECT_EQ(image.bytes[level.offset], static_cast<uint8_t>(level.offset % 251));
  }
}

TEST(DdsReaderTest, PlainTextureWithMipChain) {
  const std::vector<uint8_t> file = BuildDds(MippedPlain(), 84);
  TextureImage image;
  std::string error;
  ASSERT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
  EXPECT_EQ(image.shape, TextureShape::Plain);
  EXPECT_EQ(image.format, FormatA8R8G8B8);
  EXPECT_EQ(image.levelCount, 3u);
  // Each halving of 4x4 gives rows of 16, 8 and 4 bytes and offsets 0, 64 and 80.
  ExpectLayout(image, {{0, 0, 4, 4, 1, 16, 0, 64}, {0, 1, 2, 2, 1, 8, 64, 16}, {0, 2, 1, 1, 1, 4, 80, 4}});
}

TEST(DdsReaderTest, CompressedLevelsCountWholeBlocks) {
  const std::vector<uint8_t> file = BuildDds(Dxt1(), 56);
  TextureImage image;
  std::string error;
  ASSERT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
  EXPECT_EQ(image.format, FormatDXT1);
  // Rows hold whole blocks: 2 blocks are 16 bytes, and one block is 8 bytes even for 2x2 and 1x1.
  ExpectLayout(
      image,
      {{0, 0, 8, 8, 1, 16, 0, 32}, {0, 1, 4, 4, 1, 8, 32, 8}, {0, 2, 2, 2, 1, 8, 40, 8}, {0, 3, 1, 1, 1, 8, 48, 8}});
}

TEST(DdsReaderTest, CubeMapHasSixFacesEachWithItsChain) {
  const std::vector<uint8_t> file = BuildDds(Cube(), 6 * 80);
  TextureImage image;
  std::string error;
  ASSERT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
  EXPECT_EQ(image.shape, TextureShape::Cube);
  EXPECT_EQ(image.format, FormatX8R8G8B8);
  EXPECT_EQ(image.faceCount, 6u);
  std::vector<LevelExpectation> expected;
  for (uint32_t face = 0; face < 6; ++face) {
    // Levels come face by face, each face's chain complete before the next.
    expected.push_back({face, 0, 4, 4, 1, 16, face * 80u, 64});
    expected.push_back({face, 1, 2, 2, 1, 8, face * 80u + 64, 16});
  }
  ExpectLayout(image, expected);
  ASSERT_NE(image.Find(5, 1), nullptr);
  // Face 5 level 1 lies at 5 * 80 + 64 = 464.
  EXPECT_EQ(image.Find(5, 1)->offset, 464u);
}

TEST(DdsReaderTest, VolumeLevelsHalveTheDepthToo) {
  // 155 bytes are given, yet only the 148 the layout needs are kept.
  const std::vector<uint8_t> file = BuildDds(Volume(), 148 + 7);  // trailing bytes are ignored
  TextureImage image;
  std::string error;
  ASSERT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
  EXPECT_EQ(image.shape, TextureShape::Volume);
  EXPECT_EQ(image.depth, 2u);
  ExpectLayout(image, {{0, 0, 4, 4, 2, 16, 0, 128}, {0, 1, 2, 2, 1, 8, 128, 16}, {0, 2, 1, 1, 1, 4, 144, 4}});
  // One depth slice is 4 rows of 16 bytes.
  EXPECT_EQ(image.levels[0].slicePitch, 64u);
  EXPECT_EQ(image.bytes.size(), 148u);
}

TEST(DdsReaderTest, PixelFormatsByMasksAndCodes) {
  struct Case {
    uint32_t pixelFlags, fourCC, bits, masks[4];
    uint32_t format;
    uint32_t rowPitch;  // of a 4-pixel row
  };
  // The row pitch is four pixels' bytes, one block row for DXT5; float formats carry the format
  // constant itself in the fourCC field, and 256 payload bytes fit the largest level 0 (4x4 at 16
  // bytes per pixel).
  const Case cases[] = {
      {0x41, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, FormatA8R8G8B8, 16},
      {0x40, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, FormatX8R8G8B8, 16},  // alpha mask without the flag
      {0x41, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, FormatA8B8G8R8, 16},
      {0x40, 0, 24, {0xFF0000, 0xFF00, 0xFF, 0}, FormatR8G8B8, 12},
      {0x40, 0, 16, {0xF800, 0x7E0, 0x1F, 0}, FormatR5G6B5, 8},
      {0x41, 0, 16, {0x7C00, 0x3E0, 0x1F, 0x8000}, FormatA1R5G5B5, 8},
      {0x41, 0, 16, {0xF00, 0xF0, 0xF, 0xF000}, FormatA4R4G4B4, 8},
      {0x20000, 0, 8, {0xFF, 0, 0, 0}, FormatL8, 4},
      {0x20001, 0, 16, {0xFF, 0, 0, 0xFF00}, FormatA8L8, 8},
      {0x2, 0, 8, {0, 0, 0, 0xFF}, FormatA8, 4},
      {0x4, FormatA32B32G32R32F, 0, {0, 0, 0, 0}, FormatA32B32G32R32F, 64},
      {0x4, FormatA16B16G16R16F, 0, {0, 0, 0, 0}, FormatA16B16G16R16F, 32},
      {0x4, FourCC("DXT5"), 0, {0, 0, 0, 0}, FormatDXT5, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    DdsLayout layout;
    layout.pixelFlags = c.pixelFlags;
    layout.fourCC = c.fourCC;
    layout.bits = c.bits;
    for (int i = 0; i < 4; ++i) layout.masks[i] = c.masks[i];
    const std::vector<uint8_t> file = BuildDds(layout, 256);
    TextureImage image;
    std::string error;
    ASSERT_TRUE(ReadDds(file.data(), file.size(), image, error)) << error;
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.levels[0].rowPitch, c.rowPitch);
  }
}

TEST(DdsReaderTest, EveryTruncationIsRefused) {
  // Each file is built at its exact size, then every shorter prefix from zero bytes up is tried.
  for (const auto& [layout, payload] :
       {std::pair{MippedPlain(), 84}, std::pair{Cube(), 480}, std::pair{Volume(), 148}, std::pair{Dxt1(), 56}}) {
    const std::vector<uint8_t> file = BuildDds(layout, static_cast<std::size_t>(payload));
    for (std::size_t size = 0; size < file.size(); ++size) {
      // A copy of exactly size bytes, so reading past it is caught by the address sanitizer.
      const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
      TextureImage image;
      std::string error;
      EXPECT_FALSE(ReadDds(cut.data(), cut.size(), image, error)) << size;
      // A refusal always explains itself and leaves no levels behind.
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(image.levels.empty());
    }
  }
}

TEST(DdsReaderTest, InconsistentHeadersAreRefusedWithAReason) {
  struct Case {
    const char* name;
    DdsLayout layout;
    const char* message;
  };
  std::vector<Case> cases;
  auto add = [&](const char* name, DdsLayout layout, const char* message) { cases.push_back({name, layout, message}); };
  DdsLayout layout;
  layout.width = 0;
  add("zero width", layout, "invalid size");
  layout = DdsLayout();
  // Beyond the largest size the reader accepts.
  layout.height = 20000;
  add("huge height", layout, "invalid size");
  layout = MippedPlain();
  // A 4x4 chain has three levels (4, 2, 1), so four is too many.
  layout.mipCount = 4;
  add("mip count beyond the chain", layout, "mip count 4 exceeds");
  layout = Cube();
  layout.caps2 = 0x200 | 0x7C00;
  add("cube with five faces", layout, "without all six faces");
  layout = Cube();
  layout.height = 2;
  add("non-square cube", layout, "not square");
  layout = Volume();
  layout.caps2 |= 0x200 | 0xFC00;
  add("cube and volume", layout, "both a cube map and a volume");
  layout = Volume();
  layout.depth = 0;
  add("volume of depth zero", layout, "invalid size");
  layout = Volume();
  // Depth 8 halves 8, 4, 2, 1, so five levels still exceed the chain even though the depth
  // lengthens it.
  layout.depth = 8;
  layout.mipCount = 5;
  add("volume chain limited by depth", layout, "mip count 5 exceeds");
  layout = DdsLayout();
  layout.pixelFlags = 0x4;
  layout.fourCC = FourCC("DXT2");
  add("premultiplied DXT2", layout, "unsupported compression 'DXT2'");
  // Keeps the compressed pixel flags set just above and changes only the code.
  layout.fourCC = FourCC("DX10");
  add("DX10 header", layout, "DX10 headers are not supported");
  layout = DdsLayout();
  // The red mask now equals the green one, so no known format matches.
  layout.masks[0] = 0xFF00;
  add("unknown masks", layout, "unsupported pixel format");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A 64 KiB payload means these refusals cannot come from a short file.
    const std::vector<uint8_t> file = BuildDds(c.layout, 1 << 16);
    TextureImage image;
    std::string error;
    EXPECT_FALSE(ReadDds(file.data(), file.size(), image, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }

  std::vector<uint8_t> file = BuildDds(DdsLayout(), 64);
  // Byte 4 is the low byte of the header size 124, so this changes it to 100.
  file[4] = 100;  // header size field
  TextureImage image;
  std::string error;
  EXPECT_FALSE(ReadDds(file.data(), file.size(), image, error));
  EXPECT_EQ(error, "inconsistent header sizes");
  file = BuildDds(DdsLayout(), 64);
  // Byte 76 is the low byte of the pixel format size 32.
  file[76] = 24;  // pixel format size field
  EXPECT_FALSE(ReadDds(file.data(), file.size(), image, error));
  EXPECT_EQ(error, "inconsistent header sizes");
}

}  // namespace
}  // namespace Nimbic::gfx
