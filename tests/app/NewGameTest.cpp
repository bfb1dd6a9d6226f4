// End to end: ./nimbic new makes a game folder, and the engine runs it at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// The driver script in the source tree, which handles the new command, as opposed to the built
// engine that EnginePath names.
const std::string kDriver = std::string(NIMBIC_SOURCE_DIR) + "/nimbic";

TEST(NewGameTest, ANewGameRunsAtOnceAndDrawsItsHelloWorld) {
  TemporaryFolder place;
  // The new command is run in place, so the game appears as place/mygame.
  const EngineRun made = RunProcess(place.Path(), kDriver, {"new", "mygame"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const fs::path game = fs::path(place.Path()) / "mygame";
  for (const char* file : {"assets/scripts/EngineSetup.lua", "assets/scripts/GameStart.lua",
                           "assets/scripts/GraphicsPipeline.lua", "assets/scripts/Input.lua",
                           "assets/scripts/essentials/Classes.lua", "assets/shaders/display.fx",
                           "assets/models/ground.model", "assets/models/box.model",
                           "assets/textures/box_quadrants.png", "bin"}) {
    // bin must exist as well, because the engine works in it.
    EXPECT_TRUE(fs::exists(game / file)) << file;
  }

  // Started from the folder that holds the game, as a newcomer would.
  const EngineRun run = RunProcess(
      place.Path(), EnginePath(),
      {"mygame", "-script", "local frames = 0", "AddUpdateFunction('test', function()", "frames = frames + 1",
       "if frames == 5 then Graphics:SaveScreenshot('hello.png') end",
       "if frames == 6 then print('still running') Engine:Exit() end", "end)"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Hello from GameStart.lua!"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("still running"), std::string::npos) << run.output;
  for (const char* fault :
       {"Lua:", "*ERROR", "Error in shader", "Graphics error", "Graphics:", "unknown asset type"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
  // The screenshot name was relative and the engine was started from place, yet the file is in
  // mygame/bin.
  EXPECT_TRUE(fs::exists(game / "bin/hello.png")) << "the engine worked in the game's bin folder";
}

TEST(NewGameTest, NewRefusesAFolderThatHoldsSomething) {
  GameTree existing;
  // The target is the tree's own root, which already holds bin and assets, and the run also starts
  // inside it.
  const EngineRun run = RunProcess(existing.Root(), kDriver, {"new", existing.Root()});
  // Exit code 2 marks the refusal.
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("already exists and is not empty"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
