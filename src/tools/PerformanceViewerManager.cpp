#include "tools/PerformanceViewerManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "tools/DebugUICalls.h"

namespace Nimbic {
namespace {

// The smallest step above 1 in float: stands in for a frame time of exactly 0.
constexpr float kTinyFrameTime = 1.1920929e-07f;

Manager& UI() { return gEngine ? gEngine->GetManager("DebugUI") : EmptyManager::Instance(); }

// before + value + after, the value written as a stream writes it by default (six
// significant digits).
std::string Text(const std::string& before, float value, const char* after) {
  char number[32];
  std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
  return before + number + after;
}

}  // namespace

void PerformanceViewer::RegisterFunctions() { UseClassTable<PerformanceViewer>(); }

void PerformanceViewer::Initialize() { CallNamed<DebugUICalls::NameCall>(UI(), "AddBar", kBar); }

void PerformanceViewer::AddLine(const std::string& text) {
  CallNamed<DebugUICalls::AddButtonCall>(UI(), "AddButton", kBar, text, TweakButtonCallback(nullptr), nullptr);
}

void PerformanceViewer::Update() {
  if (!gEngine) return;
  CallNamed<DebugUICalls::NameCall>(UI(), "RemoveAllVariables", kBar);
  float frameTime = gEngine->GetFrameTime();
  if (frameTime == 0.0f) frameTime = kTinyFrameTime;
  const float perWindow = 1.0f / gEngine->GetTimingWindowLength();
  std::string name;
  for (std::size_t index = 0; index <= gEngine->GetManagerCount(); ++index) {
    const float percent = gEngine->GetManagerTiming(index, name) * perWindow * 100.0f;
    // Before the first timing window closes there is no share to show; "nan" says so without
    // the sign the platform happens to give a NaN.
    if (std::isnan(percent)) {
      AddLine(name + ": nan%");
    } else {
      AddLine(Text(name + ": ", percent, "%"));
    }
  }
  mSmoothedFrameTime = (mSmoothedFrameTime * 9.0f + frameTime) * 0.1f;
  mSmoothedFrameRate = (mSmoothedFrameRate * 9.0f + gEngine->GetFPS()) * 0.1f;
  AddLine(Text("Frame Time: ", mSmoothedFrameTime * 1000.0f, " milliseconds"));
  AddLine(Text("FPS: ", mSmoothedFrameRate, ""));
}

}  // namespace Nimbic
