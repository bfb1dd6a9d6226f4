// Where text goes in its rectangle, the bounded face name and the bounded font cache; fonts
// here are the recording device's, whose characters are all half the height wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "gfx/FontCache.h"
#include "gfx/RecordingDevice.h"
#include "gfx/TextLayout.h"

namespace Nimbic::gfx {
namespace {

// 10 pixels wide, line height 20, ascent 16 for every character.
class FixedMetrics final : public GlyphMetrics {
 public:
  int GetLineHeight() override { return 20; }
  int GetAscent() override { return 16; }
  // Every character advances 10 pixels, so a run of n characters is n * 10 wide.
  int GetAdvance(char32_t) override { return 10; }
};

// Centring puts the 40-wide block at 10 + (100 - 40) / 2 = 40; right alignment at 110 - 40 = 70;
// vertical centring at 20 + (100 - 20) / 2 = 60; bottom alignment at 120 - 20 = 100.
TEST(TextLayoutTest, AlignmentBitsPlaceTheBlockInTheRectangle) {
  // "abcd" is 40 x 20 in a 100 x 100 rectangle at (10, 20).
  const TextRect rect{10, 20, 110, 120};
  struct Case {
    uint32_t format;
    TextRect bounds;
  };
  const Case cases[] = {
      {TextLeft | TextTop, {10, 20, 50, 40}},
      {TextCenter, {40, 20, 80, 40}},
      {TextRight, {70, 20, 110, 40}},
      {TextVCenter, {10, 60, 50, 80}},
      {TextBottom, {10, 100, 50, 120}},
      {TextCenter | TextVCenter, {40, 60, 80, 80}},
      {TextRight | TextBottom, {70, 100, 110, 120}},
  };
  FixedMetrics metrics;
  for (const Case& c : cases) {
    const TextBlock block = LayOutText("abcd", rect, c.format, metrics);
    EXPECT_EQ(block.bounds, c.bounds) << "format 0x" << std::hex << c.format;
    ASSERT_EQ(block.glyphs.size(), 4u);
    EXPECT_EQ(block.glyphs[0].x, c.bounds.left);
    // The fourth glyph starts three 10-pixel advances from the left.
    EXPECT_EQ(block.glyphs[3].x, c.bounds.left + 30);
    // The baseline lies one ascent, 16 pixels, below the block's top.
    EXPECT_EQ(block.glyphs[0].baseline, c.bounds.top + 16);
    EXPECT_EQ(block.height, 20);
  }
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndWithWordBreakAtSpaces) {
  FixedMetrics metrics;
  const TextRect rect{0, 0, 100, 200};
  struct Case {
    const char* text;
    uint32_t format;
    int lines;
    int32_t widest;
  };
  // CRLF counts as one break; with TextSingleLine the newline stays and takes its 10 pixels,
  // giving 50; word breaking puts "bbbbb cc" (80) on the second line, drops the spaces at a break,
  // and cannot split a word that has no space.
  const Case cases[] = {
      {"ab\ncd", TextLeft, 2, 20},
      {"ab\r\ncd", TextLeft, 2, 20},
      {"ab\ncd", TextSingleLine, 1, 50},
      // 14 characters are wider than the 100-pixel rectangle.
      {"aaaaa bbbbb cc", TextLeft, 1, 140},
      {"aaaaa bbbbb cc", TextWordBreak, 2, 80},
      {"aaaaa    bbbbb", TextWordBreak, 2, 50},
      {"aaaaaaaaaaaaaa", TextWordBreak, 1, 140},
      {"aaaaa bbbbb cc", TextWordBreak | TextSingleLine, 1, 140},
  };
  for (const Case& c : cases) {
    const TextBlock block = LayOutText(c.text, rect, c.format, metrics);
    EXPECT_EQ(block.height, c.lines * 20) << c.text;
    EXPECT_EQ(block.bounds.right - block.bounds.left, c.widest) << c.text;
  }
  // The second wrapped line starts at the left edge with the first character after the spaces.
  const TextBlock wrapped = LayOutText("aaaaa    bbbbb", rect, TextWordBreak, metrics);
  // The four spaces give no glyphs, so 10 glyphs remain and the first b is glyph 5.
  ASSERT_EQ(wrapped.glyphs.size(), 10u);
  EXPECT_EQ(wrapped.glyphs[5].character, U'b');
  EXPECT_EQ(wrapped.glyphs[5].x, 0);
  // The second line's baseline is 20 + 16 = 36.
  EXPECT_EQ(wrapped.glyphs[5].baseline, 36);
}

// The tallest face a font may have: 4096-pixel lines, 2048-pixel characters.
class TallestMetrics final : public GlyphMetrics {
 public:
  int GetLineHeight() override { return 4096; }
  int GetAscent() override { return 3277; }
  int GetAdvance(char32_t) override { return 2048; }
};

TEST(TextLayoutTest, BlocksBeyondThePixelRangeAreHeldAtItsEdges) {
  TallestMetrics metrics;
  const TextRect rect{0, 0, 800, 600};
  const int32_t most = std::numeric_limits<int32_t>::max();
  const int32_t least = std::numeric_limits<int32_t>::min();

  // 1,100,000 characters on one line, ending at the right edge.
  const TextBlock line = LayOutText(std::string(1100000, 'W'), rect, TextRight, metrics);
  EXPECT_EQ(line.bounds, (TextRect{least, 0, 800, 4096}));
  ASSERT_EQ(line.glyphs.size(), 1100000u);
  EXPECT_EQ(line.glyphs.front().x, least);
  EXPECT_EQ(line.glyphs.back().x, 800 - 2048);
  // Glyphs pushed to the edge may share a position but never change their order.
  EXPECT_TRUE(std::is_sorted(line.glyphs.begin(), line.glyphs.end(),
                             [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; }));

  // 600,000 lines, from the top down.
  const TextBlock lines = LayOutText(std::string(600000, '\n') + "W", rect, TextLeft | TextTop, metrics);
  EXPECT_EQ(lines.height, most);
  EXPECT_EQ(lines.bounds.bottom, most);
  ASSERT_EQ(lines.glyphs.size(), 1u);
  EXPECT_EQ(lines.glyphs[0].baseline, most);
}

TEST(TextLayoutTest, TextIsUtf8AndStrayBytesAreLatin1) {
  // Two-, three- and four-byte UTF-8 sequences each decode to one code point.
  EXPECT_EQ(DecodeText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), std::u32string(U"a\u00E9\u20AC\U0001F600"));
  // A lone continuation byte, a cut sequence and an overlong form each stand for themselves.
  EXPECT_EQ(DecodeText("\x80"), std::u32string(U"\u0080"));
  EXPECT_EQ(DecodeText("\xE2\x82"), std::u32string(U"\u00E2\u0082"));
  EXPECT_EQ(DecodeText("\xC0\xAF"), std::u32string(U"\u00C0\u00AF"));
  // These three bytes would encode a UTF-16 surrogate, which is no code point, so each byte stands
  // for itself.
  EXPECT_EQ(DecodeText("\xED\xA0\x80"), std::u32string(U"\u00ED\u00A0\u0080"));
}

// A 100-character name keeps 31 characters and stays null-terminated, since the test reads it back
// as a C string.
TEST(FontDescriptionTest, AFaceNameLongerThanItsFieldIsCut) {
  FontDescription description;
  description.SetFaceName(std::string(100, 'x'));
  EXPECT_EQ(std::string(description.faceName), std::string(31, 'x'));
  description.SetFaceName("Arial");
  EXPECT_EQ(std::string(description.faceName), "Arial");
}

class FontCacheTest : public ::testing::Test {
 protected:
  // Fonts differ only by height, so each height is its own cache entry.
  FontDescription Height(int32_t height) {
    FontDescription description;
    description.height = height;
    description.SetFaceName("Arial");
    return description;
  }
  // Counts the CreateFont calls the device has recorded, that is, how many fonts were actually
  // built.
  std::size_t Creations() const { return mDevice.GetCallsNamed("CreateFont").size(); }

