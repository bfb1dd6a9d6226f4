// End to end: the real executable on a machine whose sound device cannot be opened (OpenAL Soft's
// ALSA driver pointed at a device that does not exist, as a user's configuration would). One
// line says audio is off and why; the libraries' own probing goes to the log file only.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(NoSoundCardTest, OneLineSaysAudioIsOffAndTheLibrariesProbingGoesToTheLogFile) {
  struct Case {
    const char* name;
    Environment extra;
    bool openAlSpeaksOnStderr;  // a user's own OpenAL Soft log level is honoured
  };
  const Case cases[] = {
      {"default", {}, false},
      {"user's OpenAL Soft log level", {{"ALSOFT_LOGLEVEL", "1"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTree tree;
    const std::string config = tree.Root() + "/alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = alsa\n[alsa]\ndevice = nimbic_no_such_card\n";
    tree.Write("scripts/GameStart.lua",
               "local frames = 0\n"
               "function GlobalLogicUpdate()\n"
               "  frames = frames + 1\n"
               "  if frames == 3 then Engine:Exit() end\n"
               "end\n");
    const std::string logFile = tree.Root() + "/run.log";
    Environment environment = {{"ALSOFT_CONF", config}, {"ALSOFT_DRIVERS", "alsa"}};
    environment.insert(c.extra.begin(), c.extra.end());
    const EngineRun run = RunProcess(tree.Root() + "/bin", EnginePath(), {"--log", logFile}, 60.0, environment);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(CountOf(run.output, "Audio is off: OpenAL Soft could not open a sound device: "), 1u) << run.output;
    EXPECT_EQ(CountOf(run.output, "[FMOD could not start.]\n"), 1u) << "the written text stays beside it";
    EXPECT_EQ(CountOf(run.output, "Audio is off"), 1u) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("AL lib:") != std::string::npos, c.openAlSpeaksOnStderr) << run.output;

    const std::string log = ReadFile(logFile);
    EXPECT_EQ(CountOf(log, "Audio is off: OpenAL Soft could not open a sound device: "), 1u) << log;
    EXPECT_NE(log.find("ALSA lib"), std::string::npos) << "the probing is kept in the log file:\n" << log;
    EXPECT_EQ(log.find("\n\n"), std::string::npos) << "one line per message:\n" << log;
  }
}

}  // namespace
}  // namespace Nimbic::Testing
