// PNG, JPEG, BMP and TGA files decode to A8R8G8B8 with the top row first, whatever order the
// file stores its rows in; truncated or inconsistent files are refused before decoding.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gfx/DeviceTypes.h"
#include "gfx/ImageDecoder.h"
#include "gfx/ImageFileCheck.h"
#include "gfx/ImageSizeLimit.h"
#include "gfx/PngFile.h"
#include "gfx/TextureFileReader.h"

namespace Nimbic::gfx {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The 2x2 picture every hand-built file holds: red, green on top; blue, white below.
constexpr Rgb kTopLeft{255, 0, 0}, kTopRight{0, 255, 0}, kBottomLeft{0, 0, 255}, kBottomRight{255, 255, 255};

// Writes the low byte, then the next byte, which is the little-endian order BMP and TGA headers
// use; bits above the sixteenth are dropped, so 0x12345 writes 0x45, 0x23.
void Put16(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}
// Two Put16 calls, low half first, give four little-endian bytes; 70 writes 46 00 00 00.
void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}
// Blue, green, red is the channel order of 24-bit BMP and TGA pixels and of BMP palette entries.
void PutBgr(std::vector<uint8_t>& bytes, Rgb c) { bytes.insert(bytes.end(), {c.b, c.g, c.r}); }

// 24-bit BMP; rows bottom-up unless topDown (negative height).
std::vector<uint8_t> Bmp(bool topDown) {
  std::vector<uint8_t> bytes = {'B', 'M'};
  // File size: 54 header bytes plus two rows of 8 bytes each (two 3-byte pixels and 2 bytes of
  // padding).
  Put32(bytes, 54 + 16);
  Put32(bytes, 0);
  // Pixel data starts at 54, right after the 14-byte file header and the 40-byte info header.
  Put32(bytes, 54);
  Put32(bytes, 40);
  Put32(bytes, 2);
  // Height -2, written as its two's complement, marks rows stored top row first.
  Put32(bytes, topDown ? static_cast<uint32_t>(-2) : 2u);
  Put16(bytes, 1);
  Put16(bytes, 24);
  // Compression, image size, both resolutions, colours used and important colours, all zero.
  for (int i = 0; i < 6; ++i) Put32(bytes, 0);
  const Rgb rows[2][2] = {{kTopLeft, kTopRight}, {kBottomLeft, kBottomRight}};
  for (int r = 0; r < 2; ++r) {
    // With bottom-up storage the file's first row is the picture's bottom row (index 1).
    const int row = topDown ? r : 1 - r;
    PutBgr(bytes, rows[row][0]);
    PutBgr(bytes, rows[row][1]);
    Put16(bytes, 0);  // rows pad to four bytes
  }
  return bytes;
}

// 24-bit TGA, raw or run-length; bottom-up unless topDown (descriptor bit 5).
std::vector<uint8_t> Tga(bool topDown, bool rle) {
  // Image type 10 is run-length true colour and 2 is raw true colour; the five zero bytes after
  // the type are the empty colour map fields.
  std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0};
  Put16(bytes, 0);
  Put16(bytes, 0);
  // Width, then height, both 2.
  Put16(bytes, 2);
  Put16(bytes, 2);
  bytes.push_back(24);
  // Bit 5 of the descriptor (0x20) puts the first stored row at the top.
  bytes.push_back(topDown ? 0x20 : 0);
  const Rgb rows[2][2] = {{kTopLeft, kTopRight}, {kBottomLeft, kBottomRight}};
  for (int r = 0; r < 2; ++r) {
    const int row = topDown ? r : 1 - r;
    // A packet header with the high bit clear is raw, and its pixel count is the low seven bits
    // plus one.
    if (rle) bytes.push_back(0x01);  // a raw packet of two pixels
    PutBgr(bytes, rows[row][0]);
    PutBgr(bytes, rows[row][1]);
  }
  return bytes;
}