  // The cache is declared after the device, so it is destroyed before it.
  RecordingDevice mDevice{PresentParameters{}};
  FontCache mCache;
};

TEST_F(FontCacheTest, AFontIsCreatedOnceAndTheLeastRecentlyUsedGoesWhenFull) {
  Font* first = nullptr;
  ASSERT_EQ(mCache.Find(mDevice, Height(1), first), kOk);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDescription().height, 1);
  Font* again = nullptr;
  ASSERT_EQ(mCache.Find(mDevice, Height(1), again), kOk);
  EXPECT_EQ(again, first);
  EXPECT_EQ(Creations(), 1u);

  // Heights 2 .. kMostFonts fill the cache; height 1 is used again, so height 2 is the oldest.
  for (int32_t height = 2; height <= static_cast<int32_t>(FontCache::kMostFonts); ++height) {
    Font* font = nullptr;
    ASSERT_EQ(mCache.Find(mDevice, Height(height), font), kOk);
  }
  // Finding height 1 again makes it the most recent, leaving height 2 the oldest when height 100
  // arrives.
  ASSERT_EQ(mCache.Find(mDevice, Height(1), again), kOk);
  Font* newest = nullptr;
  ASSERT_EQ(mCache.Find(mDevice, Height(100), newest), kOk);
  EXPECT_EQ(mCache.GetSize(), FontCache::kMostFonts);
  const std::size_t created = Creations();
  // Height 1 costs no new creation; height 2 must be built again and pushes out another font, so
  // the size stays at kMostFonts.
  ASSERT_EQ(mCache.Find(mDevice, Height(1), again), kOk);
  EXPECT_EQ(Creations(), created) << "height 1 was kept";
  ASSERT_EQ(mCache.Find(mDevice, Height(2), again), kOk);
  EXPECT_EQ(Creations(), created + 1) << "height 2 was dropped";
  EXPECT_EQ(mCache.GetSize(), FontCache::kMostFonts);
}

