// End to end: the real executable, started in a temporary game tree.
#include <gtest/gtest.h>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

// Counts non-overlapping occurrences by resuming the search just past each match: Count("aaaa",
// "aa") is 2.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Each test starts from an empty game tree, so scripts exist only where the test writes them.
class StartupTest : public ::testing::Test {
 protected:
  GameTree mTree;
};

TEST_F(StartupTest, ScriptTextRunsAfterTheStartScriptsInOrder) {
  mTree.Write("scripts/EngineSetup.lua", "io.write('setup;')");
  mTree.Write("scripts/GameStart.lua", "io.write('start;')");
  // The tokens after -script form one chunk that runs after both start scripts. It flushes before
  // os.exit so its output reaches the captured stream, and status 7 shows the chunk ran.
  const EngineRun run = RunEngine(mTree, {"-script", "io.write('text;')", "io.flush()", "os.exit(7)"});
  EXPECT_EQ(run.exitCode, 7) << run.output;
  EXPECT_NE(run.output.find("setup;start;text;"), std::string::npos) << run.output;
}

TEST_F(StartupTest, CommandLineTokensFromTheFirstScriptFlagOnFormTheChunk) {
  // The first frame ends the run, so whatever the chunk does the engine stops.
  mTree.Write("scripts/GameStart.lua", "function GlobalLogicUpdate() io.flush() os.exit(0) end");
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;  // the chunk's name is its own text
  };
  // Tokens before the first -script are left out. Later ones, including another -script, become
  // chunk text, each followed by a space: "Foo()", "-script", "x" gives the chunk "Foo() -script x
  // ". A token such as -scripts is not the flag, so no chunk is formed.
  const Case cases[] = {
      {{"-script", "Foo()", "-script", "x"}, "Lua: [string \"Foo() -script x \"]:1:"},
      {{"-window", "-script", "Foo(", "-script"}, "Lua: [string \"Foo( -script \"]:1:"},
      {{"-scripts", "-Foo("}, ""},
  };
  for (const Case& c : cases) {
    const EngineRun run = RunEngine(mTree, c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // No chunk was formed, so no error may name a string chunk.
    if (c.expected.empty()) {
      EXPECT_EQ(run.output.find("[string"), std::string::npos) << run.output;
    } else {
      EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
  }
}

TEST_F(StartupTest, StartupAndPerFrameErrorsAreReportedAndTheEngineKeepsRunning) {
  mTree.Write("scripts/EngineSetup.lua", "error('setup failed')");
  // GameStart.lua must still run after EngineSetup.lua fails. Broken fails on frames 1 to 4, and
  // on frame 5 the update exits before reaching it. The '$update_functions$' entry raises a table,
  // which has no message text.
  mTree.Write("scripts/GameStart.lua",
              "frames = 0\n"
              "function Broken() error('frame failed') end\n"
              "function GlobalLogicUpdate()\n"
              "  frames = frames + 1\n"
              "  if frames == 5 then io.write('frames:', frames, ';') io.flush() os.exit(0) end\n"
              "  Broken()\n"
              "end\n"
              "_G['$update_functions$'] = { function() error({}) end }\n");
  const EngineRun run = RunEngine(mTree, {});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("frames:5;"), std::string::npos) << run.output;
  EXPECT_EQ(Count(run.output, "Lua: ../assets/scripts/EngineSetup.lua:1: setup failed"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "Lua: ../assets/scripts/GameStart.lua:2: frame failed\nstack traceback:"), 1)
      << "reported with a traceback, once although it fails every frame:\n" << run.output;
  EXPECT_EQ(Count(run.output, "Lua: (error object is a table value)\nstack traceback:"), 1) << run.output;
}

TEST_F(StartupTest, MissingStartScriptsAreReportedAndStartUpGoesOn) {
  // The empty tree has neither GameStart.lua nor essentials/Globals.lua. Both are reported,
  // startup continues, and the -script chunk still sets the exit status.
  const EngineRun run = RunEngine(mTree, {"-script", "os.exit(3)"});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("Lua: cannot open ../assets/scripts/GameStart.lua"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Lua: cannot open ../assets/scripts/essentials/Globals.lua"), std::string::npos)
      << run.output;
}

TEST_F(StartupTest, DemoGameRunsFramesWithoutScriptErrorsAndExitsWithStatusZero) {
  mTree.CopyDemoGame();
  // frames is a local of the chunk, captured by the stopper function added to
  // '$update_functions$', which calls Engine:Exit on its thirtieth call.
  const EngineRun run = RunEngine(
      mTree, {"-script", "local frames = 0", "_G['$update_functions$'].stopper = function()",
              "frames = frames + 1", "if frames == 30 then Engine:Exit() end", "end"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "first says: hello\n"), 1) << run.output;
  for (const char* fault : {"Lua:", "*ERROR", "Error in shader", "Graphics error"}) {
    EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << " in:\n" << run.output;
  }
}

}  // namespace
}  // namespace Nimbic::Testing
