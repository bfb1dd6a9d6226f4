// End to end: the real engine, offscreen, draws through a pipeline script and the picture it
// saves is compared by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../app/EngineProcess.h"
#include "gfx/PngFile.h"

namespace Nimbic::Testing {
namespace {

TEST(ScreenshotE2ETest, TheEngineSavesWhatItPresented) {
  GameTree tree;
  tree.CopyDemoGame();
  // Frame 1 is red and frame 2 blue: a screenshot taken while frame 2 is drawn shows frame 1.
  tree.Write("scripts/GraphicsPipeline.lua", R"(
SKIP_INTRO = true -- a video would take the place of frame 2
local frames = 0
function GraphicsUpdate()
  frames = frames + 1
  Graphics:SetRenderTarget("back_buffer", 0)
  local colour = frames == 1 and ARGB(1, 1, 0, 0) or ARGB(1, 0, 0, 1)
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, colour, 1.0, 0)
  if frames == 2 then
    io.write(tostring(Graphics:SaveScreenshot("shot.png")) .. ";")
    io.flush()
    Engine:Exit()
  end
end
)");
  const EngineRun run = RunEngine(tree, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("true;"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Lua:"), std::string::npos) << run.output;

  gfx::Image shot;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/bin/shot.png", shot, error)) << error;
  EXPECT_EQ(shot.width, 800u);
  EXPECT_EQ(shot.height, 600u);
  int notRed = 0;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    notRed += shot.rgba[i] == 255 && shot.rgba[i + 1] == 0 && shot.rgba[i + 2] == 0 ? 0 : 1;
  }
  EXPECT_EQ(notRed, 0) << "the screenshot taken during frame 2 shows frame 1";
}

// A game asks for a screenshot as it starts, before anything was shown: it gets the first frame.
TEST(ScreenshotE2ETest, AScreenshotAskedForBeforeTheFirstFrameIsTheFirstFrame) {
  GameTree tree;
  tree.CopyDemoGame();
  // Frame 1 is green, the rest blue.
  tree.Write("scripts/GraphicsPipeline.lua", R"(
SKIP_INTRO = true
local frames = 0
function GraphicsUpdate()
  frames = frames + 1
  Graphics:SetRenderTarget("back_buffer", 0)
  local colour = frames == 1 and ARGB(1, 0, 1, 0) or ARGB(1, 0, 0, 1)
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, colour, 1.0, 0)
  if frames == 3 then Engine:Exit() end
end
)");
  const EngineRun run =
      RunEngine(tree, {"-script", "io.write(tostring(Graphics:SaveScreenshot('early/first.png')) .. ';')"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("true;"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Graphics error"), std::string::npos) << run.output;

  gfx::Image shot;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/bin/early/first.png", shot, error)) << error;
  ASSERT_EQ(shot.rgba.size(), 800u * 600u * 4u);
  int notGreen = 0;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
    notGreen += shot.rgba[i] == 0 && shot.rgba[i + 1] == 255 && shot.rgba[i + 2] == 0 ? 0 : 1;
  }
  EXPECT_EQ(notGreen, 0) << "the screenshot shows the first frame";
}

// Where a point of the scene lands on the screen's middle column: the demo's start camera looks
// along +z, pitched down by its knob cameraPitch, from cameraDistance behind the point
// cameraHeight above the player's centre, with the engine's vertical field of view of 75
// degrees on an 800 x 600 picture.
struct StartCamera {
  double playerZ = -12.0, playerCentreY = 0.9;
  double height = 1.2, distance = 7.0, pitchDegrees = 20.0;

  double Row(double y, double z) const {
    const double pi = std::acos(-1.0);
    const double pitch = pitchDegrees * pi / 180.0;
    const double eyeY = playerCentreY + height + distance * std::sin(pitch);
    const double eyeZ = playerZ - distance * std::cos(pitch);
    const double below = std::atan2(eyeY - y, z - eyeZ) - pitch;  // below the view's centre
    return 300.0 + std::tan(below) / std::tan(37.5 * pi / 180.0) * 300.0;
  }
};

TEST(ScreenshotE2ETest, TheDemoShowsTheLevelFromBehindThePlayer) {
  GameTree tree;
  tree.CopyDemoGame();
  const EngineRun run = RunEngine(
      tree, {"-script", "SKIP_INTRO = true", "local frames = 0", "AddUpdateFunction('stop', function()",
             "frames = frames + 1", "if frames == SCREENSHOT_FRAME + 1 then Engine:Exit() end", "end)",
             "local function byte(v) return math.floor(v * 255 + 0.5) end",
             "print(('DEMO sky %d %d %d'):format(byte(SKY_COLOUR[1]), byte(SKY_COLOUR[2]), byte(SKY_COLOUR[3])))"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "Error in shader", "Graphics error"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
  // The clear colour, as the pipeline script packs it.
  int sky[3] = {-1, -1, -1};
  const auto at = run.output.find("DEMO sky ");
  ASSERT_NE(at, std::string::npos) << run.output;
  ASSERT_EQ(std::sscanf(run.output.c_str() + at, "DEMO sky %d %d %d", &sky[0], &sky[1], &sky[2]), 3);

  gfx::Image shot;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/bin/screenshots/demo.png", shot, error)) << error;
  ASSERT_EQ(shot.width, 800u);
  ASSERT_EQ(shot.height, 600u);
  auto pixel = [&](int x, int y) { return &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4]; };
  auto isSky = [&](const uint8_t* p) {
    return std::abs(p[0] - sky[0]) <= 2 && std::abs(p[1] - sky[1]) <= 2 && std::abs(p[2] - sky[2]) <= 2;
  };
  auto isGrey = [](const uint8_t* p) {
    return std::abs(p[0] - p[1]) <= 16 && std::abs(p[1] - p[2]) <= 16 && p[1] > 60 && p[1] < 245;
  };
  const StartCamera camera;

  // Above the far wall's top (1 unit high, its inner face at z = 19.5) only sky is left; the
  // HUD's status line takes the top 50 rows.
  const int wallTop = static_cast<int>(camera.Row(1.0, 19.5));
  ASSERT_GT(wallTop, 120);
  for (int y = 60; y < wallTop - 8; y += 4) {
    for (int x = 0; x < 800; x += 8) {
      ASSERT_TRUE(isSky(pixel(x, y))) << "sky expected at " << x << ", " << y;
    }
  }
  // Below the player's feet the stone floor fills the picture from side to side, lit and grey.
  const int feet = static_cast<int>(camera.Row(0.0, camera.playerZ));
  for (int y = feet + 20; y < 550; y += 6) {
    for (int x = 4; x < 800; x += 12) {
      ASSERT_TRUE(isGrey(pixel(x, y))) << "floor expected at " << x << ", " << y;
    }
  }
  // The player's character stands in the middle, in a blue shirt, from its feet to its head; the
  // box pyramid (red, green and blue faces, up to 3 units high, 6 ahead) rises behind it.
  auto countInMiddle = [&](int top, int bottom, auto&& test) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = 370; x <= 430; ++x) count += test(pixel(x, y)) ? 1 : 0;
    }
    return count;
  };
  const int head = static_cast<int>(camera.Row(1.8, camera.playerZ));
  EXPECT_GT(countInMiddle(head, feet, [](const uint8_t* p) { return p[2] > p[0] + 30; }), 200)
      << "the player between rows " << head << " and " << feet;
  EXPECT_EQ(countInMiddle(head, feet, isSky), 0);
  const int pyramidTop = static_cast<int>(camera.Row(3.0, -6.0));
  const int pyramidFoot = static_cast<int>(camera.Row(0.0, -5.5));
  ASSERT_LT(pyramidFoot, head) << "the pyramid shows above the player's head";
  EXPECT_GT(countInMiddle(pyramidTop + 4, pyramidFoot - 4, [](const uint8_t* p) {
              const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
              return high - low > 80;
            }),
            300)
      << "the pyramid between rows " << pyramidTop << " and " << pyramidFoot;
  // The HUD's line of controls, white, along the bottom.
  int white = 0;
  for (int y = 560; y < 592; ++y) {
    for (int x = 10; x < 600; ++x) white += pixel(x, y)[0] > 225 && pixel(x, y)[1] > 225 && pixel(x, y)[2] > 225;
  }
  EXPECT_GT(white, 300) << "the controls line is written at the bottom";
}

}  // namespace
}  // namespace Nimbic::Testing
