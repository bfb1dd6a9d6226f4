// The manager's frame, device loss and reset, targets and messages, on the recording device.
#include <gmock/gmock.h>

#include <functional>

#include "RecordingGraphicsFixture.h"
#include "engine/RTTI_Object.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Name prefixes for the calls that mark a frame's stages; a fully drawn frame yields eight entries
// for them: BeginScene, GraphicsUpdate, the four debug queues, EndScene and Present.
const std::vector<std::string> kFrameMarks = {"BeginScene", "GraphicsUpdate", "Debug.", "EndScene", "Present"};

// Start runs the pipeline's InitializeGraphics before the device exists and SetupPipeline only
// after the device, its resources and the asset handlers are in place, so a script can use the
// device in SetupPipeline.
TEST_F(RecordingGraphicsTest, StartUpRunsThePipelineAroundDeviceCreation) {
  Start();
  EXPECT_THAT(mBeforeDevice, ElementsAre("InitializeGraphics"));
  EXPECT_EQ(mAdapter->GetCreateCount(), 1);
  EXPECT_EQ(mAdapter->GetLastBehaviorFlags(), 0x42u);
  const gfx::PresentParameters& parameters = Device().GetParameters();
  EXPECT_EQ(parameters.backBufferWidth, 800u);
  EXPECT_EQ(parameters.backBufferHeight, 600u);
  EXPECT_EQ(parameters.backBufferFormat, 22u);  // the adapter's display mode
  EXPECT_EQ(parameters.backBufferCount, 1u);
  EXPECT_EQ(parameters.swapEffect, 1u);
  EXPECT_TRUE(parameters.windowed);
  EXPECT_TRUE(parameters.enableAutoDepthStencil);
  EXPECT_EQ(parameters.autoDepthStencilFormat, 75u);
  EXPECT_EQ(parameters.presentationInterval, 0x80000000u);
  // Debug resources, the screen quad, the particle declaration and the back buffer, then the
  // asset handlers and last SetupPipeline.
  EXPECT_THAT(Calls({"Debug.", "CreateVertexDeclaration", "GetRenderTarget", "GetDepthStencilSurface",
                     "AssetManager.", "SetupPipeline"}),
              ElementsAre("Debug.Create",
                          "CreateVertexDeclaration({0, 0, 3, 0, 0}, {0, 16, 1, 5, 0}) = VertexDeclaration",
                          "CreateVertexDeclaration({0, 0, 2, 0, 0}, {0, 12, 2, 5, 0}, {0, 24, 3, 5, 1}, "
                          "{0, 40, 0, 4, 0}) = VertexDeclaration",
                          "GetRenderTarget(0) = Surface", "GetDepthStencilSurface() = Surface",
                          "AssetManager.RegisterHandler(Heightmap, ..\\assets\\heightmaps\\)",
                          "AssetManager.RegisterHandler(Model, ..\\assets\\models\\)",
                          "AssetManager.RegisterHandler(TextureCube, ..\\assets\\textures\\)",
                          "AssetManager.RegisterHandler(Texture3D, ..\\assets\\textures\\)",
                          "AssetManager.RegisterHandler(Texture2D, ..\\assets\\textures\\)",
                          "AssetManager.RegisterHandler(Texture1D, ..\\assets\\textures\\)",
                          "AssetManager.RegisterHandler(Shader, ..\\assets\\shaders\\)", "SetupPipeline"));
  // Seven handlers, one per asset type, with Heightmap registered first; each carries the manager
  // as its user pointer, which the load callbacks need to reach it.
  ASSERT_EQ(mAssets->handlers.size(), 7u);
  EXPECT_EQ(mAssets->handlers[0].user, mGraphics);
}