// Colour-mapped TGA holding the picture as indices into a 24-bit map whose first entry is
// numbered firstEntry; indices lists the four pixels top row first (left, right, left, right).
std::vector<uint8_t> MappedTga(bool rle, uint32_t firstEntry, std::vector<uint8_t> indices) {
  const Rgb map[] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
  // Colour map type 1; image type 9 is run-length colour-mapped and 1 is raw colour-mapped.
  std::vector<uint8_t> bytes = {0, 1, static_cast<uint8_t>(rle ? 9 : 1)};
  Put16(bytes, firstEntry);
  // Four map entries of 24 bits each, the first numbered firstEntry.
  Put16(bytes, 4);
  bytes.push_back(24);
  Put16(bytes, 0);
  Put16(bytes, 0);
  Put16(bytes, 2);
  Put16(bytes, 2);
  // Each pixel is an 8-bit index into the map.
  bytes.push_back(8);
  bytes.push_back(0);  // bottom row first
  for (Rgb c : map) PutBgr(bytes, c);
  // Rows go out bottom first, so indices[2] and indices[3] are the first indices in the file.
  for (int row : {1, 0}) {
    if (rle) bytes.push_back(0x01);
    bytes.push_back(indices[row * 2]);
    bytes.push_back(indices[row * 2 + 1]);
  }
  return bytes;
}

// Bottom-up BMP of `bits` bits a pixel with a palette of paletteSize entries (the picture's
// four colours first, then black), rows of indices given top row first.
std::vector<uint8_t> IndexedBmp(uint32_t bits, uint32_t paletteSize, const std::vector<std::vector<uint8_t>>& rows) {
  const uint32_t width = static_cast<uint32_t>(rows[0].size()), height = static_cast<uint32_t>(rows.size());
  // Rows round up to a multiple of 32 bits: 9 pixels at 1 bit give (9 + 31) / 32 * 4 = 4 bytes,
  // and 2 pixels at 4 or 8 bits also give 4.
  const uint32_t rowBytes = (width * bits + 31) / 32 * 4;
  // Each palette entry takes 4 bytes: blue, green, red and a zero byte.
  const uint32_t pixelOffset = 54 + paletteSize * 4;
  std::vector<uint8_t> bytes = {'B', 'M'};
  Put32(bytes, pixelOffset + rowBytes * height);
  Put32(bytes, 0);
  Put32(bytes, pixelOffset);
  Put32(bytes, 40);
  Put32(bytes, width);
  // A positive height means the rows are stored bottom up.
  Put32(bytes, height);
  Put16(bytes, 1);
  Put16(bytes, bits);
  Put32(bytes, 0);  // no compression
  Put32(bytes, 0);
  Put32(bytes, 0);
  Put32(bytes, 0);
  // Colours used is set to paletteSize, so the decoder sees exactly that many palette entries.
  Put32(bytes, paletteSize);
  Put32(bytes, 0);
  const Rgb colours[] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
  for (uint32_t i = 0; i < paletteSize; ++i) {
    PutBgr(bytes, i < 4 ? colours[i] : Rgb{0, 0, 0});
    bytes.push_back(0);
  }
  // Counts r down from height - 1 to 0, so the bottom row is written first; testing r-- > 0 ends
  // the loop before the unsigned value wraps.
  for (uint32_t r = height; r-- > 0;) {
    std::vector<uint8_t> packed(rowBytes, 0);
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t bit = x * bits;
      // The leftmost pixel goes in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0;
      // at 1 bit, x = 0 shifts by 7.
      packed[bit / 8] |= static_cast<uint8_t>(rows[r][x] << (8 - bits - bit % 8));
    }
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return bytes;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the 2x2 picture as RGBA, top row first, writes it with WritePng to a temporary file and
// returns that file's bytes; a failed write is reported but not fatal, so the caller may get no
// bytes.
std::vector<uint8_t> Png() {
  Image picture;
  picture.width = picture.height = 2;
  for (Rgb c : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
    for (uint8_t channel : {c.r, c.g, c.b, uint8_t{255}}) picture.rgba.push_back(channel);
  }
  const std::string path = ::testing::TempDir() + "decoder_test.png";
  std::string error;
  EXPECT_TRUE(WritePng(path, picture, error)) << error;
  std::vector<uint8_t> bytes = ReadFile(path);
  std::remove(path.c_str());
  return bytes;
}

// 16x16 JPEG written by libjpeg (rows strictly top-down): each 8x8 quarter one colour.
std::vector<uint8_t> Jpeg() {
  // libjpeg compresses into a buffer that jpeg_mem_dest allocates and grows; the bytes are copied
  // out before the compressor is destroyed, and the buffer is then freed.
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  compress.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compress);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compress, &buffer, &size);
  // 16 x 16 makes each one-colour quarter exactly one 8x8 block.
  compress.image_width = 16;
  compress.image_height = 16;
  compress.input_components = 3;
  compress.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compress);
  jpeg_set_quality(&compress, 95, TRUE);
  jpeg_start_compress(&compress, TRUE);
  for (int y = 0; y < 16; ++y) {
    unsigned char row[16 * 3];
    for (int x = 0; x < 16; ++x) {
      const Rgb c = y < 8 ? (x < 8 ? kTopLeft : kTopRight) : (x < 8 ? kBottomLeft : kBottomRight);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    JSAMPROW pointer = row;
    // Writes one scanline per call, top row first.
    jpeg_write_scanlines(&compress, &pointer, 1);
  }
  jpeg_finish_compress(&compress);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&compress);
  std::free(buffer);
  return bytes;
}

