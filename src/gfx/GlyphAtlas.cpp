/*
 * Renders glyphs on demand through the font face, copies their coverage into a square of bytes
 * kept in memory, and tracks which rows changed so Upload sends only those to the texture. Pack
 * places glyphs left to right on shelves. It grows the square by doubling and, once at
 * kLargestSize, clears everything and bumps the generation. Find is the only way pixels are added,
 * and Upload must follow before the texture is drawn with.
 */
#include "gfx/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Nimbic::gfx {
namespace {

// Texels left empty right of and below each glyph, so filtering never reaches a neighbour.
constexpr uint32_t kPadding = 1;

}  // namespace

GlyphAtlas::~GlyphAtlas() { ReleaseTexture(); }

void GlyphAtlas::ReleaseTexture() {
  if (mTexture) glDeleteTextures(1, &mTexture);
  mTexture = 0;
  mTextureSize = 0;
}

// Misses are cached too: a character that fails to render or cannot be placed is stored unplaced,
// so it is rendered only once per generation.
const AtlasGlyph& GlyphAtlas::Find(char32_t character) {
  const auto found = mGlyphs.find(character);
  if (found != mGlyphs.end()) return found->second;
  AtlasGlyph glyph;
  GlyphBitmap bitmap;
  if (mFace.Render(character, bitmap)) {
    glyph.advance = bitmap.advance;
    glyph.bearingX = bitmap.bearingX;
    glyph.bearingY = bitmap.bearingY;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    // Glyphs without pixels, such as spaces, keep their metrics but take no atlas space.
    if (bitmap.width > 0 && bitmap.height > 0 && Pack(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
      for (uint32_t row = 0; row < bitmap.height; ++row) {
        // Atlas rows are mSize bytes apart, while bitmap rows are bitmap.width bytes apart.
        std::memcpy(&mPixels[static_cast<std::size_t>(glyph.y + row) * mSize + glyph.x],
                    &bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width], bitmap.width);
      }
      // Widens the dirty band to cover the new glyph's rows; Grow may already have set the band to
      // the whole atlas.
      mDirtyTop = std::min(mDirtyTop, glyph.y);
      mDirtyBottom = std::max(mDirtyBottom, glyph.y + bitmap.height);
      glyph.placed = true;
    }
  }
  // unordered_map keeps references to its elements valid across later inserts, so the returned
  // reference lasts until StartAfresh clears the map.
  return mGlyphs.emplace(character, glyph).first->second;
}

bool GlyphAtlas::Pack(uint32_t width, uint32_t height, uint32_t& x, uint32_t& y) {
  // The padding is reserved right of and below the glyph; the position returned is the glyph's own
  // top-left texel.
  const uint32_t paddedWidth = width + kPadding, paddedHeight = height + kPadding;
  // A glyph this large could not fit even an empty atlas at the largest size, so it is refused
  // here instead of looping forever.
  if (paddedWidth > kLargestSize || paddedHeight > kLargestSize) return false;
  if (mSize == 0) Grow();
  for (;;) {
    // Example: at size 256 with mShelfX at 250, a glyph 9 texels wide (10 padded) opens a new
    // shelf at mShelfY plus the tallest height seen on the old shelf.
    if (mShelfX + paddedWidth > mSize) {
      mShelfY += mShelfHeight;
      mShelfX = 0;
      mShelfHeight = 0;
    }
    if (mShelfX + paddedWidth <= mSize && mShelfY + paddedHeight <= mSize) {
      x = mShelfX;
      y = mShelfY;
      mShelfX += paddedWidth;
      mShelfHeight = std::max(mShelfHeight, paddedHeight);
      return true;
    }
    // Growing keeps existing placements because Grow copies the old square into the top-left
    // corner. Only at the largest size is everything dropped, and the glyph then fits because its
    // padded size is at most kLargestSize.
    if (mSize < kLargestSize) {
      Grow();
    } else {
      StartAfresh();
    }
  }
}

void GlyphAtlas::Grow() {
  // Sizes go 256, 512, 1024, 2048.
  const uint32_t size = mSize == 0 ? kFirstSize : mSize * 2;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size, 0);
  for (uint32_t row = 0; row < mSize; ++row) {
    std::memcpy(&pixels[static_cast<std::size_t>(row) * size], &mPixels[static_cast<std::size_t>(row) * mSize], mSize);
  }
  mPixels = std::move(pixels);
  mSize = size;
  // The whole new square is dirty; Upload also sees that mTextureSize differs and recreates the
  // texture instead.
  mDirtyTop = 0;
  mDirtyBottom = size;
}

void GlyphAtlas::StartAfresh() {
  // Positions held by callers become stale; the new generation tells them to call Find again.
  mGlyphs.clear();
  std::fill(mPixels.begin(), mPixels.end(), 0);
  mShelfX = mShelfY = mShelfHeight = 0;
  mDirtyTop = 0;
  mDirtyBottom = mSize;
  ++mGeneration;
}

GLuint GlyphAtlas::Upload() {
  if (mSize == 0) return 0;
  // Each texel is one byte and rows have no padding, so the default 4-byte unpack alignment must
  // not apply.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const auto size = static_cast<GLsizei>(mSize);
  // A new or resized texture is made whole from the pixels, which also covers a texture dropped by
  // ReleaseTexture.
  if (!mTexture || mTextureSize != mSize) {
    if (!mTexture) glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, mPixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mTextureSize = mSize;
  } else if (mDirtyTop < mDirtyBottom) {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Only the band of dirty rows is sent, at full width.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(mDirtyTop), size,
                    static_cast<GLsizei>(mDirtyBottom - mDirtyTop), GL_RED, GL_UNSIGNED_BYTE,
                    &mPixels[static_cast<std::size_t>(mDirtyTop) * mSize]);
  }
  // Marks the band empty with top past bottom, so the next min and max calls can widen it.
  mDirtyTop = mSize;
  mDirtyBottom = 0;
  return mTexture;
}

}  // namespace Nimbic::gfx
