// Text components on the recording device: the rectangle, face, size, format bits and colour
// each draw hands the device, the font cache they share, and the script class.
#include <gmock/gmock.h>

#include <limits>
#include <string>

#include "RecordingGraphicsFixture.h"
#include "graphics/display/TextInfo.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(RecordingGraphicsTest, TextDefaultsCoverTheScreenCentredBlackArialAtFivePercent) {
  Start();
  TextInfo text(nullptr);
  text.SetText("score");
  Device().ClearCalls();
  text.Draw(0.016f, false);
  EXPECT_THAT(Calls({"CreateFont", "DrawText"}),
              ElementsAre("CreateFont(30, 0, 0, \"Arial\") = Font", "DrawText Font(0, 0, 800, 600, 0x5, 0xff000000, \"score\")"));
  EXPECT_EQ(text.GetZOrder(), 0);
}

// One TextInfo runs through all cases, so each builds on the last. SetRectangle takes left, right,
// top, bottom: 0.25 × 800 = 200, 0.75 × 800 = 600, 0.1 × 600 = 60 and 0.2 × 600 = 120. SetCenter
// keeps the 0.5 × 0.125 size set just before, and huge coordinates are bounded to ±16777216.
TEST_F(RecordingGraphicsTest, TextRectanglesAreScreenFractionsInPixels) {
  Start();
  TextInfo text(nullptr);
  struct Case {
    const char* what;
    std::function<void(TextInfo&)> set;
    const char* rectangle;
  };
  const Case cases[] = {
      {"rectangle", [](TextInfo& t) { t.SetRectangle(0.25f, 0.75f, 0.1f, 0.2f); }, "(200, 60, 600, 120"},
      // Pixels are truncated: 262.5 is 262.
      {"position and size", [](TextInfo& t) { t.SetPositionAndDimensions(0.5f, 0.5f, 0.5f, 0.125f); },
       "(200, 262, 600, 337"},
      {"centre keeps the size", [](TextInfo& t) { t.SetCenter(0.25f, 0.25f); }, "(0, 112, 400, 187"},
      // 800 x 600: the half width 0.25 becomes 0.1875 around the centre 0.25.
      {"aspect", [](TextInfo& t) { t.PreserveAspectRatio(true); }, "(50, 112, 350, 187"},
      {"beyond any target", [](TextInfo& t) { t.SetRectangle(-1e30f, 1e30f, 0.0f, 1.0f); },
       "(-16777216, 0, 16777216, 600"},
  };
  for (const Case& c : cases) {
    c.set(text);
    Device().ClearCalls();
    text.Draw(0.016f, false);
    const std::vector<std::string> drawn = Device().GetCallsNamed("DrawText");
    // The ASSERT stops the loop at the first case that does not draw exactly once.
    ASSERT_EQ(drawn.size(), 1u) << c.what;
    EXPECT_NE(drawn[0].find(c.rectangle), std::string::npos) << c.what << ": " << drawn[0];
  }
}

TEST_F(RecordingGraphicsTest, FormatSettersChangeOnlyTheirBits) {
  Start();
  struct Case {
    const char* what;
    std::function<void(TextInfo&)> set;
    uint32_t format;
  };
  const Case cases[] = {
      {"default", [](TextInfo&) {}, 0x5},
      {"word wrap", [](TextInfo& t) { t.WordWrap(true); }, 0x15},
      {"wrap off again", [](TextInfo& t) { t.WordWrap(true), t.WordWrap(false); }, 0x5},
      {"single line", [](TextInfo& t) { t.SingleLineMode(true); }, 0x25},
      {"no clipping", [](TextInfo& t) { t.AllowClipping(false); }, 0x105},
      {"clipping", [](TextInfo& t) { t.AllowClipping(false), t.AllowClipping(true); }, 0x5},
      {"left", [](TextInfo& t) { t.AlignHorizontal(2); }, 0x4},
      {"right", [](TextInfo& t) { t.AlignHorizontal(3); }, 0x6},
      {"right then centre", [](TextInfo& t) { t.AlignHorizontal(3), t.AlignHorizontal(4); }, 0x5},
      {"top", [](TextInfo& t) { t.AlignVertical(0); }, 0x1},
      {"bottom", [](TextInfo& t) { t.AlignVertical(1); }, 0x9},
      {"bottom then centre", [](TextInfo& t) { t.AlignVertical(1), t.AlignVertical(4); }, 0x5},
      {"codes of the other axis change nothing", [](TextInfo& t) { t.AlignHorizontal(0), t.AlignVertical(3); }, 0x5},
      {"unknown codes", [](TextInfo& t) { t.AlignHorizontal(7), t.AlignVertical(-1); }, 0x5},
  };
  for (const Case& c : cases) {
    TextInfo text(nullptr);
    c.set(text);
    EXPECT_EQ(text.GetFormat(), c.format) << c.what;
  }
}