// Start is still needed for the fixture's fakes, and the caps must be set through the raw pointer
// before the second manager's Initialize creates its device, since ownership has already moved.
TEST_F(RecordingGraphicsTest, SoftwareVertexProcessingWithoutTheCapability) {
  // The adapter is made inside Start, so ask a second manager on a fresh adapter.
  auto adapter = std::make_unique<gfx::RecordingAdapter>();
  gfx::RecordingAdapter* raw = adapter.get();
  raw->SetVertexProcessingCaps(0);
  Start();
  Graphics second(std::move(adapter), "missing_pipeline.lua");
  second.Initialize();
  // Behaviour flags differ from the 0x42 asked for at start-up once the adapter reports no vertex
  // processing caps.
  EXPECT_EQ(raw->GetLastBehaviorFlags(), 0x22u);
}

TEST_F(RecordingGraphicsTest, FrameOrderIsBeginPipelineDebugQueuesEndPresent) {
  Start();
  Device().ClearCalls();
  Frame();
  EXPECT_THAT(Calls(kFrameMarks), ElementsAre("BeginScene()", "GraphicsUpdate", "Debug.Lines", "Debug.WorldMeshes",
                                              "Debug.Shapes", "Debug.Text", "EndScene()", "Present()"));
  // With the debug UI off the queues still age, but draw nothing.
  mDebugUI->enabled = false;
  Device().ClearCalls();
  Frame();
  EXPECT_THAT(Calls({"Debug."}), ElementsAre("Debug.Lines(hidden)", "Debug.WorldMeshes(hidden)",
                                             "Debug.Shapes(hidden)", "Debug.Text(hidden)"));
}

TEST_F(RecordingGraphicsTest, FramesAreSkippedWhileAVideoPlaysOrTheWindowExits) {
  Start();
  // A playing video presents its own pictures, yet the device is still asked whether it is lost,
  // and the debug queues age (drawing nothing) as in any frame.
  const std::vector<std::string> agedOnly = {"Debug.Lines(hidden)", "Debug.WorldMeshes(hidden)",
                                             "Debug.Shapes(hidden)", "Debug.Text(hidden)"};
  // One row per combination of video and exit; drawn expects the eight frame marks, debugAged
  // expects only the hidden debug passes, and deviceQuestions counts TestCooperativeLevel calls.
  struct Case {
    const char* what;
    bool video;
    bool exiting;
    bool drawn;
    bool debugAged;
    int deviceQuestions;
  } cases[] = {
      {"a playing video", true, false, false, true, 1},
      {"an exiting window", false, true, false, false, 0},
      {"both", true, true, false, true, 0},
      {"neither", false, false, true, true, 1},
  };
  // The row for both shows that exiting stops the cooperative-level check while a playing video
  // still ages the debug queues; the row for a video alone gives one question and no drawing.
  for (const Case& c : cases) {
    mVideoPlaying = c.video;
    mWindow->exiting = c.exiting;
    Device().ClearCalls();
    Frame();
    if (c.drawn) {
      EXPECT_THAT(Calls(kFrameMarks), ::testing::SizeIs(8)) << c.what;
    } else if (c.debugAged) {
      EXPECT_EQ(Calls(kFrameMarks), agedOnly) << c.what;
    } else {
      EXPECT_THAT(Calls(kFrameMarks), ::testing::IsEmpty()) << c.what;
    }
    EXPECT_EQ(CountCalls("TestCooperativeLevel"), c.deviceQuestions) << c.what;
  }
}

