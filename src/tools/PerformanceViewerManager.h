#pragma once
// The "PerformanceViewer" manager: every frame it rewrites the debug bar "PerformanceViewer"
// with each manager's and the scripts' share of the last timing window, then a smoothed frame
// time and frame rate.
#include <string>

#include "engine/Manager.h"

namespace Nimbic {

class PerformanceViewer final : public Manager {
 public:
  static constexpr const char* kBar = "PerformanceViewer";

  void RegisterFunctions() override;
  void Initialize() override;
  void Update() override;

 private:
  void AddLine(const std::string& text);

  float mSmoothedFrameTime = 0.0f;
  float mSmoothedFrameRate = 0.0f;
};

}  // namespace Nimbic
