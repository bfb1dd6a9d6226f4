#include "scripting/EngineScriptInterface.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "scripting/Scripting.h"
#include "scripting/ScriptingScriptDocs.h"

namespace Nimbic {
namespace {

void SleepFromScript(Engine& engine, unsigned milliseconds) {
  if (milliseconds > Engine::kLongestSleepMilliseconds) {
    throw ScriptArgumentError(1, "[unsigned int] number of milliseconds from 0 to 10000 expected");
  }
  engine.Sleep(milliseconds);
}

// Everything a game writes by a relative path lands in the working folder: the game's bin/ when it
// runs from its folder, the bin/ of the player's data folder when it is installed.
std::string SaveFolder(Engine&) {
  std::error_code failure;
  const std::filesystem::path folder = std::filesystem::current_path(failure);
  return failure ? std::string() : (folder / "").string();
}

}  // namespace

void BindEngineScriptInterface(Scripting& s, Engine& engine) {
  RegisterScriptingScriptDocs();
  s.BindClass<Engine>("MainEngine");
  s.BindMethod<Engine>("GetFPS", &Engine::GetFPS);
  s.BindMethod<Engine>("GetFrameTime", &Engine::GetFrameTime);
  s.BindMethod<Engine>("Exit", &Engine::Exit);
  s.BindMethod<Engine>("Quit", &Engine::Quit);
  s.BindMethod<Engine>("GetTrueFrameTime", &Engine::GetTrueFrameTime);
  s.BindMethod<Engine>("GetTotalTime", &Engine::GetTotalTime);
  s.BindMethod<Engine>("SetSpeedScale", &Engine::SetSpeedScale);
  s.BindMethod<Engine>("Break", &Engine::Break);
  s.BindMethod<Engine>("Sleep", &SleepFromScript);
  s.BindMethod<Engine>("GetSaveFolder", &SaveFolder);
  s.AddGlobalReference<Engine>("Engine", &engine);
  // Component first: Object's methods take and return components.
  s.BindClass<Component>("Component");
  s.BindClass<Object>("Object");
  s.BindConstructor<Object>("");
  s.BindMethod<Object>("Get", &Object::Get);
  s.BindMethod<Object>("Has", &Object::Has);
  s.BindMethod<Object>("AddComponent", &Object::AddComponent);
}

}  // namespace Nimbic