// Pixel (x, y) counted from the top left, from A8R8G8B8 memory (B, G, R, A).
Rgb PixelAt(const TextureImage& image, uint32_t x, uint32_t y) {
  // The index is widened to size_t before multiplying; pixel (1, 1) of a 2-wide image starts at
  // byte (1 * 2 + 1) * 4 = 12.
  const uint8_t* p = image.bytes.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[2], p[1], p[0]};
}

void ExpectNear(Rgb actual, Rgb expected, int tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

struct NamedFile {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Every picture is 2x2 except the 16x16 JPEG; the test expects a map numbered from 2 to read
// indices 2..5 as its entries 0..3, and the 4-bit BMP pads its palette with twelve black entries.
std::vector<NamedFile> AllFiles() {
  return {{"bmp bottom-up", Bmp(false)},
          {"bmp top-down", Bmp(true)},
          {"tga bottom-up", Tga(false, false)},
          {"tga top-down", Tga(true, false)},
          {"tga rle", Tga(false, true)},
          {"tga colour-mapped", MappedTga(false, 0, {0, 1, 2, 3})},
          {"tga colour-mapped rle, map numbered from 2", MappedTga(true, 2, {2, 3, 4, 5})},
          {"bmp 8-bit indices", IndexedBmp(8, 4, {{0, 1}, {2, 3}})},
          {"bmp 4-bit indices", IndexedBmp(4, 16, {{0, 1}, {2, 3}})},
          {"png", Png()},
          {"jpeg", Jpeg()}};
}

TEST(ImageDecoderTest, EveryFormatDecodesTopRowFirst) {
  for (const NamedFile& file : AllFiles()) {
    SCOPED_TRACE(file.name);
    TextureImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.bytes.data(), file.bytes.size(), image, error)) << error;
    EXPECT_EQ(image.format, FormatA8R8G8B8);
    EXPECT_EQ(image.shape, TextureShape::Plain);
    ASSERT_EQ(image.levels.size(), 1u);
    // The JPEG is the only file 16 pixels wide, so the width tells the test which sampling points
    // and tolerance to use.
    const bool jpeg = image.width == 16;
    const uint32_t last = image.width - 1;
    // JPEG is lossy and its chroma is subsampled: sample away from the colour edges.
    const uint32_t near = jpeg ? 3 : 0, far = jpeg ? 12 : last;
    const int tolerance = jpeg ? 40 : 0;
    ExpectNear(PixelAt(image, near, near), kTopLeft, tolerance);
    ExpectNear(PixelAt(image, far, near), kTopRight, tolerance);
    ExpectNear(PixelAt(image, near, far), kBottomLeft, tolerance);
    ExpectNear(PixelAt(image, far, far), kBottomRight, tolerance);
    // Byte 3 is the alpha of the top-left pixel.
    EXPECT_EQ(image.bytes[3], 255);  // opaque
  }
}

