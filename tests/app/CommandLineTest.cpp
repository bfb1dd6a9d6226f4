// End to end: what the engine does with its own arguments, and where it refuses to start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

namespace fs = std::filesystem;

// Counts non-overlapping occurrences: each search resumes just past the previous match, so "aaaa"
// holds "aa" twice, not three times.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Run from an empty folder, help must exit 0 and name each listed option; no "Lua:" in the output
// shows that no script ran.
TEST(CommandLineTest, HelpDescribesEveryArgumentAndStartsNothing) {
  TemporaryFolder nowhere;
  const EngineRun run = RunProcess(nowhere.Path(), EnginePath(), {"--help"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* part : {"usage: nimbic [GAME_FOLDER]", "--log FILE", "--fps N", "--api OUT_DIR", "-script"}) {
    EXPECT_NE(run.output.find(part), std::string::npos) << part << " in:\n" << run.output;
  }
  EXPECT_EQ(run.output.find("Lua:"), std::string::npos) << "no script ran:\n" << run.output;
}

// With no game folder given, the engine looks in the parent of the working directory for
// assets/scripts/EngineSetup.lua. If it is missing, the run exits with status 2 and prints exactly
// one newline-terminated line.
TEST(CommandLineTest, AFolderThatIsNoGameGetsOneLineNamingWhereTheEngineLooked) {
  TemporaryFolder nowhere;
  const EngineRun run = RunProcess(nowhere.Path(), EnginePath(), {"-script", "print('ran')"});
  EXPECT_EQ(run.exitCode, 2) << run.output;
  const std::string expected = "nimbic: no game here: " + fs::path(nowhere.Path()).parent_path().string() +
                               "/assets/scripts/EngineSetup.lua does not exist";
  // rfind with start 0 matches only at position 0, so this checks that the output begins with the
  // expected text.
  EXPECT_EQ(run.output.rfind(expected, 0), 0u) << run.output;
  EXPECT_EQ(Count(run.output, "\n"), 1) << "one line:\n" << run.output;
}

TEST(CommandLineTest, WrongArgumentsAreRefusedWithStatusTwo) {
  TemporaryFolder nowhere;
  GameTree game;
  // Each case pairs arguments with the text the output must begin with, and every case must exit
  // with 2. In the --api case, a following "-script" is not taken as the folder, so --api is
  // reported as lacking a value.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{nowhere.Path() + "/missing"}, "nimbic: there is no game folder '" + nowhere.Path() + "/missing'"},
      {{game.Root(), "--fps", "0"}, "nimbic: --fps needs a number of frames a second above 0"},
      {{game.Root(), "--fps", "fast"}, "nimbic: --fps needs a number"},
      {{game.Root(), "--log"}, "nimbic: --log needs a value"},
      {{game.Root(), "--api", "-script", "x"}, "nimbic: --api needs a value"},
      {{game.Root(), game.Root()}, "nimbic: one game folder at a time"},
  };
  for (const auto& c : cases) {
    const EngineRun run = RunProcess(nowhere.Path(), EnginePath(), c.arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
  }
}

// GameStart opens ../assets/scripts/GameStart.lua relative to its working directory. A true result
// shows the run moved into the game's bin folder even though it was launched elsewhere. The tab
// comes from Lua's print, which separates its arguments with tabs.
TEST(CommandLineTest, AGameFolderRunsFromAnyWorkingDirectoryInItsBinFolder) {
  GameTree game;
  game.Write("scripts/GameStart.lua", "local f = io.open('../assets/scripts/GameStart.lua') print('found:', f ~= nil)");
  TemporaryFolder elsewhere;
  const EngineRun run = RunProcess(elsewhere.Path(), EnginePath(), {game.Root(), "-script", "os.exit(0)"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("found:\ttrue\n"), std::string::npos) << run.output;
}

// Lua print and ScriptEngine:Print alternate, and the misspelt 'Physcs' draws an engine message
// between "four" and "five". The same order must hold both in the captured output and in the log
// file.
TEST(CommandLineTest, PrintsAndEngineMessagesArriveInOrderAndTheLogFileGetsBoth) {
  GameTree game;
  game.Write("scripts/GameStart.lua",
             "print('one') ScriptEngine:Print('two\\n') print('three') ScriptEngine:Print('four\\n')\n"
             "local o = Object() o:AddComponent(o:Get('Physics'), 'Physcs') print('five') Engine:Exit()");
  TemporaryFolder logs;
  const std::string logFile = logs.Path() + "/run.log";
  const EngineRun run = RunEngine(game, {"--log", logFile});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::stringstream file;
  file << std::ifstream(logFile).rdbuf();
  const std::string logged = file.str();
  for (const std::string* text : {&run.output, &logged}) {
    const auto one = text->find("one\n");
    const auto two = text->find("two\n");
    const auto three = text->find("three\n");
    const auto four = text->find("four\n");
    const auto unknown = text->find("no component type 'Physcs'");
    const auto five = text->find("five\n");
    // Requiring "five" first keeps a run that stopped early from comparing npos positions.
    ASSERT_NE(five, std::string::npos) << *text;
    EXPECT_TRUE(one < two && two < three && three < four && four < unknown && unknown < five) << *text;
  }
}

// Frame 1 records the time and frame 41 divides the 40 intervals since then by the elapsed
// seconds. At a 20 fps cap that spans about two seconds.
TEST(CommandLineTest, FpsCapsTheFrameRateOffscreen) {
  GameTree game;
  game.Write("scripts/GameStart.lua",
             "local frames, first = 0, 0\n"
             "function GlobalLogicUpdate()\n"
             "  frames = frames + 1\n"
             "  if frames == 1 then first = Engine:GetTotalTime() end\n"
             "  if frames == 41 then print('frames per second: ' .. 40 / (Engine:GetTotalTime() - first)) Engine:Exit() end\n"
             "end");
  const EngineRun run = RunEngine(game, {"--fps", "20"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const auto at = run.output.find("frames per second: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  // Only the cap is checked: a busy machine may run slower, never faster.
  EXPECT_LE(std::stod(run.output.substr(at + 19)), 20.5) << run.output;
}

}  // namespace
}  // namespace Nimbic::Testing