// While the device reports lost, nothing is reset; once it reports resettable, the reset runs in
// that frame even though the video blocks drawing.
TEST_F(RecordingGraphicsTest, ADeviceLostWhileAVideoPlaysIsResetWithoutWaitingForTheVideo) {
  Start();
  mVideoPlaying = true;
  Device().SetCooperativeLevel(gfx::kDeviceLost);
  Device().ClearCalls();
  Frame();
  EXPECT_TRUE(mGraphics->IsDeviceLost());
  EXPECT_THAT(Calls({"BeginScene", "EndScene", "Present", "Reset"}), ::testing::IsEmpty());

  // As soon as the device can be reset, it is, while the video goes on playing.
  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Device().ClearCalls();
  Frame();
  // The debug UI is told of the loss before Reset and of the restore after it, so its resources
  // are never alive across a reset.
  EXPECT_THAT(Calls({"BeginScene", "EndScene", "Present", "Reset", "DebugUI."}),
              ElementsAre("DebugUI.OnLostDevice", "Reset(800, 600, windowed)", "DebugUI.OnResetDevice"));
  EXPECT_FALSE(mGraphics->IsDeviceLost());

  // Once the video ends, the next frame draws all eight marks and no second reset is made.
  mVideoPlaying = false;
  Device().ClearCalls();
  Frame();
  EXPECT_THAT(Calls(kFrameMarks), ::testing::SizeIs(8));
  EXPECT_EQ(CountCalls("Reset"), 0);
}

TEST_F(RecordingGraphicsTest, ALostDeviceSkipsDrawingUntilItCanBeReset) {
  Start();
  Device().SetCooperativeLevel(gfx::kDeviceLost);
  Device().ClearCalls();
  // The loss is only found after the scene began, so EndScene and Present are skipped for that
  // frame.
  Frame();  // drawn, but the device turns out lost: nothing is presented
  EXPECT_THAT(Calls({"BeginScene", "GraphicsUpdate", "EndScene", "Present", "Reset"}),
              ElementsAre("BeginScene()", "GraphicsUpdate"));
  EXPECT_TRUE(mGraphics->IsDeviceLost());

  // Each frame while still lost tries Reset again, which keeps failing, so the manager stays lost.
  for (int frame = 0; frame < 3; ++frame) {
    Device().ClearCalls();
    Frame();
    EXPECT_THAT(Calls({"BeginScene", "GraphicsUpdate", "Present", "Reset"}), ElementsAre("Reset(800, 600, windowed)"))
        << "frame " << frame;
    EXPECT_TRUE(mGraphics->IsDeviceLost());
  }

  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Device().ClearCalls();
  // This frame performs the reset that succeeds; the following frame is the first to draw and
  // present again.
  Frame();
  EXPECT_FALSE(mGraphics->IsResetting());
  Device().ClearCalls();
  Frame();
  EXPECT_THAT(Calls({"BeginScene", "Present", "Reset"}), ElementsAre("BeginScene()", "Present()"));
  EXPECT_FALSE(mGraphics->IsDeviceLost());
}

TEST_F(RecordingGraphicsTest, LoseAndRestoreRunInTheirOrders) {
  Start();
  // Two fixed targets are added so the loss and restore sequences include a texture with its
  // surface and a depth surface, not only the built-in resources.
  mGraphics->AddFixedRenderTarget("color", 64, 32, 21);
  mGraphics->AddFixedDepthTarget("depth", 64, 32, 75);
  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Device().ClearCalls();
  // PostUpdate alone checks the cooperative level, so no frame is needed to trigger the reset.
  mGraphics->PostUpdate();  // sees a resettable device and resets at once
  EXPECT_THAT(Calls(), ElementsAre("TestCooperativeLevel()",
                                   // lose
                                   "Release Surface", "Release Texture", "Release Surface", "Debug.Release",
                                   "Release VertexDeclaration", "DebugUI.OnLostDevice", "Release Surface",
                                   "Release Surface", "Reset(800, 600, windowed)",
                                   // restore
                                   "CreateTexture(64, 32, 1, 0x1, 21, 0) = Texture", "GetSurfaceLevel Texture(0)",
                                   "CreateDepthStencilSurface(64, 32, 75, 0, 0, 1) = Surface", "Debug.Create",
                                   "CreateVertexDeclaration({0, 0, 2, 0, 0}, {0, 12, 2, 5, 0}, {0, 24, 3, 5, 1}, "
                                   "{0, 40, 0, 4, 0}) = VertexDeclaration",
                                   "GetRenderTarget(0) = Surface", "GetDepthStencilSurface() = Surface",
                                   "DebugUI.OnResetDevice"));
  EXPECT_EQ(Device().GetLiveDefaultPoolResources(), 5);  // target texture and surface, depth, back buffer x2
}

