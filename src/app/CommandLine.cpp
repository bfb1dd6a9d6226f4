/*
 * Turns argv into a CommandLine, reading only the engine's own options up to the first "-script"
 * and leaving the tokens after it alone. Parsing never stops at a mistake: the first error is kept
 * for the caller to report, unknown options become warnings, and every later token is still read.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Nimbic {
namespace {

// The upper bound keeps a mistyped cap (an extra zero or two) meaningful: above it, a cap
// would only cost a sleep call per frame.
constexpr float kMostFramesPerSecond = 1000.0f;

// Accepts only a whole decimal number in (0, 1000]: "60" gives 60, while "60fps" (strtod stops at
// 'f'), "0", "nan" and "1e4" (10000) all fail and leave fps unchanged.
bool ParseFramesPerSecond(const char* text, float& fps) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0.0 || value > kMostFramesPerSecond) {
    return false;
  }
  fps = static_cast<float>(value);
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: nimbic [GAME_FOLDER] [options] [-script LUA TEXT...]\n"
         "\n"
         "Runs the game in GAME_FOLDER, a folder holding assets/ (scripts/EngineSetup.lua and the rest)\n"
         "and bin/. The engine works in GAME_FOLDER/bin, so the game's paths \"../assets/...\" resolve.\n"
         "Without GAME_FOLDER the working directory must be a game's bin/ folder.\n"
         "\n"
         "options:\n"
         "  --help           show this text and exit\n"
         "  --log FILE       also write every engine message and script print to FILE\n"
         "  --fps N          cap the frame rate at N frames a second (offscreen too)\n"
         "  --api OUT_DIR    write the script API reference (Lua language-server stubs and a Markdown\n"
         "                   page) for the game's bindings to OUT_DIR, then exit\n"
         "  -script TEXT...  run every later argument, joined by spaces, as a Lua chunk once the game\n"
         "                   has started (quote texts with parentheses in the shell)\n"
         "\n"
         "exit status: 0 after a normal run, 2 for a wrong command line or a folder that is no game\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Takes the token after option as its value and moves i past it; a missing value, or a "-script"
  // in that place, is not consumed, so the script boundary survives. Only the first error is
  // recorded.
  auto valueOf = [&](int& i, const char* option) -> const char* {
    if (i + 1 >= argc || std::strcmp(argv[i + 1], "-script") == 0) {
      if (line.error.empty()) line.error = std::string(option) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const char* token = argv[i];
    if (std::strcmp(token, "-script") == 0) break;
    if (std::strcmp(token, "--help") == 0 || std::strcmp(token, "-h") == 0) {
      line.help = true;
    } else if (std::strcmp(token, "--log") == 0) {
      if (const char* value = valueOf(i, token)) line.logFile = value;
    } else if (std::strcmp(token, "--api") == 0) {
      if (const char* value = valueOf(i, token)) line.apiFolder = value;
    } else if (std::strcmp(token, "--fps") == 0) {
      const char* value = valueOf(i, token);
      if (value && !ParseFramesPerSecond(value, line.framesPerSecond) && line.error.empty()) {
        line.error = "--fps needs a number of frames a second above 0 and at most 1000, not '" + std::string(value) + "'";
      }
    } else if (token[0] == '-') {
      // Unknown dash tokens, a lone "-" included, only warn, so the run goes on.
      line.warnings += "nimbic: ignoring the unknown option '" + std::string(token) + "' (see nimbic --help)\n";
    } else if (line.gameFolder.empty()) {
      // The first bare token is the game folder; a second one is an error.
      line.gameFolder = token;
    } else if (line.error.empty()) {
      line.error = "one game folder at a time: '" + line.gameFolder + "' and '" + token + "'";
    }
  }
  return line;
}

}  // namespace Nimbic
