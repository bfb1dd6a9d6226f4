#include "scripting/EngineScriptInterface.h"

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
