// End to end on a real X server (Xvfb): the window carries the game folder's name as its title
// and "NimbicWindow" as its class, as xprop reads them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "EngineProcess.h"

namespace Nimbic::Testing {
namespace {

// An Xvfb on a free display, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    mPid = fork();
    if (mPid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    std::size_t length = 0;
    while (length + 1 < sizeof number) {
      const ssize_t got = read(fds[0], number + length, 1);
      if (got <= 0 || number[length] == '\n') break;
      ++length;
    }
    close(fds[0]);
    number[length] = '\0';
    if (length > 0) mName = ":" + std::string(number);
  }
  ~VirtualDisplay() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      waitpid(mPid, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // Empty when Xvfb did not start.
  const std::string& Name() const { return mName; }

 private:
  pid_t mPid = -1;
  std::string mName;
};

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