// A reset that fails must be retried every frame, but the resources it released must not be
// released again on each retry.
TEST_F(RecordingGraphicsTest, AFailedResetIsRetriedAndReleasesNothingTwice) {
  Start();
  mGraphics->AddScreenRenderTarget("half", 0.5f, 0.5f, 21);
  Device().SetResult("Reset", gfx::kInvalidCall);
  Device().ClearCalls();
  mGraphics->SetDisplayMode(false, 1024, 768);
  // The cooperative level is fine, yet the reset is still owed: each frame tries again.
  for (int frame = 0; frame < 3; ++frame) Frame();
  // Four resets: one from SetDisplayMode and one for each of the three frames.
  EXPECT_EQ(CountCalls("Reset"), 4);
  EXPECT_EQ(CountCalls("BeginScene"), 0);
  EXPECT_EQ(CountCalls("Release Texture"), 1);
  EXPECT_EQ(CountCalls("DebugUI.OnLostDevice"), 1);
  EXPECT_EQ(CountCalls("Debug.Release"), 1);
  EXPECT_TRUE(mGraphics->IsResetting());

  // Draw is refused while a reset is pending, and no misuse message is written for it.
  mGraphics->Draw();  // ignored while resetting, without a message
  EXPECT_EQ(CountLogged("Attempt to draw"), 0);

  Device().SetResult("Reset", gfx::kOk);
  Device().ClearCalls();
  Frame();
  // The restore after the successful reset rebuilds the screen target at the new size: 1024 × 0.5
  // = 512 and 768 × 0.5 = 384.
  EXPECT_THAT(Calls({"Reset", "CreateTexture", "DebugUI."}),
              ElementsAre("Reset(1024, 768, windowed)", "CreateTexture(512, 384, 1, 0x1, 21, 0) = Texture",
                          "DebugUI.OnResetDevice"));
  EXPECT_FALSE(mGraphics->IsResetting());
  Device().ClearCalls();
  Frame();
  EXPECT_THAT(Calls(kFrameMarks), ::testing::SizeIs(8));
}

TEST_F(RecordingGraphicsTest, ScreenTargetsFollowTheDisplayModeAndFixedOnesKeepTheirSize) {
  Start();
  Device().ClearCalls();
  // Screen targets are sized as a fraction of the back buffer: 800 × 0.5 = 400 and 600 × 0.5 =
  // 300.
  mGraphics->AddScreenRenderTarget("half", 0.5f, 0.5f, 21);
  mGraphics->AddFixedRenderTarget("fixed", 64, 64, 21);
  mGraphics->AddScreenDepthTarget("half_depth", 0.5f, 0.5f, 75);
  // 800 × 0.0001 = 0.08 would round to zero, so the size is raised to at least one pixel on each
  // side, and still is at 1024 × 768.
  mGraphics->AddScreenRenderTarget("sliver", 0.0001f, 0.0001f, 21);
  EXPECT_THAT(Calls({"Create"}), ElementsAre("CreateTexture(400, 300, 1, 0x1, 21, 0) = Texture",
                                             "CreateTexture(64, 64, 1, 0x1, 21, 0) = Texture",
                                             "CreateDepthStencilSurface(400, 300, 75, 0, 0, 1) = Surface",
                                             "CreateTexture(1, 1, 1, 0x1, 21, 0) = Texture"));
  Device().ClearCalls();
  mGraphics->SetDisplayMode(false, 1024, 768);
  // The window is resized before the reset, the fixed target is recreated at 64 × 64 as before,
  // and the depth target is created after the colour targets.
  EXPECT_THAT(Calls({"Window.", "Reset", "CreateTexture", "CreateDepth"}),
              ElementsAre("Window.Resize(1024, 768)", "Reset(1024, 768, windowed)",
                          "CreateTexture(64, 64, 1, 0x1, 21, 0) = Texture",
                          "CreateTexture(512, 384, 1, 0x1, 21, 0) = Texture",
                          "CreateTexture(1, 1, 1, 0x1, 21, 0) = Texture",
                          "CreateDepthStencilSurface(512, 384, 75, 0, 0, 1) = Surface"));
  EXPECT_EQ(mGraphics->GetWidth(), 1024u);
  EXPECT_EQ(mGraphics->GetHeight(), 768u);
  EXPECT_FLOAT_EQ(mGraphics->GetAspectRatio(), 1024.0f / 768.0f);
}

