#pragma once
// The engine's own arguments: everything before the first "-script" (the tokens after it are the
// script text, collected by the Engine). A game programmer starts a game by naming its folder;
// the options add a log file, a frame-rate cap and the script API reference.
#include <string>

namespace Nimbic {

struct CommandLine {
  std::string gameFolder;   // empty: the working directory is already the game's bin/
  std::string logFile;      // --log FILE
  std::string apiFolder;    // --api OUT_DIR
  float framesPerSecond = 0.0f;  // --fps N; 0 leaves the frame rate free
  bool help = false;
  std::string error;        // one line saying what is wrong; empty when the line is usable
  std::string warnings;     // options that were not understood, one line each
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text --help prints.
const char* UsageText();

}  // namespace Nimbic
