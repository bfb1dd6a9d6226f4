#pragma once
// The Graphics manager on the recording device, inside a real engine and script state, with
// fake Window, DebugUI and AssetManager managers. Fakes, the pipeline script (through the
// script function note) and the debug queues all write into the device's call list, so one
// list shows the order of everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gfx/RecordingAdapter.h"
#include "graphics/GraphicsManager.h"
#include "FakeManagers.h"

namespace Nimbic::testing {

class NotingDebugDrawing final : public DebugDrawing {
 public:
  NotingDebugDrawing(Graphics& graphics, EventSink sink) : DebugDrawing(graphics), mSink(std::move(sink)) {}
  void CreateDeviceResources(gfx::Device&) override { mSink("Debug.Create"); }
  void ReleaseDeviceResources() override { mSink("Debug.Release"); }
  void FlushLines(bool draw) override { mSink(draw ? "Debug.Lines" : "Debug.Lines(hidden)"); }
  void FlushWorldMeshes(bool draw) override { mSink(draw ? "Debug.WorldMeshes" : "Debug.WorldMeshes(hidden)"); }
  void FlushShapes(bool draw) override { mSink(draw ? "Debug.Shapes" : "Debug.Shapes(hidden)"); }
  void FlushText(bool draw) override { mSink(draw ? "Debug.Text" : "Debug.Text(hidden)"); }

 private:
  EventSink mSink;
};

class SwitchableVideo final : public VideoSource {
 public:
  explicit SwitchableVideo(bool& playing) : mPlaying(playing) {}
  bool UpdatePlayback() override { return mPlaying; }
  void Detach() override {}

 private:
  bool& mPlaying;
};

class RecordingGraphicsTest : public ::testing::Test {
 public:
  // Appends text to the device's call list (or to mBeforeDevice while there is no device).
  void Note(const std::string& text);

 protected:
  static constexpr const char* kDefaultPipeline =
      "function InitializeGraphics() note('InitializeGraphics') end\n"
      "function SetupPipeline() note('SetupPipeline') end\n"
      "function GraphicsUpdate() note('GraphicsUpdate') end\n";

  void SetUp() override;
  void TearDown() override;

  // Builds the managers and runs Graphics' registration and start-up.
  void Start(const std::string& pipeline = kDefaultPipeline);
  void Frame();
  gfx::RecordingDevice& Device() { return *mAdapter->GetDevice(); }
  // The device's calls since the last ClearCalls, keeping only lines that begin with one of
  // the prefixes, and with resource numbers removed ("Release Texture#4" -> "Release Texture").
  std::vector<std::string> Calls(const std::vector<std::string>& prefixes = {});
  int CountCalls(const std::string& prefix);
  // How many logged messages contain text.
  int CountLogged(const std::string& text) const;

  std::unique_ptr<Engine> mEngine;
  gfx::RecordingAdapter* mAdapter = nullptr;
  Graphics* mGraphics = nullptr;
  FakeWindow* mWindow = nullptr;
  FakeDebugUI* mDebugUI = nullptr;
  FakeAssetManager* mAssets = nullptr;
  std::vector<std::string> mBeforeDevice;
  std::vector<std::string> mLog;
  bool mVideoPlaying = false;
  SwitchableVideo mSwitchableVideo{mVideoPlaying};
};

}  // namespace Nimbic::testing