// Each row asks for a mode and states the window and reset calls expected, along with the
// fullscreen state afterwards. A zero side is ignored whichever way fullscreen is asked, and a
// fullscreen size the adapter does not offer is refused without leaving windowed mode.
TEST_F(RecordingGraphicsTest, DisplayModeRequests) {
  Start();
  struct Case {
    const char* what;
    bool fullscreen;
    unsigned width, height;
    std::vector<std::string> calls;
    bool fullscreenAfter;
  } cases[] = {
      {"zero width is ignored", false, 0, 600, {}, false},
      {"zero height is ignored", true, 1024, 0, {}, false},
      {"fullscreen in an offered mode", true, 1024, 768,
       {"Window.Fullscreen(1024, 768)", "Reset(1024, 768, fullscreen)"}, true},
      {"windowed again", false, 640, 480, {"Window.Resize(640, 480)", "Reset(640, 480, windowed)"}, false},
      {"fullscreen in a mode not offered", true, 1000, 700, {}, false},
  };
  for (const Case& c : cases) {
    Device().ClearCalls();
    mGraphics->SetDisplayMode(c.fullscreen, c.width, c.height);
    EXPECT_THAT(Calls({"Window.", "Reset"}), ElementsAreArray(c.calls)) << c.what;
    EXPECT_EQ(mGraphics->IsFullscreen(), c.fullscreenAfter) << c.what;
  }
  // The refused mode lost nothing: once the accepted changes have settled, a refused request
  // leaves the next frame to draw, with no reset and no resource made again.
  Frame();
  Device().ClearCalls();
  mGraphics->SetDisplayMode(true, 1000, 700);
  Frame();
  EXPECT_THAT(Calls({"Reset", "Create", "BeginScene"}), ElementsAre("BeginScene()"));
}

// A resize reported by the window is picked up during the frame and turned into a display-mode
// change at the window's size before the scene begins.
TEST_F(RecordingGraphicsTest, AnExternalResizeResetsAtTheWindowSize) {
  Start();
  mWindow->resized = true;
  mWindow->width = 1000;
  mWindow->height = 500;
  Device().ClearCalls();
  Frame();
  // Cleared so that later frames do not see the same resize again.
  mWindow->resized = false;
  // The display-mode change resets once, at once, and the frame is drawn at the new size.
  EXPECT_THAT(Calls({"Window.", "Reset", "BeginScene", "Present"}),
              ElementsAre("Window.Resize(1000, 500)", "Reset(1000, 500, windowed)", "BeginScene()", "Present()"));
  EXPECT_EQ(mGraphics->GetWidth(), 1000u);
}

