#pragma once
// Where each character of a text goes inside a rectangle: lines broken at newlines (and at
// spaces with word break), the block placed by the alignment bits. Shared by every device's
// fonts, so what is measured is what is drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Font.h"

namespace Nimbic::gfx {

// The sizes a layout needs from a face, in whole pixels.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual int GetLineHeight() = 0;
  virtual int GetAscent() = 0;
  virtual int GetAdvance(char32_t character) = 0;
};

struct PlacedGlyph {
  char32_t character = 0;
  int32_t x = 0;         // pen position
  int32_t baseline = 0;  // y of the baseline
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not placed
  TextRect bounds;                  // the pixels the lines cover
  int32_t height = 0;               // lines times the line height
};

// UTF-8 to characters; a byte that does not start a valid sequence is taken as Latin-1.
std::u32string DecodeText(std::string_view text);

TextBlock LayOutText(std::string_view text, const TextRect& rect, uint32_t format, GlyphMetrics& metrics);

}  // namespace Nimbic::gfx
