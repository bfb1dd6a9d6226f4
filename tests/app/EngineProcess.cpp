/*
 * Helpers that make throw-away folders and game trees under /tmp, and run a program as a child
 * process with a time limit while capturing its combined output. GameTree and TemporaryFolder
 * create their folder with mkdtemp in the constructor and remove it, with everything in it, in the
 * destructor, ignoring errors. RunEngine passes the tree's bin folder as the working directory to
 * RunProcess. RunProcess forks, points the child's stdout and stderr at one pipe, reads until end
 * of file or the deadline, and then reaps the child.
 */
#include "EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Nimbic::Testing {

namespace fs = std::filesystem;

namespace {

std::string MakeTemporaryFolder(const char* prefix) {
  std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer;
  // a failure throws, so no object is left without a folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

TemporaryFolder::TemporaryFolder() : mPath(MakeTemporaryFolder("nimbic-folder")) {}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when the folder is already gone or
  // cannot be removed.
  fs::remove_all(mPath, ignored);
}

std::string EnginePath() { return std::string(NIMBIC_BINARY_DIR) + "/nimbic"; }

GameTree::GameTree() {
  mRoot = MakeTemporaryFolder("nimbic-game");
  fs::create_directories(mRoot + "/bin");
  fs::create_directories(mRoot + "/assets/scripts/essentials");
  // The empty EngineSetup.lua is what makes the folder a game, and bin must exist because
  // RunEngine starts the engine there.
  Write("scripts/EngineSetup.lua", "");
}

GameTree::~GameTree() {
  std::error_code ignored;
  fs::remove_all(mRoot, ignored);
}

void GameTree::Write(const std::string& relativePath, const std::string& content) {
  // Every path is placed below assets, so "scripts/x.lua" lands in <root>/assets/scripts/x.lua.
  const fs::path path = fs::path(mRoot) / "assets" / relativePath;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void GameTree::CopyDemoGame() {
  // overwrite_existing lets the demo's EngineSetup.lua replace the empty one written by the
  // constructor.
  fs::copy(fs::path(NIMBIC_SOURCE_DIR) / "game/assets", fs::path(mRoot) / "assets",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

EngineRun RunEngine(const GameTree& tree, const std::vector<std::string>& arguments, double timeoutSeconds) {
  return RunProcess(tree.Root() + "/bin", EnginePath(), arguments, timeoutSeconds);
}

EngineRun RunProcess(const std::string& workingDirectory, const std::string& program,
                     const std::vector<std::string>& arguments, double timeoutSeconds,
                     const Environment& environment) {
  // execv takes a null-terminated array of char*, with the program path itself as argv[0]; the
  // pointers borrow from strings that stay alive until exec.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipeFds[2];
  // O_CLOEXEC keeps the pipe ends out of the exec'd program, while the dup2 copies on stdout and
  // stderr lose that flag and stay open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    // 126 for a failed chdir and 127 for a failed exec tell the two failures apart in exitCode.
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    // Overwrite flag 0 keeps any value the parent already has; the loop below applies the caller's
    // entries with overwrite 1, and an empty value removes the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // Without closing the parent's write end, read would never see end of file after the child
  // exits.
  close(pipeFds[1]);

  EngineRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remaining time is truncated to whole milliseconds, so with under 1 ms left the run
    // counts as timed out and the child is killed.
    if (left.count() <= 0) {
      run.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd fd{pipeFds[0], POLLIN, 0};
    // A poll timeout or error (0 or -1) loops back to check the deadline again instead of reading.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    // 0 means end of file: every copy of the write end is closed, normally because the child
    // exited.
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  int status = 0;
  // Reaping after EOF or the kill avoids a zombie; the wait blocks until the child has ended.
  waitpid(child, &status, 0);
  // A timed-out child, or one ended by a signal, leaves exitCode at -1.
  if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace Nimbic::Testing