// The pipeline's global switch lets the same display-mode change be made either from outside or
// from inside GraphicsUpdate.
TEST_F(RecordingGraphicsTest, ADisplayModeChangeResetsOnceAndLosesEveryResourceOnce) {
  Start("function GraphicsUpdate()\n"
        "  if switch then switch = false; Graphics:SetDisplayMode(false, 1024, 768) end\n"
        "end\n");
  mGraphics->AddScreenRenderTarget("half", 0.5f, 0.5f, 21);
  // From the pipeline, the change interrupts the frame's scene, which is then not presented.
  struct Case {
    const char* what;
    std::function<void()> change;
    int presents;
  } cases[] = {
      {"between frames", [this] { mGraphics->SetDisplayMode(false, 1024, 768); }, 3},
      {"by the pipeline", [this] { mEngine->GetScripting().RunString("switch = true"); }, 2},
  };
  for (const Case& c : cases) {
    // Each case starts back at 800 × 600 and draws a frame there, so the change under test really
    // alters the size.
    mGraphics->SetDisplayMode(false, 800, 600);
    Frame();
    Device().ClearCalls();
    c.change();
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(CountCalls("Reset"), 1) << c.what;
    EXPECT_EQ(CountCalls("DebugUI.OnLostDevice"), 1) << c.what;
    EXPECT_EQ(CountCalls("DebugUI.OnResetDevice"), 1) << c.what;
    EXPECT_EQ(CountCalls("Release Texture"), 1) << c.what;
    // The half target is recreated once, at 512 × 384, for the new mode.
    EXPECT_EQ(CountCalls("CreateTexture(512, 384"), 1) << c.what;
    EXPECT_EQ(CountCalls("Present"), c.presents) << c.what;
    EXPECT_FALSE(mGraphics->IsDeviceLost()) << c.what;
  }
}

TEST_F(RecordingGraphicsTest, BackBufferIsReservedAndTargetNamesAreChecked) {
  Start();
  // Skips the 21 characters of "GetRenderTarget(0) = " to keep the name of the surface returned,
  // so it can be matched against later SetRenderTarget calls.
  const std::string backBuffer = Device().GetCallsNamed("GetRenderTarget").back().substr(21);
  // Skips the 27 characters of "GetDepthStencilSurface() = " for the same purpose with the depth
  // surface.
  const std::string backDepth = Device().GetCallsNamed("GetDepthStencilSurface").back().substr(27);
  Device().ClearCalls();
  mGraphics->AddFixedRenderTarget("back_buffer", 16, 16, 21);
  mGraphics->AddFixedRenderTarget("back_buffer", 32, 32, 21);  // duplicate: no device object
  mGraphics->AddFixedDepthTarget("back_buffer", 16, 16, 75);
  mGraphics->AddFixedDepthTarget("back_buffer", 32, 32, 75);
  // Only the first add of each kind makes a device object; the second of the same name is refused.
  EXPECT_EQ(CountCalls("CreateTexture"), 1);
  EXPECT_EQ(CountCalls("CreateDepthStencilSurface"), 1);
  Device().ClearCalls();
  mGraphics->SetRenderTarget("back_buffer", 0);
  mGraphics->SetDepthTarget("back_buffer");
  mGraphics->UnsetRenderTarget(1);
  mGraphics->UnsetDepthTarget();
  for (int i = 0; i < 3; ++i) {
    mGraphics->SetRenderTarget("nowhere", 0);
    mGraphics->SetDepthTarget("nowhere");
  }
  // Setting "back_buffer" still binds the surfaces captured at start-up, and three tries of an
  // unknown name reach the device not at all.
  EXPECT_THAT(Device().GetCalls(),
              ElementsAre("SetRenderTarget(0, " + backBuffer + ")", "SetDepthStencilSurface(" + backDepth + ")",
                          "SetRenderTarget(1, NULL)", "SetDepthStencilSurface(NULL)"));
  // Repeated misuse of the same name is reported once, not on each of the three tries.
  EXPECT_EQ(CountLogged("Graphics error: Attempt to set unknown render target 'nowhere'.\n"), 1);
  EXPECT_EQ(CountLogged("Graphics error: Attempt to set unknown depth target 'nowhere'.\n"), 1);
}

