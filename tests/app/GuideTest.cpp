// The task guides in docs/guides run as written: the Lua blocks of a guide, in order, become the
// GameStart.lua of a copy of the demo game (its pipeline draws the scene and saves the frame it
// presented at frame 60), the engine runs it offscreen, and a probe reads back what the guide
// promises: values it prints and pixels of the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineProcess.h"
#include "gfx/PngFile.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// The sky the demo pipeline clears to, where nothing is drawn.
constexpr int kSky[3] = {117, 168, 224};

std::string ReadGuide(const std::string& name) {
  std::stringstream content;
  content << std::ifstream(fs::path(NIMBIC_SOURCE_DIR) / "docs/guides" / name).rdbuf();
  return content.str();
}

// Every ```lua block of a guide, joined in order.
std::string LuaBlocks(const std::string& guide) {
  std::string code;
  std::size_t at = 0;
  while ((at = guide.find("```lua\n", at)) != std::string::npos) {
    at += 7;
    const std::size_t end = guide.find("```", at);
    if (end == std::string::npos) break;
    code += guide.substr(at, end - at) + "\n";
    at = end + 3;
  }
  return code;
}

struct GuideRun {
  EngineRun run;
  gfx::Image picture;
};

// Runs the guide's code and the probe (a Lua chunk run once the game has started), exiting after
// frame 65, once the pipeline saved its picture.
GuideRun RunGuide(const std::string& name, const std::string& probe) {
  GameTree game;
  game.CopyDemoGame();
  const std::string code = LuaBlocks(ReadGuide(name));
  EXPECT_FALSE(code.empty()) << name << " has no Lua blocks";
  game.Write("scripts/GameStart.lua", code);
  const std::string exitLater =
      "local frames = 0 AddUpdateFunction('GuideExit', function() frames = frames + 1 "
      "if frames == 65 then Engine:Exit() end end)";
  GuideRun result;
  result.run = RunEngine(game, {"-script", probe + "\n" + exitLater}, 120.0);
  std::string error;
  EXPECT_TRUE(gfx::ReadPng(game.Root() + "/bin/screenshots/demo.png", result.picture, error)) << error;
  return result;
}

void ExpectCleanRun(const EngineRun& run) {
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "Graphics error", "has been deleted"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
}

// How far a pixel is from the sky colour, the largest channel difference.
int FromSky(const gfx::Image& picture, unsigned x, unsigned y) {
  if (picture.width == 0 || x >= picture.width || y >= picture.height) return -1;
  const unsigned char* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  int largest = 0;
  for (int channel = 0; channel < 3; ++channel) largest = std::max(largest, std::abs(pixel[channel] - kSky[channel]));
  return largest;
}

// The camera guide: the orbiting camera's eye stays 6 units from the crate, 20 degrees above
// it, and the crate fills the middle of the picture while the corners show sky.
TEST(GuideTest, CameraGuide) {
  const GuideRun guide = RunGuide(
      "camera.md",
      "AddUpdateFunction('GuideProbe', function() "
      "local eye = Graphics:GetCamera():GetWorldPosition() "
      "print(string.format('eye distance %.3f height %.3f', Vec3Distance(eye, Vector3(0, 0.5, 0)), eye.y)) "
      "print(string.format('orbited %.2f %.2f %.2f', Graphics:GetCameraPosition().x, "
      "Graphics:GetCameraPosition().y, Graphics:GetCameraPosition().z)) end)");
  ExpectCleanRun(guide.run);
  EXPECT_NE(guide.run.output.find("eye distance 6.000 height 2.552"), std::string::npos) << guide.run.output;
  EXPECT_NE(guide.run.output.find("orbited 0.00 0.50 0.00"), std::string::npos) << guide.run.output;
  EXPECT_GT(FromSky(guide.picture, 400, 300), 40) << "the crate is in the middle of the picture";
  EXPECT_EQ(FromSky(guide.picture, 5, 5), 0) << "the corners show sky";
}

}  // namespace
}  // namespace Nimbic::Testing
