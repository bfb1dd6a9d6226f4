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
// frame 65, once the pipeline saved its picture, and after at least seconds of game time.
GuideRun RunGuide(const std::string& name, const std::string& probe, double seconds = 0.0) {
  GameTree game;
  game.CopyDemoGame();
  const std::string code = LuaBlocks(ReadGuide(name));
  EXPECT_FALSE(code.empty()) << name << " has no Lua blocks";
  game.Write("scripts/GameStart.lua", code);
  const std::string exitLater =
      "local frames = 0 AddUpdateFunction('GuideExit', function() frames = frames + 1 "
      "if frames >= 65 and Engine:GetTotalTime() >= " + std::to_string(seconds) + " then Engine:Exit() end end)";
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

// Every guide's code passes luacheck with the reference's configuration, style warnings
// included: a guide teaches only names the engine has.
TEST(GuideTest, EveryGuideUsesOnlyNamesTheEngineHas) {
  TemporaryFolder folder;
  std::vector<std::string> arguments;
  for (const auto& entry : fs::directory_iterator(fs::path(NIMBIC_SOURCE_DIR) / "docs/guides")) {
    if (entry.path().extension() != ".md") continue;
    const fs::path code = fs::path(folder.Path()) / (entry.path().stem().string() + ".lua");
    std::ofstream(code) << LuaBlocks(ReadGuide(entry.path().filename().string()));
    arguments.push_back(code.string());
  }
  EXPECT_GE(arguments.size(), 7u);
  for (const char* option : {"--config", NIMBIC_SOURCE_DIR "/docs/script-api/.luacheckrc", "--no-color", "--codes"}) {
    arguments.push_back(option);
  }
  const EngineRun run = RunProcess(".", "/usr/bin/luacheck", arguments);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("0 warnings / 0 errors"), std::string::npos) << run.output;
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

// Pixels of a region that are not sky.
int Drawn(const gfx::Image& picture, unsigned left, unsigned top, unsigned right, unsigned bottom) {
  int count = 0;
  for (unsigned y = top; y < bottom; ++y) {
    for (unsigned x = left; x < right; ++x) count += FromSky(picture, x, y) > 40 ? 1 : 0;
  }
  return count;
}

// The models guide: the box on the left half of the picture, the character on the right.
TEST(GuideTest, ModelsGuide) {
  const GuideRun guide = RunGuide("models.md", "");
  ExpectCleanRun(guide.run);
  EXPECT_EQ(guide.run.output.find("could not load"), std::string::npos) << guide.run.output;
  EXPECT_GT(Drawn(guide.picture, 0, 0, 400, 600), 2000) << "the box";
  EXPECT_GT(Drawn(guide.picture, 400, 0, 800, 600), 2000) << "the character";
}

// The HUD guide: white text in the band along the top left, the sprite in the top right
// corner, the sky in between.
TEST(GuideTest, HudGuide) {
  const GuideRun guide = RunGuide("hud.md", "");
  ExpectCleanRun(guide.run);
  EXPECT_GT(Drawn(guide.picture, 16, 12, 480, 72), 200) << "the score text";
  EXPECT_GT(Drawn(guide.picture, 640, 40, 720, 140), 2000) << "the sprite";
  EXPECT_EQ(Drawn(guide.picture, 500, 300, 600, 400), 0) << "nothing in the middle";
}

// The physics guide: the ray meets the crate's top 5.5 units down, and the crate lands on the
// floor within two seconds.
TEST(GuideTest, PhysicsGuide) {
  const GuideRun guide = RunGuide("physics.md", "", 2.0);
  ExpectCleanRun(guide.run);
  const std::string& output = guide.run.output;
  EXPECT_NE(output.find("the ray from 10 units up hit a body 5.50 units down"), std::string::npos) << output;
  EXPECT_NE(output.find("ray hit the crate:\ttrue"), std::string::npos) << output;
  EXPECT_NE(output.find("the crate landed"), std::string::npos) << output;
  EXPECT_GT(Drawn(guide.picture, 300, 200, 500, 450), 1000) << "the crate";
}

// The sounds guide plays on real channels (OpenAL's null device in tests).
TEST(GuideTest, SoundsGuide) {
  const GuideRun guide =
      RunGuide("sounds.md", "print(string.format('master volume %.2f', Audio:GetMasterVolume()))", 0.5);
  ExpectCleanRun(guide.run);
  const std::string& output = guide.run.output;
  EXPECT_EQ(output.find("could not"), std::string::npos) << output;
  EXPECT_EQ(output.find("FMOD"), std::string::npos) << output;
  // Two sounds play at once, on two channels.
  EXPECT_NE(output.find("the knock plays on channel 0"), std::string::npos) << output;
  EXPECT_NE(output.find("the beacon hums on channel 1"), std::string::npos) << output;
  EXPECT_NE(output.find("master volume 0.70"), std::string::npos) << output;
}

// The walkers guide: the walker finds its way across the demo's mesh to the flag.
TEST(GuideTest, WalkersGuide) {
  const GuideRun guide = RunGuide("walkers.md", "", 15.0);
  ExpectCleanRun(guide.run);
  EXPECT_NE(guide.run.output.find("the walker arrived after"), std::string::npos) << guide.run.output;
}

// The network guide: the guest joins the host over loopback and its table arrives whole.
TEST(GuideTest, NetworkGuide) {
  const GuideRun guide = RunGuide("network.md", "", 1.0);
  ExpectCleanRun(guide.run);
  const std::string& output = guide.run.output;
  EXPECT_EQ(output.find("is taken"), std::string::npos) << output;
  EXPECT_NE(output.find("a player joined from 127.0.0.1"), std::string::npos) << output;
  EXPECT_NE(output.find(") is at 1.5, -2"), std::string::npos) << output;
}

}  // namespace
}  // namespace Nimbic::Testing