// Every prefix of every file, from empty to one byte short, must be turned away by CheckImageFile
// with a message; for the 70-byte BMP that is 70 cuts.
TEST(ImageDecoderTest, EveryTruncationIsRefusedBeforeDecoding) {
  for (const NamedFile& file : AllFiles()) {
    SCOPED_TRACE(file.name);
    for (std::size_t size = 0; size < file.bytes.size(); ++size) {
      const std::vector<uint8_t> cut(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(size));
      std::string error;
      EXPECT_EQ(CheckImageFile(cut.data(), cut.size(), error).type, ImageFileType::Unknown) << size;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ImageDecoderTest, InconsistentFilesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  // Takes the file by value and overwrites bytes from offset on, so each case edits its own copy.
  auto edit = [](std::vector<uint8_t> bytes, std::size_t offset, std::initializer_list<uint8_t> values) {
    for (uint8_t value : values) bytes[offset++] = value;
    return bytes;
  };
  const std::vector<uint8_t> bmp = Bmp(false), tga = Tga(false, false), rle = Tga(false, true), png = Png();
  const std::vector<uint8_t> jpeg = Jpeg();
  // Offset 10 is the BMP pixel offset; 200 points past the end of the 70-byte file.
  cases.push_back({"bmp pixel offset past the end", edit(bmp, 10, {200}), "truncated BMP pixel data"});
  // 20 puts the pixel data inside the 54 header bytes.
  cases.push_back({"bmp pixel offset inside the header", edit(bmp, 10, {20}), "inconsistent BMP pixel offset"});
  // Offset 28 is bits per pixel.
  cases.push_back({"bmp odd bit depth", edit(bmp, 28, {7}), "unsupported BMP bit depth 7"});
  // Offset 30 is the compression field.
  cases.push_back({"bmp run-length compression", edit(bmp, 30, {1}), "unsupported BMP compression 1"});
  // Offset 18 is the low byte of the width, leaving width 0.
  cases.push_back({"bmp zero width", edit(bmp, 18, {0}), "invalid BMP image size"});
  // Offset 14 is the info header size; 20 is not a size the decoder knows.
  cases.push_back({"bmp unknown header", edit(bmp, 14, {20}), "unknown BMP header"});
  // A 1-bit image, which has at most two colours, is given 3 colours used at offset 46.
  cases.push_back({"bmp palette larger than its depth", edit(edit(bmp, 28, {1}), 46, {3}), "inconsistent BMP palette"});
  // Offset 18 is the first packet after the TGA header; 0x85 is a run of 5 + 1 = 6 pixels in a
  // 4-pixel image.
  cases.push_back({"tga run past the image", edit(rle, 18, {0x85}), "TGA run goes past the end of the image"});
  // Image type 1 asks for a colour map, but the map type byte stays 0.
  cases.push_back({"tga mapped without a map", edit(tga, 2, {1}), "inconsistent TGA color map"});
  // Offset 16 is the pixel depth.
  cases.push_back({"tga odd depth", edit(tga, 16, {12}), "unsupported TGA bit depth"});
  // With height 0 the file is no longer recognised as TGA, so only the general message is
  // expected.
  cases.push_back({"tga zero height", edit(tga, 14, {0}), "not a PNG, JPG, TGA, BMP or DDS file"});
  // Offset 12 is the first chunk's type, after the 8-byte signature and the 4-byte length;
  // renaming it leaves no header chunk.
  cases.push_back({"png without header chunk", edit(png, 12, {'I', 'D', 'A', 'T'}), "PNG file without a header chunk"});
  // Offset 8 is the first chunk's length.
  cases.push_back({"png huge chunk", edit(png, 8, {0x7F, 0xFF, 0xFF, 0xFF}), "truncated PNG chunk"});
  // Offset 16 is the header chunk's width, right after its type.
  cases.push_back({"png zero width", edit(png, 16, {0, 0, 0, 0}), "invalid PNG image size"});
  // After the two start-of-image bytes and the next marker, offset 4 holds that segment's length;
  // 0xFFFF runs past the file's end.
  cases.push_back({"jpeg segment past the end", edit(jpeg, 4, {0xFF, 0xFF}), "truncated JPEG segment"});
  cases.push_back({"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG, JPG, TGA, BMP or DDS file"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A refused file leaves no pixels in the image.
    EXPECT_TRUE(image.bytes.empty());
  }
}

// The image library trusted colour indices: these read past the palette before palettes were
// bounded here (ASan: heap-buffer-overflow or SEGV under DecodeImage).
TEST(ImageDecoderTest, ColourIndicesOutsideThePaletteAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Indices are written bottom row first, so in the map numbered from 200 the first index read is
  // 2, and in the BMPs 255 and 15 sit in the first row stored.
  const Case cases[] = {
      {"tga index past the map", MappedTga(false, 0, {0, 1, 2, 250}), "TGA colour index 250 lies outside"},
      {"tga rle index past the map", MappedTga(true, 0, {0, 1, 2, 250}), "TGA colour index 250 lies outside"},
      {"tga map numbered past its indices", MappedTga(false, 200, {0, 1, 2, 3}), "TGA colour index 2 lies outside"},
      {"bmp index past a short palette", IndexedBmp(8, 2, {{0, 1}, {1, 255}}), "BMP colour index 255 lies past"},
      {"bmp 4-bit index past the palette", IndexedBmp(4, 4, {{0, 1}, {2, 15}}), "BMP colour index 15 lies past"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureImage image;
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), image, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(image.bytes.empty());
  }
}

TEST(ImageDecoderTest, OneBitBmpUsesTheHighBitFirst) {
  // Nine 1-bit pixels take two bytes, padded to four; pixel 8 is the high bit of the second byte,
  // and palette entry 0 is the top-left colour and entry 1 the top-right.
  const std::vector<uint8_t> bmp = IndexedBmp(1, 2, {{0, 1, 1, 0, 0, 0, 0, 0, 1}});
  TextureImage image;
  std::string error;
  ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image, error)) << error;
  ASSERT_EQ(image.width, 9u);
  for (uint32_t x : {0u, 3u, 7u}) ExpectNear(PixelAt(image, x, 0), kTopLeft, 0);
  for (uint32_t x : {1u, 2u, 8u}) ExpectNear(PixelAt(image, x, 0), kTopRight, 0);
}

// The limit bounds what a small file may cost: a size beyond it is refused from the header alone.
TEST(ImageDecoderTest, ImagesBeyondTheSizeLimitAreRefusedUnread) {
  std::vector<uint8_t> tga = Tga(false, true);
  EXPECT_EQ(GetImageSizeLimit(), kDefaultImageSizeLimit);
  TextureImage image;
  std::string error;
  // At limit 1 the 2x2 image is refused; at limit 2 it passes, so a side equal to the limit is
  // accepted.
  SetImageSizeLimit(1);
  EXPECT_FALSE(DecodeImage(tga.data(), tga.size(), image, error));
  EXPECT_EQ(error, "the image is 2 x 2 pixels, larger than the limit of 1 (MAX_TEXTURE_SIZE)");
  EXPECT_TRUE(image.bytes.empty());
  SetImageSizeLimit(2);
  EXPECT_TRUE(DecodeImage(tga.data(), tga.size(), image, error)) << error;
  // The limit is shared state; the PNG check below expects the default of 8192 back.
  SetImageSizeLimit(kDefaultImageSizeLimit);

  // A PNG whose header says 9000 x 9000 (the image data is not looked at).
  std::vector<uint8_t> huge = Png();
  // Offsets 16 and 20 hold the header's width and height, big-endian; 9000 is stored as bytes
  // 0x23, 0x28.
  for (std::size_t at : {16u, 20u}) {
    huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 9000 >> 8, huge[at + 3] = 9000 & 0xFF;
  }
  error.clear();
  EXPECT_FALSE(ReadTextureFile(huge.data(), huge.size(), image, error));
  EXPECT_EQ(error, "the image is 9000 x 9000 pixels, larger than the limit of 8192 (MAX_TEXTURE_SIZE)");
  EXPECT_TRUE(image.bytes.empty());
  // Capacity 0 shows no pixel storage was even reserved.
  EXPECT_EQ(image.bytes.capacity(), 0u) << "nothing allocated for the pixels";
}

TEST(ImageDecoderTest, WellFormedFileThatDoesNotDecodeIsRefused) {
  // Structure intact, compressed data garbage: only the decoder can tell.
  std::vector<uint8_t> png = Png();
  // The first "IDAT" in the file is the first image data chunk's type.
  const std::size_t idat = std::string(png.begin(), png.end()).find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // Flips the first two bytes of that chunk's compressed data while every chunk length stays
  // valid.
  png[idat + 4] ^= 0xFF;
  png[idat + 5] ^= 0xFF;
  TextureImage image;
  std::string error;
  EXPECT_FALSE(DecodeImage(png.data(), png.size(), image, error));
  EXPECT_NE(error.find("could not be decoded"), std::string::npos) << error;
}

TEST(ImageDecoderTest, TextureFilesChooseTheirReaderByContent) {
  const std::vector<uint8_t> bmp = Bmp(false);
  TextureImage image;
  std::string error;
  ASSERT_TRUE(ReadTextureFile(bmp.data(), bmp.size(), image, error)) << error;
  EXPECT_EQ(image.width, 2u);
  // The "DDS " tag picks the DDS reader, and only three bytes follow it.
  const uint8_t dds[] = {'D', 'D', 'S', ' ', 1, 2, 3};
  EXPECT_FALSE(ReadTextureFile(dds, sizeof dds, image, error));
  EXPECT_EQ(error, "truncated header");
}

}  // namespace
}  // namespace Nimbic::gfx
