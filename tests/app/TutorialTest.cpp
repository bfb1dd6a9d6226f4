// End to end: the README's first game script, taken from the README itself, added to a game made
// with ./nimbic new. The crate it makes must come to rest on the template's floor, be the body
// the README names, and be seen where the template's camera looks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineProcess.h"
#include "gfx/PngFile.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = NIMBIC_SOURCE_DIR;

// The first Lua block of the README's section on writing a game script.
std::string TutorialCode() {
  std::ifstream file(kSourceDir + "/README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const std::size_t section = readme.find("## Writing a game script");
  const std::size_t open = readme.find("```lua\n", section);
  const std::size_t close = readme.find("```", open + 7);
  if (section == std::string::npos || open == std::string::npos || close == std::string::npos) return "";
  return readme.substr(open + 7, close - open - 7);
}

// Runs the game until its crate, if it has one, has come to rest (a slow sanitized frame may
// give physics less than its length), then saves the frame as NAME.png and prints where the
// crate is.
EngineRun RunAndShoot(const fs::path& place, const std::string& name) {
  return RunProcess(
      place.string(), EnginePath(),
      {"mygame", "--fps", "30", "-script", "RemoveUpdateFunction('Hello')", "local frames, shot = 0, false",
       "AddUpdateFunction('test', function()", "frames = frames + 1", "if shot then Engine:Exit() return end",
       "local resting = true", "if Box then", "local v = Box.body:GetVelocity()",
       "resting = Box.body:GetPosition().y < 1 and v.x * v.x + v.y * v.y + v.z * v.z < 1e-4", "end",
       "if frames < 10 or not (resting or frames > 3000) then return end",
       "Graphics:SaveScreenshot('" + name + ".png')", "shot = true",
       "if Box then print(('TUTORIAL %s body %d height %.2f'):format(Box.name, Box.body:GetInstanceID(),",
       "Box.body:GetPosition().y)) end", "end)"},
      240.0);
}

gfx::Image ReadShot(const fs::path& path) {
  gfx::Image image;
  std::string error;
  EXPECT_TRUE(gfx::ReadPng(path.string(), image, error)) << path << ": " << error;
  return image;
}

bool Differs(const gfx::Image& a, const gfx::Image& b, std::size_t pixel) {
  for (std::size_t c = 0; c < 3; ++c) {
    if (std::abs(int{a.rgba[pixel * 4 + c]} - int{b.rgba[pixel * 4 + c]}) > 24) return true;
  }
  return false;
}

TEST(TutorialTest, TheReadmesCrateFallsOntoTheNewGamesFloorAndIsSeenThere) {
  const std::string code = TutorialCode();
  ASSERT_NE(code.find("DisplayInfo(self.object, \"box\")"), std::string::npos) << code;

  TemporaryFolder place;
  const EngineRun made = RunProcess(place.Path(), kSourceDir + "/nimbic", {"new", "mygame"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const fs::path game = fs::path(place.Path()) / "mygame";

  // The new game as made: the floor alone.
  const EngineRun plain = RunAndShoot(place.Path(), "plain");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;

  // The README's code, appended to GameStart.lua as the README says.
  std::ofstream(game / "assets/scripts/GameStart.lua", std::ios::app) << "\n" << code;
  const EngineRun run = RunAndShoot(place.Path(), "crate");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "Error in shader", "Graphics error", "Graphics:"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
  // The README promises "crate (body 2)" resting with its centre half a unit above the floor.
  const std::size_t said = run.output.find("TUTORIAL crate body ");
  ASSERT_NE(said, std::string::npos) << run.output;
  int body = 0;
  double height = 0;
  ASSERT_EQ(std::sscanf(run.output.c_str() + said, "TUTORIAL crate body %d height %lf", &body, &height), 2);
  EXPECT_EQ(body, 2);
  EXPECT_NEAR(height, 0.5, 0.05);

  const gfx::Image before = ReadShot(game / "bin/plain.png");
  const gfx::Image after = ReadShot(game / "bin/crate.png");
  ASSERT_EQ(before.width, 800u);
  ASSERT_EQ(before.height, 600u);
  ASSERT_EQ(after.rgba.size(), before.rgba.size());
  // The camera looks at the origin from 8 units: the crate (1 unit, its centre 0.5 above the
  // floor) covers some 60 x 60 pixels near the window's centre, and nothing else changes.
  int near = 0, elsewhere = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (!Differs(before, after, static_cast<std::size_t>(y) * 800 + x)) continue;
      (std::abs(x - 400) <= 100 && std::abs(y - 290) <= 100 ? near : elsewhere) += 1;
    }
  }
  EXPECT_GE(near, 1500) << "the crate is drawn where the camera looks";
  EXPECT_LE(elsewhere, 100) << "and nothing else in the picture changed";
}

}  // namespace
}  // namespace Nimbic::Testing
