// End to end on a real X server (Xvfb): the window carries the game folder's name as its title
// and "NimbicWindow" as its class, as xprop reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineProcess.h"
#include "VirtualDisplay.h"

namespace Nimbic::Testing {
namespace {

TEST(WindowOnXTest, TheWindowShowsTheGameNameAndItsClassIsNimbicWindow) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb (package xvfb) did not start";
  GameTree game;
  game.CopyDemoGame();
  const std::string title = std::filesystem::path(game.Root()).filename().string();
  const EngineRun run = RunProcess(
      game.Root() + "/bin", EnginePath(),
      {"-script", "local frames = 0", "AddUpdateFunction('look', function()", "frames = frames + 1",
       "if frames == 3 then", "local xprop = io.popen(\"xprop -name '" + title + "' WM_CLASS WM_NAME\")",
       "print(xprop:read('*a'))", "xprop:close()", "Engine:Exit()", "end", "end)"},
      60.0,
      // The X drivers' GL library leaves blocks behind in a module unloaded at exit, which the
      // leak checker cannot attribute; the leak check of the engine itself runs offscreen.
      {{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", ""}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("WM_CLASS(STRING) = \"NimbicWindow\", \"NimbicWindow\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("WM_NAME(STRING) = \"" + title + "\""), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
