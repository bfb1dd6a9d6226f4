#pragma once
// The program body: reads the command line, finds the game, builds the engine and its twelve
// managers, runs it (or writes the script API reference) and tears it down.

#include <memory>

namespace Nimbic {

class Engine;

// The engine with its frame timer and its twelve managers, in their order; nothing started.
std::unique_ptr<Engine> BuildEngine(int argc, const char* const* argv);

int RunProgram(int argc, const char* const* argv);

}  // namespace Nimbic
