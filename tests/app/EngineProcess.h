#pragma once
// Runs the real nimbic executable in a temporary game tree and collects what it printed.
#include <map>
#include <string>
#include <vector>

namespace Nimbic::Testing {

// A throw-away game: <root>/bin is the working directory, <root>/assets/scripts holds the scripts.
// It starts with an empty scripts/EngineSetup.lua, which is what makes a folder a game.
class GameTree {
 public:
  GameTree();
  ~GameTree();
  GameTree(const GameTree&) = delete;
  GameTree& operator=(const GameTree&) = delete;

  // Writes <root>/assets/<relativePath>, creating folders on the way.
  void Write(const std::string& relativePath, const std::string& content);
  // Copies the bundled demo game (everything under game/assets) into the tree.
  void CopyDemoGame();
  const std::string& Root() const { return mRoot; }

 private:
  std::string mRoot;
};

struct EngineRun {
  int exitCode = -1;     // -1 when it did not exit by itself
  bool timedOut = false;
  std::string output;    // standard output and standard error, interleaved
};

// Starts nimbic with arguments in tree's bin folder; kills it after timeoutSeconds.
EngineRun RunEngine(const GameTree& tree, const std::vector<std::string>& arguments, double timeoutSeconds = 60.0);

// Environment variables set for a child (an empty value removes the variable).
using Environment = std::map<std::string, std::string>;

// Starts program (a path) with arguments in workingDirectory, offscreen and without sound unless
// environment says otherwise.
EngineRun RunProcess(const std::string& workingDirectory, const std::string& program,
                     const std::vector<std::string>& arguments, double timeoutSeconds = 60.0,
                     const Environment& environment = {});

// The engine executable of this build.
std::string EnginePath();

// A temporary empty folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& Path() const { return mPath; }

 private:
  std::string mPath;
};

}  // namespace Nimbic::Testing
