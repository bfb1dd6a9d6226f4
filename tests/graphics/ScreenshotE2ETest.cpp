// End to end: the real engine, offscreen, draws through a pipeline script and the picture it
// saves is compared by pixel.
#include <gtest/gtest.h>

#include "../app/EngineProcess.h"
#include "gfx/PngFile.h"

namespace Nimbic::Testing {
namespace {

TEST(ScreenshotE2ETest, TheEngineSavesWhatItPresented) {
  GameTree tree;
  tree.CopyDemoGame();
  // Frame 1 is red and frame 2 blue: a screenshot taken while frame 2 is drawn shows frame 1.
  tree.Write("scripts/GraphicsPipeline.lua", R"(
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

TEST(ScreenshotE2ETest, TheDemoShowsItsTextureOverThePulsingBackground) {
  GameTree tree;
  tree.CopyDemoGame();
  const EngineRun run = RunEngine(
      tree, {"-script", "local frames = 0", "AddUpdateFunction('stop', function()", "frames = frames + 1",
             "if frames == SCREENSHOT_FRAME + 1 then Engine:Exit() end", "end)"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "Error in shader", "Graphics error"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }

  gfx::Image shot;
  std::string error;
  ASSERT_TRUE(gfx::ReadPng(tree.Root() + "/bin/screenshots/demo.png", shot, error)) << error;
  ASSERT_EQ(shot.width, 800u);
  ASSERT_EQ(shot.height, 600u);
  auto pixel = [&](std::size_t x, std::size_t y) { return &shot.rgba[(y * shot.width + x) * 4]; };
  const uint8_t* corner = pixel(10, 10);
  EXPECT_LT(corner[0], 40) << "the background is blue-teal";
  EXPECT_GT(corner[2], 80);
  const uint8_t* centre = pixel(400, 300);
  EXPECT_GT(centre[0], 120) << "the texture's grey checks cover the middle";
  EXPECT_NEAR(centre[0], centre[2], 40);
}

}  // namespace
}  // namespace Nimbic::Testing
