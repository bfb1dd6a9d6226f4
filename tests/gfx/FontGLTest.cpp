// Fonts on the OpenGL device: the face a name resolves to, and where text lights pixels.
#include <gtest/gtest.h>

#include <string>

#include "OffscreenWindow.h"
#include "WindowedParameters.h"
#include "gfx/FontFace.h"
#include "gfx/GLAdapter.h"
#include "gfx/GLDevice.h"

namespace Nimbic::gfx {
namespace {

// Tally made by CountLit over the back buffer: lit pixels inside and outside a rectangle, and the
// bounding box of all lit pixels.
struct LitPixels {
  int inside = 0;
  int outside = 0;
  int full = 0;  // inside at the text colour's full strength
  // The box starts inverted so the first lit pixel replaces all four sides; if nothing is lit it
  // stays inverted.
  TextRect box{10000, 10000, -1, -1};
};

class FontGLTest : public ::testing::Test {
 protected:
  // The back buffer is cleared to opaque black, so any green seen later comes from drawn text.
  void SetUp() override {
    ASSERT_NE(mWindow.Get(), nullptr) << mWindow.Error();
    ASSERT_EQ(mAdapter.CreateDevice(mWindow.Get(), kHardwareVertexProcessing, testing::WindowedParameters(640, 480),
                                    mDevice),
              kOk);
    ASSERT_EQ(mDevice->GetRenderTarget(0, mBackBuffer), kOk);
    ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFF000000u, 1.0f, 0), kOk);
  }
  // The font and surface are released before the device that created them.
  void TearDown() override {
    mFont.reset();
    mBackBuffer.reset();
    mDevice.reset();
  }

  // The font lives in mFont until TearDown or the next MakeFont call replaces it, so the returned
  // reference is good only that long.
  Font& MakeFont(int32_t height, const char* face = "Arial") {
    FontDescription description;
    description.height = height;
    description.SetFaceName(face);
    EXPECT_EQ(mDevice->CreateFont(description, mFont), kOk);
    return *mFont;
  }

  // Green-lit pixels of the back buffer, inside and outside rect.
  LitPixels CountLit(const TextRect& rect) {
    // Text is drawn in pure green on black, so red and blue must stay 0 everywhere. Anti-aliased
    // edges give partial green, and full counts only pixels at 255. Right and bottom are
    // exclusive, so a pixel at x = rect.right is outside.
    Image image;
    EXPECT_EQ(mDevice->ReadSurface(mBackBuffer.get(), image), kOk);
    LitPixels lit;
    for (int32_t y = 0; y < static_cast<int32_t>(image.height); ++y) {
      for (int32_t x = 0; x < static_cast<int32_t>(image.width); ++x) {
        const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[2], 0);
        if (p[1] == 0) continue;
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        (inside ? lit.inside : lit.outside) += 1;
        lit.full += inside && p[1] == 255 ? 1 : 0;
        lit.box = {std::min(lit.box.left, x), std::min(lit.box.top, y), std::max(lit.box.right, x + 1),
                   std::max(lit.box.bottom, y + 1)};
      }
    }
    return lit;
  }

  testing::OffscreenWindow mWindow{640, 480};
  GLAdapter mAdapter;
  std::unique_ptr<Device> mDevice;
  std::unique_ptr<Surface> mBackBuffer;
  std::unique_ptr<Font> mFont;
};

TEST_F(FontGLTest, ArialResolvesToItsMetricCompatibleFace) {
  FontDescription description;
  description.height = 20;
  description.SetFaceName("Arial");
  std::string error;
  const std::unique_ptr<FontFace> face = FontFace::Open(description, error);
  ASSERT_NE(face, nullptr) << error;
  EXPECT_NE(face->GetFile().find("LiberationSans-Regular"), std::string::npos) << face->GetFile();
  // A positive height is the cell: ascent plus descent.
  EXPECT_NEAR(face->GetLineHeight(), 20, 1);
  // For a 20 px cell the ascent must lie strictly between 14 and 20.
  EXPECT_GT(face->GetAscent(), 14);
  EXPECT_LT(face->GetAscent(), 20);
}

