#pragma once
// The program body: reads the command line, finds the game, builds the engine and its twelve
// managers, runs it (or writes the script API reference) and tears it down.

#include <memory>

namespace Nimbic {

class Engine;

// The engine with its frame timer and its twelve managers, in their order; nothing started.
// Without openDevices the audio manager opens no sound device (it stays silent).
std::unique_ptr<Engine> BuildEngine(int argc, const char* const* argv, bool openDevices = true);

// Every binding made by the registration passes, and the names the manager scripts run at
// start-up define (they only define names): the state the script API reference describes.
// Nothing is initialized, so no window or device opens.
void PrepareApiReference(Engine& engine);

int RunProgram(int argc, const char* const* argv);

}  // namespace Nimbic
