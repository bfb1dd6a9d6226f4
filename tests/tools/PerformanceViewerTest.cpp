// The performance viewer's bar: one share line per manager and one for the scripts, then the
// smoothed frame time and frame rate, on an engine of the twelve managers with a fixed frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ToolFakes.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "tools/DebugUIManager.h"
#include "tools/PerformanceViewerManager.h"
#include "tools/UserInterfaceManager.h"

namespace Nimbic::testing {
namespace {

// Every frame lasts 0.016 s at 62.5 frames per second, and every span timed with GetElapsed takes
// 0.001 s, so the shares and times shown are fixed.
class FixedFrameTimer final : public FrameRateController {
 public:
  float EndFrame() override { return 0.016f; }
  float GetFPS() override { return 62.5f; }
  void StartTimer() override {}
  float GetElapsed() override { return 0.001f; }
};

// The twelve manager names in creation order. The first twelve share lines must follow this order.
const char* const kManagerNames[] = {"AssetManager", "Input",   "Window",     "Graphics", "Physics",
                                     "DebugUI",      "Console", "AI",         "Networking", "Audio",
                                     "PerformanceViewer", "UserInterface"};

class PerformanceViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    mEngine->SetFrameTimer(std::make_unique<FixedFrameTimer>());
    for (const char* name : kManagerNames) {
      std::unique_ptr<Manager> manager;
      // Only DebugUI and PerformanceViewer are real managers. mUI is kept so the tests can read
      // the viewer's bar.
      if (std::string(name) == "DebugUI") {
        auto ui = std::make_unique<DebugUI>();
        mUI = ui.get();
        manager = std::move(ui);
      } else if (std::string(name) == "PerformanceViewer") {
        manager = std::make_unique<PerformanceViewer>();
      } else {
        // Every other name gets a UserInterface instance, so each of the twelve names has a
        // manager to time.
        manager = std::make_unique<UserInterface>();  // no behaviour: a stand-in with a name
      }
      mEngine->AddManager(name, std::move(manager));
    }
    for (const char* name : kManagerNames) mEngine->GetManager(name).RegisterFunctions();
    for (const char* name : kManagerNames) mEngine->GetManager(name).Initialize();
  }
  void TearDown() override {
    mEngine.reset();
    ResetLogForTesting();
  }

  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    // The text of each line of the "PerformanceViewer" bar is its item name, taken in bar order.
    for (const TweakItem& item : mUI->Bars().Find("PerformanceViewer")->Items()) lines.push_back(item.name);
    return lines;
  }
  // Checks that the line begins with prefix (rfind at 0) and parses the float after it. strtof
  // gives 0 when no number follows.
  static float NumberAfter(const std::string& line, const std::string& prefix) {
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    return std::strtof(line.c_str() + prefix.size(), nullptr);
  }

  std::unique_ptr<Engine> mEngine;
  DebugUI* mUI = nullptr;
};

TEST_F(PerformanceViewerTest, OneFrameShowsThirteenShareLinesThenTheSmoothedTimes) {
  mEngine->RunFrame();
  const std::vector<std::string> lines = Lines();
  // 15 lines: 12 managers, Scripting, frame time and FPS.
  ASSERT_EQ(lines.size(), 15u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(lines[i].rfind(std::string(kManagerNames[i]) + ": ", 0), 0u);
  EXPECT_EQ(lines[12].rfind("Scripting: ", 0), 0u);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(lines[i].back(), '%') << lines[i];
  // After one frame the smoothed values are one tenth of the fixed 16 ms and 62.5: 1.6 ms and
  // 6.25.
  EXPECT_EQ(lines[13], "Frame Time: 1.6 milliseconds");
  EXPECT_EQ(lines[14], "FPS: 6.25");
}

TEST_F(PerformanceViewerTest, ManyFramesApproachTheMeasuredTimesAndShowEachShare) {
  for (int i = 0; i < 200; ++i) mEngine->RunFrame();
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  // After 200 frames the smoothed values come within 0.01 ms of 16 and within 0.05 of 62.5.
  EXPECT_NEAR(NumberAfter(lines[13], "Frame Time: "), 16.0f, 0.01f);
  EXPECT_NEAR(NumberAfter(lines[14], "FPS: "), 62.5f, 0.05f);
  // Each manager took 1 ms of every 16 ms frame in Update and 1 ms in PostUpdate.
  EXPECT_NEAR(NumberAfter(lines[0], "AssetManager: "), 12.5f, 0.01f);
  // Scripting takes one timed span, 1 ms of 16 ms, which is 6.25%, while each manager's 2 ms gives
  // 12.5%.
  EXPECT_NEAR(NumberAfter(lines[12], "Scripting: "), 6.25f, 0.01f);
}

TEST_F(PerformanceViewerTest, ASpeedScaleOfZeroShowsTheTinyFrameTimeNotZero) {
  // With a speed scale of zero, the frame time shown is a small nonzero number rather than 0.
  mEngine->SetSpeedScale(0.0f);
  mEngine->RunFrame();
  EXPECT_EQ(Lines()[13], "Frame Time: 1.19209e-05 milliseconds");
}

TEST_F(PerformanceViewerTest, BeforeTheFirstTimingWindowTheSharesAreNotFinite) {
  mEngine->RunFrame();
  // One 0.016 s frame does not close the half-second timing window, so the shares print as nan.
  EXPECT_EQ(Lines()[0], "AssetManager: nan%") << "the first window closes only after half a second";
}

}  // namespace
}  // namespace Nimbic::testing
