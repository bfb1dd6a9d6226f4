// Engine time per frame of the debug tools (debug UI, console, performance viewer updates) on
// the recording device, so no GL work is counted: with the bars hidden, and shown with the
// console full and the performance viewer open. The console is measured at the usual 15
// lines and at 1,000 lines (a back buffer tall enough to hold them).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "../../tests/tools/ToolFakes.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "gfx/RecordingDevice.h"
#include "tools/ConsoleManager.h"
#include "tools/DebugUIManager.h"
#include "tools/PerformanceViewerManager.h"

namespace Nimbic {
namespace {

using testing::FakeGraphics;
using testing::FakeInput;
using testing::FakeWindow;

class ToolsFrame {
 public:
  explicit ToolsFrame(int consoleLines) {
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto input = std::make_unique<FakeInput>();
    auto graphics = std::make_unique<FakeGraphics>();
    mInput = input.get();
    graphics->device = &mDevice;
    graphics->height = static_cast<unsigned>(2 * (consoleLines * 15 + 70));
    mEngine->AddManager("Input", std::move(input));
    mEngine->AddManager("Window", std::make_unique<FakeWindow>());
    mEngine->AddManager("Graphics", std::move(graphics));
    mEngine->AddManager("DebugUI", std::make_unique<DebugUI>());
    mEngine->AddManager("Console", std::make_unique<Console>());
    mEngine->AddManager("PerformanceViewer", std::make_unique<PerformanceViewer>());
    for (const char* name : kNames) mEngine->GetManager(name).RegisterFunctions();
    for (const char* name : kNames) mEngine->GetManager(name).Initialize();
  }
  ~ToolsFrame() {
    mEngine.reset();
    ResetLogForTesting();
  }

  void ShowEverything(int messages) {
    mInput->triggered.insert(DebugUI::kToggleKey);
    Update();
    mInput->triggered.clear();
    // The messages open the console; their copies on stderr are not part of the figure.
    const int savedError = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    for (int i = 0; i < messages; ++i) Log(LogAlways, "console line %d of the benchmark\n", i);
    dup2(savedError, 2);
    close(null);
    close(savedError);
  }

  void Update() {
    for (const char* name : {"DebugUI", "Console", "PerformanceViewer"}) mEngine->GetManager(name).Update();
  }

 private:
  static constexpr const char* kNames[] = {"Input", "Window", "Graphics", "DebugUI", "Console", "PerformanceViewer"};
  gfx::RecordingDevice mDevice{gfx::PresentParameters()};
  std::unique_ptr<Engine> mEngine;
  FakeInput* mInput = nullptr;
};

void BM_ToolsFrameHidden(benchmark::State& state) {
  ToolsFrame frame(static_cast<int>(state.range(0)));
  for (auto _ : state) frame.Update();
}
BENCHMARK(BM_ToolsFrameHidden)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ToolsFrameShown(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  ToolsFrame frame(lines);
  frame.ShowEverything(1000);
  for (auto _ : state) frame.Update();
}
BENCHMARK(BM_ToolsFrameShown)->Arg(15)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Nimbic

BENCHMARK_MAIN();
