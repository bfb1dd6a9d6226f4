// End to end: the bundled demo's scripts in the real executable, ended by a script.
#include <gtest/gtest.h>

#include "../app/EngineProcess.h"

namespace Nimbic::Testing {
namespace {

// Script errors from the files this test is about (other managers' scripts are not).
bool HasOwnScriptErrors(const std::string& output) {
  // 'Lua: [string' catches chunks run from text, such as the -script argument. Reports from other
  // scripts do not match any prefix.
  for (const char* source : {"Lua: ../assets/scripts/essentials/", "Lua: ../assets/scripts/GameStart.lua",
                             "Lua: ../assets/scripts/EngineSetup.lua", "Lua: [string"}) {
    if (output.find(source) != std::string::npos) return true;
  }
  return false;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // Searching resumes after each match, so matches never overlap: Count("aaaa", "aa") is 2, not 3.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class ScriptEngineExitTest : public ::testing::Test {
 protected:
  // Each test gets a fresh copy of the demo. The GameStart.lua written by the last test therefore
  // never reaches the others.
  ScriptEngineExitTest() { mTree.CopyDemoGame(); }
  GameTree mTree;
};

TEST_F(ScriptEngineExitTest, ExitFromTheCommandLineScriptEndsTheRunWithStatusZero) {
  const EngineRun run = RunEngine(mTree, {"-script", "Engine:Exit()"});
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(HasOwnScriptErrors(run.output)) << "the demo's scripts run without errors:\n" << run.output;
}

TEST_F(ScriptEngineExitTest, TheDemoObjectsGreetOnceAndCountTheirFrames) {
  // The script is passed as separate words. It registers an update function that exits once the
  // first demo object has counted 3 frames, after printing the second object's count.
  const EngineRun run = RunEngine(
      mTree, {"-script", "AddUpdateFunction('stop',", "function()", "if", "DemoObjects[1].frames", "==", "3", "then",
              "io.write('frames:',", "DemoObjects[2].frames,", "'\\n')", "Engine:Exit()", "end", "end)"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "first says: hello\n"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "second says: hello too\n"), 1) << run.output;
  // 'frames:3' shows that the second object counted as many frames as the first by the time the
  // run ended.
  EXPECT_NE(run.output.find("frames:3"), std::string::npos) << run.output;
  EXPECT_FALSE(HasOwnScriptErrors(run.output)) << run.output;
}

TEST_F(ScriptEngineExitTest, ExitFromGameStartStopsBeforeTheFirstFrame) {
  mTree.Write("scripts/GameStart.lua",
              "function GlobalLogicUpdate() io.write('a frame ran\\n') end\n"
              "Engine:Exit()\n");
  const EngineRun run = RunEngine(mTree, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Exiting while GameStart runs means GlobalLogicUpdate is never called, so nothing is written.
  EXPECT_EQ(run.output.find("a frame ran"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
