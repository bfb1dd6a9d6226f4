#pragma once
// The rendered glyphs of one font packed in shelves into one 8-bit OpenGL texture. The
// texture grows by doubling up to a limit; when even that is full it starts empty again, so
// a font never holds more than kLargestSize squared bytes however many characters it meets.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gfx/FontFace.h"

namespace Nimbic::gfx {

struct AtlasGlyph {
  int32_t advance = 0;
  int32_t bearingX = 0;
  int32_t bearingY = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t x = 0;  // texel position in the atlas
  uint32_t y = 0;
  bool placed = false;  // false for glyphs without pixels and those too large for the atlas
};

class GlyphAtlas {
 public:
  static constexpr uint32_t kFirstSize = 256;
  static constexpr uint32_t kLargestSize = 2048;

  explicit GlyphAtlas(FontFace& face) : mFace(face) {}
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of character, rendered and packed on first use. Packing may start the atlas
  // afresh, which GetGeneration tells: glyphs found before then must be found again.
  const AtlasGlyph& Find(char32_t character);
  uint32_t GetGeneration() const { return mGeneration; }
  // Uploads what changed and returns the texture (0 until a glyph has pixels).
  GLuint Upload();
  uint32_t GetSize() const { return mSize; }
  // Drops the texture; the next Upload makes it again from the kept pixels.
  void ReleaseTexture();

 private:
  bool Pack(uint32_t width, uint32_t height, uint32_t& x, uint32_t& y);
  void Grow();
  void StartAfresh();

  FontFace& mFace;
  std::unordered_map<char32_t, AtlasGlyph> mGlyphs;
  std::vector<uint8_t> mPixels;  // mSize * mSize, top row first
  uint32_t mSize = 0;
  uint32_t mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
  uint32_t mGeneration = 0;
  GLuint mTexture = 0;
  uint32_t mTextureSize = 0;
  uint32_t mDirtyTop = 0, mDirtyBottom = 0;  // rows to upload: [top, bottom)
};

}  // namespace Nimbic::gfx
