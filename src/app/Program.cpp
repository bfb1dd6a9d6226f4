#include "app/Program.h"

#include <memory>

#include "ai/AIManager.h"
#include "assets/AssetManager.h"
#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/TimeBasedFRC.h"
#include "graphics/GraphicsManager.h"
#include "networking/NetworkingManager.h"
#include "physics/PhysicsManager.h"
#include "platform/InputManager.h"
#include "platform/WindowManager.h"
#include "tools/ConsoleManager.h"
#include "tools/DebugUIManager.h"
#include "tools/PerformanceViewerManager.h"
#include "scripting/Scripting.h"
#include "tools/UserInterfaceManager.h"

namespace Nimbic {

int RunProgram(int argc, const char* const* argv) {
  auto engine = std::make_unique<Engine>(argc, argv);
  engine->SetFrameTimer(std::make_unique<TimeBasedFRC>());
  engine->AddManager("AssetManager", std::make_unique<AssetManager>());
  engine->AddManager("Input", std::make_unique<Input>());
  engine->AddManager("Window", std::make_unique<Window>());
  engine->AddManager("Graphics", std::make_unique<Graphics>());
  engine->AddManager("Physics", std::make_unique<Physics>());
  engine->AddManager("DebugUI", std::make_unique<DebugUI>());
  engine->AddManager("Console", std::make_unique<Console>());
  engine->AddManager("AI", std::make_unique<AI>());
  engine->AddManager("Networking", std::make_unique<Networking>());
  engine->AddManager("Audio", std::make_unique<Audio>());
  engine->AddManager("PerformanceViewer", std::make_unique<PerformanceViewer>());
  engine->AddManager("UserInterface", std::make_unique<UserInterface>());
  engine->Run();
  engine.reset();
  return 0;
}

}  // namespace Nimbic