TEST_F(FontGLTest, TextLightsPixelsInsideItsRectangleInItsColour) {
  Font& font = MakeFont(32);
  const TextRect rect{100, 100, 540, 220};
  // DrawText returns the height of what it drew, here about one 32 px line.
  const int height = font.DrawText("Hello, Nimbic", rect, TextCenter | TextVCenter, 0xFF00FF00u);
  EXPECT_NEAR(height, 32, 1);
  const LitPixels lit = CountLit(rect);
  EXPECT_GT(lit.inside, 300);
  EXPECT_GT(lit.full, 50);
  EXPECT_EQ(lit.outside, 0);
  // Centred: the lit box sits in the middle of the rectangle and inside what MeasureText says.
  const TextRect measured = font.MeasureText("Hello, Nimbic", rect, TextCenter | TextVCenter);
  // The rectangle's centre is ((100+540)/2, (100+220)/2) = (320, 160). The lit box's midpoint must
  // lie within 4 px across and 6 px down.
  EXPECT_NEAR((lit.box.left + lit.box.right) / 2, 320, 4);
  EXPECT_NEAR((lit.box.top + lit.box.bottom) / 2, 160, 6);
  EXPECT_GE(lit.box.left, measured.left - 2);
  EXPECT_LE(lit.box.right, measured.right + 2);
  EXPECT_GE(lit.box.top, measured.top);
  EXPECT_LE(lit.box.bottom, measured.bottom);
}

TEST_F(FontGLTest, TextIsClippedToItsRectangleUnlessNoClipIsGiven) {
  Font& font = MakeFont(60);
  const TextRect rect{300, 220, 340, 260};
  // The rectangle is 40×40 px, far narrower than eight 60 px W's, so most of the string falls
  // outside it.
  font.DrawText("WWWWWWWW", rect, TextCenter | TextVCenter, 0xFF00FF00u);
  LitPixels lit = CountLit(rect);
  EXPECT_GT(lit.inside, 100);
  EXPECT_EQ(lit.outside, 0);

  ASSERT_EQ(mDevice->Clear(ClearTarget, 0xFF000000u, 1.0f, 0), kOk);
  font.DrawText("WWWWWWWW", rect, TextCenter | TextVCenter | TextNoClip, 0xFF00FF00u);
  lit = CountLit(rect);
  // With TextNoClip the overflow lands outside the rectangle.
  EXPECT_GT(lit.outside, 1000);
}

TEST_F(FontGLTest, DrawingTextLeavesTheDeviceStatesAsTheyWere) {
  Font& font = MakeFont(24);
  // Non-default states are set here, and each must come back unchanged after DrawText, including
  // the scissor box and program 0.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 2, 3, 4);
  font.DrawText("state", {0, 0, 640, 480}, TextLeft, 0xFF00FF00u);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 1);
  EXPECT_EQ(box[3], 4);
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
  glDisable(GL_SCISSOR_TEST);
  EXPECT_GT(CountLit({0, 0, 640, 480}).inside, 0);
}

TEST_F(FontGLTest, ManyDifferentCharactersOutgrowTheFirstAtlasAndStillDraw) {
  // At 120 px, 52 distinct letters are meant to outgrow the first glyph atlas. TextWordBreak wraps
  // them across the 640 px width.
  Font& font = MakeFont(120);
  std::string text;
  for (char c = 'A'; c <= 'Z'; ++c) text += c;
  for (char c = 'a'; c <= 'z'; ++c) text += c;
  const TextRect rect{0, 0, 640, 480};
  font.DrawText(text, rect, TextWordBreak | TextNoClip, 0xFF00FF00u);
  const LitPixels lit = CountLit(rect);
  EXPECT_GT(lit.inside, 10000);
}

}  // namespace
}  // namespace Nimbic::gfx
