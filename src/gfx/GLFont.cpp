/*
 * Turns a string into glyph quads and hands them to the device. LayOutText positions the glyphs
 * using this font's metrics, BuildQuads looks each glyph up in the atlas and emits two triangles
 * for it, and the device draws those triangles from the atlas. Looking a glyph up may pack it into
 * the atlas, so quad building watches the atlas generation.
 */
#include "gfx/GLFont.h"

#include "gfx/GLDevice.h"

namespace Nimbic::gfx {

GLFont::GLFont(GLDevice& device, const FontDescription& description, std::unique_ptr<FontFace> face)
    : mDevice(device), mDescription(description), mFace(std::move(face)), mAtlas(*mFace) {}

// Each placed glyph yields six vertices, with positions in target pixels and texture coordinates
// in atlas texels. For example, pen x 10, bearingX 1, baseline 20, bearingY 14 and an 8x14 glyph
// give a box from (11, 6) to (19, 20).
void GLFont::BuildQuads(const TextBlock& block, std::vector<TextVertex>& vertices) {
  vertices.clear();
  vertices.reserve(block.glyphs.size() * 6);
  for (const PlacedGlyph& placed : block.glyphs) {
    const AtlasGlyph& glyph = mAtlas.Find(placed.character);
    if (!glyph.placed) continue;
    const auto left = static_cast<float>(placed.x + glyph.bearingX);
    const auto top = static_cast<float>(placed.baseline - glyph.bearingY);
    const float right = left + static_cast<float>(glyph.width), bottom = top + static_cast<float>(glyph.height);
    const auto u0 = static_cast<float>(glyph.x), v0 = static_cast<float>(glyph.y);
    const float u1 = u0 + static_cast<float>(glyph.width), v1 = v0 + static_cast<float>(glyph.height);
    vertices.insert(vertices.end(), {{left, top, u0, v0},
                                     {right, top, u1, v0},
                                     {left, bottom, u0, v1},
                                     {right, top, u1, v0},
                                     {right, bottom, u1, v1},
                                     {left, bottom, u0, v1}});
  }
}

int GLFont::DrawText(std::string_view text, const TextRect& rect, uint32_t format, uint32_t color) {
  const TextBlock block = LayOutText(text, rect, format, *this);
  // When only measuring, or when there is nothing to draw, the height is returned without touching
  // the device.
  if ((format & TextCalcRect) || block.glyphs.empty()) return block.height;
  std::vector<TextVertex> vertices;
  // A glyph packed while building may start the atlas afresh; the quads are then built once
  // more against the new atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t generation = mAtlas.GetGeneration();
    BuildQuads(block, vertices);
    if (mAtlas.GetGeneration() == generation) break;
  }
  const Result result = mDevice.DrawTextQuads(mAtlas, vertices, color, format & TextNoClip ? nullptr : &rect);
  return Failed(result) ? 0 : block.height;
}

TextRect GLFont::MeasureText(std::string_view text, const TextRect& rect, uint32_t format) {
  return LayOutText(text, rect, format, *this).bounds;
}

}  // namespace Nimbic::gfx