// a and b share one 30-pixel Arial font, and c gets a 60-pixel serif (0.1 × 600). Three frames of
// three draws create only these two fonts. On a device reset, both fonts are told before the Reset
// and again after it.
TEST_F(RecordingGraphicsTest, TextsOfOneFaceAndSizeShareAFontThatFollowsTheDevice) {
  Start();
  TextInfo a(nullptr), b(nullptr), c(nullptr);
  c.SetSize(0.1f);
  c.SetFont("DejaVu Serif");
  Device().ClearCalls();
  for (int frame = 0; frame < 3; ++frame) {
    a.Draw(0.016f, false);
    b.Draw(0.016f, false);
    c.Draw(0.016f, false);
  }
  EXPECT_THAT(Calls({"CreateFont"}), ElementsAre("CreateFont(30, 0, 0, \"Arial\") = Font",
                                                 "CreateFont(60, 0, 0, \"DejaVu Serif\") = Font"));
  EXPECT_EQ(CountCalls("DrawText"), 9);
  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Device().ClearCalls();
  mGraphics->PostUpdate();
  EXPECT_THAT(Calls({"OnLostDevice Font", "OnResetDevice Font", "Reset"}),
              ElementsAre("OnLostDevice Font()", "OnLostDevice Font()", "Reset(800, 600, windowed)",
                          "OnResetDevice Font()", "OnResetDevice Font()"));
}

// Sizes and lengths a script may choose: a text component many screens tall holding a line of
// 1,100,000 characters, and a debug text of the most negative size.
TEST_F(RecordingGraphicsTest, TextOfAnySizeAndLengthIsHeldToWhatFontsAndLayoutsCarry) {
  Start();
  mGraphics->SetDebugDrawing(nullptr);
  TextInfo text(nullptr);
  text.SetText(std::string(1100000, 'W'));
  // 7 × 600 = 4200 exceeds what is carried, so the font height is held to 4096.
  text.SetSize(7.0f);  // 4200 pixels on a 600-pixel screen
  text.AlignHorizontal(TextInfo::AlignRight);
  Device().ClearCalls();
  text.Draw(0.016f, false);
  // The most negative int size gives a font height held to −4096, and the text is drawn on the
  // following frame.
  mGraphics->DebugDrawText(0, 0xFFFFFFFFu, Vector3(5, 5, 0), "Fixedsys", std::numeric_limits<int>::min(), 1.0f, 0,
                           1, "smallest");
  mEngine->RunFrame();
  EXPECT_THAT(Calls({"CreateFont"}), ElementsAre("CreateFont(4096, 0, 0, \"Arial\") = Font",
                                                 "CreateFont(-4096, 0, 0, \"Fixedsys\") = Font"));
  EXPECT_EQ(CountCalls("DrawText"), 2);
}

TEST_F(RecordingGraphicsTest, ScriptsBuildTextOnTheirObjects) {
  Start();
  Device().ClearCalls();
  // The script's note lands in the same call log, so the filter shows the Z order read before the
  // draw. Rectangle (0, 0.5, 0.5, 1) becomes pixels 0, 300, 400, 600, and horizontal code 2 gives
  // format 0x4.
  mEngine->GetScripting().RunString(R"(
    local object = Object()
    local text = TextInfo(object)
    text:SetText("Ready")
    text:SetFont("Arial")
    text:SetSize(0.1)
    text:SetColor(0xFFFF8000)
    text:SetRectangle(0, 0.5, 0.5, 1)
    text:AlignHorizontal(2)
    text:SetZOrder(7)
    note("layer " .. text:GetZOrder())
    Graphics:DrawScene(0.016, false)
  )");
  EXPECT_EQ(CountLogged("Lua:"), 0);
  EXPECT_THAT(Calls({"layer", "DrawText"}),
              ElementsAre("layer 7", "DrawText Font(0, 300, 400, 600, 0x4, 0xffff8000, \"Ready\")"));
}

}  // namespace
}  // namespace Nimbic::testing