TEST_F(FontCacheTest, FailedCreationCachesNothingAndLostResetReachEveryFont) {
  mDevice.SetResult("CreateFont", kOutOfMemory);
  Font* font = nullptr;
  // The failed creation hands back no font and leaves the cache empty.
  EXPECT_EQ(mCache.Find(mDevice, Height(12), font), kOutOfMemory);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(mCache.GetSize(), 0u);
  mDevice.SetResult("CreateFont", kOk);
  ASSERT_EQ(mCache.Find(mDevice, Height(12), font), kOk);
  ASSERT_EQ(mCache.Find(mDevice, Height(14), font), kOk);
  // Clears the calls first so only the two fonts' OnLostDevice and OnResetDevice calls are
  // counted.
  mDevice.ClearCalls();
  mCache.OnLostDevice();
  mCache.OnResetDevice();
  EXPECT_EQ(mDevice.GetCallsNamed("OnLostDevice").size(), 2u);
  EXPECT_EQ(mDevice.GetCallsNamed("OnResetDevice").size(), 2u);
}

TEST_F(FontCacheTest, RecordedTextNamesItsRectangleFormatAndColour) {
  Font* font = nullptr;
  ASSERT_EQ(mCache.Find(mDevice, Height(20), font), kOk);
  // Two lines of a height-20 font give the returned height of 40.
  EXPECT_EQ(font->DrawText("ab\ncd", {1, 2, 300, 400}, TextCenter, 0xFF112233u), 40);
  const std::vector<std::string> drawn = mDevice.GetCallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  // The record holds the rectangle, the format (TextCenter as 0x1), the colour and the text with
  // its newline unescaped.
  EXPECT_NE(drawn[0].find("(1, 2, 300, 400, 0x1, 0xff112233, \"ab\ncd\")"), std::string::npos) << drawn[0];
}

}  // namespace
}  // namespace Nimbic::gfx
