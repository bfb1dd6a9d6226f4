#include "app/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/AIManager.h"
#include "app/CommandLine.h"
#include "app/GameFolder.h"
#include "app/InstalledGame.h"
#include "app/ScriptPrint.h"
#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TimeBasedFRC.h"
#include "graphics/GraphicsManager.h"
#include "networking/NetworkingManager.h"
#include "physics/PhysicsManager.h"
#include "platform/InputManager.h"
#include "platform/WindowManager.h"
#include "scripting/ApiReference.h"
#include "scripting/Scripting.h"
#include "tools/ConsoleManager.h"
#include "tools/DebugUIManager.h"
#include "tools/PerformanceViewerManager.h"
#include "tools/UserInterfaceManager.h"

namespace Nimbic {
namespace {

constexpr int kUsageError = 2;

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "nimbic: %s\n", reason.c_str());
  return kUsageError;
}

}  // namespace

std::unique_ptr<Engine> BuildEngine(int argc, const char* const* argv, bool openDevices) {
  auto engine = std::make_unique<Engine>(argc, argv);
  engine->SetFrameTimer(std::make_unique<TimeBasedFRC>());
  engine->AddManager("AssetManager", std::make_unique<AssetManager>());
  engine->AddManager("Input", std::make_unique<Input>());
  auto window = std::make_unique<Window>();
  window->SetTitle(GameName());
  engine->AddManager("Window", std::move(window));
  engine->AddManager("Graphics", std::make_unique<Graphics>());
  engine->AddManager("Physics", std::make_unique<Physics>());
  engine->AddManager("DebugUI", std::make_unique<DebugUI>());
  engine->AddManager("Console", std::make_unique<Console>());
  engine->AddManager("AI", std::make_unique<AI>());
  engine->AddManager("Networking", std::make_unique<Networking>());
  engine->AddManager("Audio", openDevices ? std::make_unique<Audio>() : std::make_unique<Audio>(nullptr));
  engine->AddManager("PerformanceViewer", std::make_unique<PerformanceViewer>());
  engine->AddManager("UserInterface", std::make_unique<UserInterface>());
  return engine;
}

void PrepareApiReference(Engine& engine) {
  engine.Register();
  // The scripts the physics, AI and networking managers run as they start.
  for (const char* script : {"../assets/scripts/Physics.lua", "../assets/scripts/AI.lua",
                             "../assets/scripts/Networking.lua"}) {
    if (std::filesystem::exists(script)) engine.GetScripting().RunFile(script);
  }
  // And the method input binds as it starts.
  if (auto* input = dynamic_cast<Input*>(&engine.GetManager("Input"))) input->BindMousePosition(engine.GetScripting());
}

namespace {

int WriteApi(Engine& engine, const std::string& folder) {
  PrepareApiReference(engine);
  std::string error;
  if (!WriteApiReference(engine.GetScripting(), folder, error)) {
    Log(LogAlways, "nimbic: the script API reference could not be written: %s\n", error.c_str());
    return 1;
  }
  std::printf("nimbic: wrote the script API reference to %s\n", folder.c_str());
  return 0;
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  // Script output (stdout) and engine messages (stderr) then reach a terminal or a pipe in the
  // order they happened, line by line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  CommandLine line = ParseCommandLine(argc, argv);
  if (!line.error.empty()) return Refuse(line.error + " (see nimbic --help)");
  if (line.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  std::fputs(line.warnings.c_str(), stderr);
  std::string error;
  // Installed games are read-only: they run in the player's data folder, and nothing may write
  // into or watch their tree (a file watcher must check this first).
  InstalledGame installed;
  const bool isInstalled = FindInstalledGame(line.gameFolder.empty() ? ".." : line.gameFolder, installed, error);
  if (!error.empty()) return Refuse(error);
  // Paths the user gave are taken from where they started the engine, not from the game's bin/;
  // an installed game's relative log path is taken in its data folder, with the rest it writes.
  auto makeAbsolute = [](std::string& path) {
    if (!path.empty()) path = std::filesystem::absolute(path).lexically_normal().string();
  };
  makeAbsolute(line.apiFolder);
  if (isInstalled) {
    if (!EnterDataFolder(installed, error)) return Refuse(error);
  } else {
    makeAbsolute(line.logFile);
    if (!line.gameFolder.empty() && !EnterGameFolder(line.gameFolder, error)) return Refuse(error);
  }
  makeAbsolute(line.logFile);
  if (!WorkingDirectoryIsAGame(error)) return Refuse(error);
  if (!line.logFile.empty()) {
    std::FILE* file = std::fopen(line.logFile.c_str(), "w");
    if (!file) return Refuse("cannot write the log file '" + line.logFile + "'");
    SetLogFile(file);  // the engine closes it
  }
  if (isInstalled) {
    Log(LogAlways, "nimbic: %s is installed in %s; screenshots, logs and saves go to %s/bin\n", installed.name.c_str(),
        installed.gameFolder.c_str(), installed.dataFolder.c_str());
  }

  // Writing the reference needs the bindings only: SDL's dummy video driver connects to no
  // display and makes no GL context, and the audio manager gets no sound device.
  if (!line.apiFolder.empty()) setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto engine = BuildEngine(argc, argv, line.apiFolder.empty());
  if (!line.logFile.empty()) CopyScriptPrintToLogFile(engine->GetScripting());
  int status = 0;
  if (!line.apiFolder.empty()) {
    status = WriteApi(*engine, line.apiFolder);
  } else {
    engine->SetFrameRateCap(line.framesPerSecond);
    engine->Run();
  }
  engine.reset();
  return status;
}

}  // namespace Nimbic
