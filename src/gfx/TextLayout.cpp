/*
 * Turns UTF-8 text into glyphs placed inside a rectangle. DecodeText converts bytes to characters
 * and passes malformed bytes through one at a time. LayOutText removes carriage returns, turns
 * tabs (and newlines in single-line mode) into spaces, and splits the text at newlines into
 * paragraphs. LineBreaker wraps each paragraph into lines. The lines are then aligned horizontally
 * and vertically, and every non-space character becomes a glyph on its line's baseline. Positions
 * are computed in int64 and clamped to int32 only on output.
 */
#include "gfx/TextLayout.h"

#include <algorithm>
#include <limits>

namespace Nimbic::gfx {
namespace {

// Sums of advances and line heights are kept wide: a text of millions of characters in a tall
// face passes any int32 range, and only what lands in the block is brought back to it.
int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The length of a valid UTF-8 sequence starting at text[i] and its character, or 0.
std::size_t DecodeSequence(std::string_view text, std::size_t i, char32_t& character) {
  // Lead bytes C0, C1, F5 and above, and stray continuation bytes fall through to the reject
  // branch.
  const auto lead = static_cast<uint8_t>(text[i]);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, character = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, character = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, character = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is invalid, so nothing past the end is read.
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    character = (character << 6) | (next & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  // Overlong forms count as invalid: E0 80 80 decodes to 0, which is below 0x800. Values above
  // U+10FFFF and UTF-16 surrogates are also invalid.
  return character < smallest || character > 0x10FFFF || surrogate ? 0 : length;
}

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  int64_t width = 0;
};

class LineBreaker {
 public:
  LineBreaker(const std::u32string& characters, GlyphMetrics& metrics) : mCharacters(characters), mMetrics(metrics) {}

  int64_t Width(std::size_t begin, std::size_t end) {
    int64_t width = 0;
    for (std::size_t i = begin; i < end; ++i) width += mMetrics.GetAdvance(mCharacters[i]);
    return width;
  }

  // One paragraph [begin, end): broken at the last space before a character that would cross
  // maxWidth when wrapping; a word longer than the line stays whole.
  void Break(std::size_t begin, std::size_t end, bool wrap, int64_t maxWidth, std::vector<Line>& lines) {
    std::size_t lineStart = begin, lastSpace = end;
    int64_t width = 0;
    for (std::size_t i = begin; i < end; ++i) {
      const char32_t c = mCharacters[i];
      const int64_t advance = mMetrics.GetAdvance(c);
      // A break happens only when a non-space character overflows after a space on this line. With
      // advances of 10 and maxWidth 25, "ab cd" breaks at 'c' into [0,2) and [3,5), each 20 wide.
      if (wrap && c != U' ' && width + advance > maxWidth && lastSpace != end) {
        // Trailing spaces before the break are left out of the emitted line and its width.
        std::size_t lineEnd = lastSpace;
        while (lineEnd > lineStart && mCharacters[lineEnd - 1] == U' ') --lineEnd;
        lines.push_back({lineStart, lineEnd, Width(lineStart, lineEnd)});
        // The next line starts after the breaking space and any further spaces. Its width is
        // re-measured over the word carried over.
        lineStart = lastSpace + 1;
        while (lineStart < i && mCharacters[lineStart] == U' ') ++lineStart;
        width = Width(lineStart, i);
        lastSpace = end;
      }
      if (c == U' ') lastSpace = i;
      width += advance;
    }
    // An empty paragraph still emits an empty line, which takes up one line height.
    lines.push_back({lineStart, end, width});
  }

 private:
  const std::u32string& mCharacters;
  GlyphMetrics& mMetrics;
};

}  // namespace

std::u32string DecodeText(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t character = 0;
    const std::size_t length = DecodeSequence(text, i, character);
    if (length == 0) {
      // An invalid byte becomes the character with the same value, so a lone 0xE9 yields U+00E9
      // and no input is dropped.
      characters.push_back(static_cast<uint8_t>(text[i]));
      ++i;
    } else {
      characters.push_back(character);
      i += length;
    }
  }
  return characters;
}

TextBlock LayOutText(std::string_view text, const TextRect& rect, uint32_t format, GlyphMetrics& metrics) {
  const bool singleLine = format & TextSingleLine;
  std::u32string characters;
  for (char32_t c : DecodeText(text)) {
    if (c == U'\r') continue;
    characters.push_back(c == U'\t' || (c == U'\n' && singleLine) ? U' ' : c);
  }
  TextBlock block;
  block.bounds = {rect.left, rect.top, rect.left, rect.top};
  if (characters.empty()) return block;

  const int64_t rectWidth = int64_t{rect.right} - rect.left;
  std::vector<Line> lines;
  LineBreaker breaker(characters, metrics);
  const bool wrap = (format & TextWordBreak) && !singleLine;
  std::size_t paragraph = 0;
  // Running i up to size closes the last paragraph, so a trailing newline adds an empty final
  // line.
  for (std::size_t i = 0; i <= characters.size(); ++i) {
    if (i == characters.size() || characters[i] == U'\n') {
      breaker.Break(paragraph, i, wrap, rectWidth, lines);
      paragraph = i + 1;
    }
  }

  const int64_t lineHeight = metrics.GetLineHeight();
  const int64_t ascent = metrics.GetAscent();
  const int64_t height = static_cast<int64_t>(lines.size()) * lineHeight;
  block.height = ToInt32(height);
  int64_t top = rect.top;
  if (format & TextBottom) {
    top = rect.bottom - height;
  } else if (format & TextVCenter) {
    // If the text is taller than the rectangle, top moves above rect.top.
    top = rect.top + (int64_t{rect.bottom} - rect.top - height) / 2;
  }
  // These inverted starting values let min and max shrink to the span actually covered by the
  // lines.
  int64_t left = rect.right, right = rect.left;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    int64_t x = rect.left;
    if (format & TextRight) {
      x = rect.right - line.width;
    } else if (format & TextCenter) {
      x = rect.left + (rectWidth - line.width) / 2;
    }
    left = std::min(left, x);
    right = std::max(right, x + line.width);
    const int32_t baseline = ToInt32(top + static_cast<int64_t>(n) * lineHeight + ascent);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = characters[i];
      // Spaces get no glyph but still advance the pen.
      if (c != U' ') block.glyphs.push_back({c, ToInt32(x), baseline});
      x += metrics.GetAdvance(c);
    }
  }
  block.bounds = {ToInt32(left), ToInt32(top), ToInt32(right), ToInt32(top + height)};
  return block;
}

}  // namespace Nimbic::gfx
