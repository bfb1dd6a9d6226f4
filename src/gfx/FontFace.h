#pragma once
// One font file opened with FreeType at a pixel height, found by face name through
// fontconfig (so "Arial" resolves to its metric-compatible stand-in). Renders one glyph at a
// time as an 8-bit coverage bitmap; knows nothing of any device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Font.h"

namespace Nimbic::gfx {

struct GlyphBitmap {
  int32_t advance = 0;   // pen advance in whole pixels
  int32_t bearingX = 0;  // from the pen to the bitmap's left edge
  int32_t bearingY = 0;  // from the baseline up to the bitmap's top row
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> coverage;  // width * height, top row first
};

class FontFace {
 public:
  // Null (and error says why) when no font file matches or it cannot be opened.
  static std::unique_ptr<FontFace> Open(const FontDescription& description, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The file fontconfig chose, for messages and tests.
  const std::string& GetFile() const { return mFile; }
  int32_t GetLineHeight() const { return mLineHeight; }
  int32_t GetAscent() const { return mAscent; }
  // A character the face lacks renders as the face's missing-glyph box; false only when
  // FreeType fails.
  bool Render(char32_t character, GlyphBitmap& glyph);

 private:
  struct Library;
  FontFace(std::unique_ptr<Library> library, std::string file);

  std::unique_ptr<Library> mLibrary;
  std::string mFile;
  int32_t mLineHeight = 0;
  int32_t mAscent = 0;
};

}  // namespace Nimbic::gfx