TEST_F(RecordingGraphicsTest, MisuseMessagesAppearOnceEach) {
  Start();
  // Each misuse is repeated three times to show that its message is written only once; the second
  // mesh path (screen_quad with no shader) covers drawing and bone arrays on a known but unskinned
  // mesh.
  for (int i = 0; i < 3; ++i) {
    mGraphics->SetShader("missing");
    mGraphics->SetTechnique("Lit");
    mGraphics->SetMesh("nothing");
    mGraphics->Draw();
    mGraphics->SetBoneMatrixArray("BONES");
    mGraphics->SetMesh("screen_quad");
    mGraphics->DrawSubset(0);
    mGraphics->SetBoneMatrixArray("BONES");
  }
  const char* messages[] = {
      "Graphics error: Unknown shader 'missing' was used.\n",
      "Graphics error: Attempt to set technique 'Lit' on invalid shader.\n",
      "Graphics error: Attempt to set unknown mesh 'nothing'.\n",
      "Graphics error: Attempt to draw an invalid mesh 'nothing' (not found!).\n",
      "Graphics error: Attempt to set bone matrix array 'BONES' for unknown mesh 'nothing'.\n",
      "Graphics error: Attempt to draw 'screen_quad' using invalid shader.\n",
      "Graphics error: Attempt to set bone matrix array 'BONES' for a non-skinned mesh 'screen_quad'.\n",
  };
  for (const char* message : messages) EXPECT_EQ(CountLogged(message), 1) << message;
}

TEST_F(RecordingGraphicsTest, ClearAndEventsReachTheDevice) {
  Start();
  Device().ClearCalls();
  // An event name longer than the device accepts is cut to 1023 characters, and the event colour
  // is fixed, not taken from the caller.
  mGraphics->BeginEvent(std::string(2000, 'x'));
  mGraphics->Clear(3, 0xFF336699u, 1.0f, 0);
  mGraphics->EndEvent();
  const auto calls = Device().GetCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "BeginEvent(0xffff0000, " + std::string(1023, 'x') + ")");
  EXPECT_EQ(calls[1], "Clear(3, 0xff336699, 1, 0)");
  EXPECT_EQ(calls[2], "EndEvent()");
}

TEST_F(RecordingGraphicsTest, ClearFailuresGetTheCheckedCallReport) {
  Start();
  Device().SetResult("Clear", gfx::kInvalidCall);
  // A failing device call checked by the manager writes a report with the error text, the source
  // file, the error code name and the call made.
  mGraphics->Clear(1, 0, 1.0f, 0);
  EXPECT_EQ(CountLogged("*ERROR: Invalid call.\n  File: GraphicsManager.cpp\n"), 1);
  EXPECT_EQ(CountLogged("Code: D3DERR_INVALIDCALL\n  Call: mDevice->Clear("), 1);
}

TEST_F(RecordingGraphicsTest, FailedDeviceCreationIsReportedOnceAndTheEngineRunsOn) {
  // The adapter is configured through the fixture's pointer before Initialize runs.
  auto adapter = std::make_unique<gfx::RecordingAdapter>();
  // The failure is set before Initialize so device creation itself fails.
  adapter->SetCreateResult(gfx::kNotAvailable);
  Start();  // a working manager for the fixture's fakes
  Graphics broken(std::move(adapter), "missing_pipeline.lua");
  broken.Initialize();
  // Every entry point below is called without a device to show that none of them crashes or writes
  // a further error.
  for (int frame = 0; frame < 3; ++frame) {
    broken.Update();
    broken.PostUpdate();
  }
  broken.AddScreenRenderTarget("half", 0.5f, 0.5f, 21);
  broken.AddFixedDepthTarget("depth", 4, 4, 75);
  broken.SetRenderTarget("half", 0);
  broken.SetRenderTarget("back_buffer", 0);
  broken.SetDepthTarget("depth");
  broken.UnsetRenderTarget(1);
  broken.UnsetDepthTarget();
  broken.Clear(1, 0, 1, 0);
  broken.BeginEvent("x");
  broken.EndEvent();
  broken.SetDisplayMode(false, 640, 480);
  broken.Update();
  EXPECT_FALSE(broken.SaveScreenshot(::testing::TempDir() + "never.png"));
  EXPECT_EQ(broken.GetDevice(), nullptr);
  // The width still follows the requested display mode even though there is no device to reset.
  EXPECT_EQ(broken.GetWidth(), 640u);
  EXPECT_EQ(CountLogged("Call: mD3D->CreateDevice(window, behaviorFlags, mD3DPP, mDevice)...\n"), 1);
  // Exactly one error report, the one from device creation, across all the calls above.
  EXPECT_EQ(CountLogged("*ERROR"), 1);
}

TEST_F(RecordingGraphicsTest, NamedFunctionsAnswerForOtherManagers) {
  Start();
  Camera camera;
  camera.SetPosition({1, 2, 3});
  camera.BuildAngles(0, 90, 0);
  mGraphics->SetCamera(camera);
  // Other managers reach these values only through functions looked up by name, so each named
  // lookup must resolve and return what the direct accessors return.
  Manager& graphics = mEngine->GetManager("Graphics");
  EXPECT_EQ(CallNamed<unsigned()>(graphics, "GetWidth"), 800u);
  EXPECT_EQ(CallNamed<unsigned()>(graphics, "GetHeight"), 600u);
  EXPECT_EQ(CallNamed<gfx::Device*()>(graphics, "GetDevice"), &Device());
  EXPECT_EQ(CallNamed<Vector3()>(graphics, "GetCameraPosition"), Vector3(1, 2, 3));
  const Vector3 look = CallNamed<Vector3()>(graphics, "GetCameraLook");
  EXPECT_NEAR(look.x, 1.0f, 1e-6f);
  EXPECT_NEAR(look.z, 0.0f, 1e-6f);
  const Vector3 up = CallNamed<Vector3()>(graphics, "GetCameraUp");
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  CallNamed<void(bool)>(graphics, "EnableDebugCamera", true);
  EXPECT_EQ(CountLogged("registered as"), 0);
}

TEST_F(RecordingGraphicsTest, TheLastViewHoldsThePreviousFrame) {
  Start();
  Camera first;
  first.BuildAngles(0, 10, 0);
  mGraphics->SetCamera(first);
  Frame();
  Camera second;
  second.BuildAngles(0, 20, 0);
  mGraphics->SetCamera(second);
  // SetCamera changes the current view at once, but the last view still holds the one from the
  // frame already drawn, until the next frame copies it.
  EXPECT_EQ(mGraphics->GetCamera().GetView(), second.GetView());
  EXPECT_EQ(mGraphics->GetCamera().GetLastView(), first.GetView());
  Frame();
  EXPECT_EQ(mGraphics->GetCamera().GetLastView(), second.GetView());
}

TEST_F(RecordingGraphicsTest, AssetsOfOtherKindsAreNotYetDrawnButHeightmapsAreSilent) {
  Start();
  ASSERT_EQ(mAssets->handlers.size(), 7u);
  LoadedFile file;
  // Handler zero is the Heightmap handler and handler one the Model handler, in the order they
  // were registered.
  mAssets->handlers[0].onLoaded("Heightmap", "hills", &file, mAssets->handlers[0].user);
  mAssets->handlers[1].onLoaded("Model", "ship", &file, mAssets->handlers[1].user);
  mAssets->handlers[1].onLoaded("Model", "ship", &file, mAssets->handlers[1].user);
  EXPECT_EQ(CountLogged("hills"), 0);
  // Two loads of the same model leave one message naming it, while the heightmap leaves none.
  EXPECT_EQ(CountLogged("'ship'"), 1);
}

}  // namespace
}  // namespace Nimbic::testing
