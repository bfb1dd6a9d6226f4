// The debug bars on the OpenGL device: F6 makes a bar appear inside its rectangle of the
// presented frame, drawn within the graphics manager's scene, and a second F6 removes it.
#include <gtest/gtest.h>

#include <fstream>

#include "../gfx/OffscreenWindow.h"
#include "ToolFakes.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "graphics/GraphicsManager.h"
#include "tools/DebugUIManager.h"

namespace Nimbic::testing {
namespace {

// GraphicsUpdate clears the colour and depth buffers to ARGB(1, 0, 0.5, 0). The presented clear
// pixels read back near (0, 128, 0), which CountChanged treats as unchanged. SetUp writes this
// script to a temp file and hands the path to Graphics.
constexpr const char* kPipeline = R"(
function GraphicsUpdate()
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0, 0.5, 0), 1.0, 0)
end
)";

// The rectangle is half-open: CountChanged's loops stop before right and bottom.
struct Rect {
  uint32_t left, top, right, bottom;
};

// Pixels inside rect that are not the clear colour (0, 128, 0).
int CountChanged(const gfx::Image& image, Rect rect) {
  // Pixels past the image's width or height are skipped, not read. Each channel may differ by 1
  // from (0, 128, 0), so a green of 127 or 129 still counts as clear, but 125 does not. Alpha is
  // not looked at.
  int count = 0;
  for (uint32_t y = rect.top; y < rect.bottom && y < image.height; ++y) {
    for (uint32_t x = rect.left; x < rect.right && x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      count += std::abs(p[0] - 0) > 1 || std::abs(p[1] - 128) > 1 || std::abs(p[2] - 0) > 1 ? 1 : 0;
    }
  }
  return count;
}

class DebugUIGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without an offscreen window handle the test stops here, printing the window's error.
    ASSERT_NE(mWindowHandle.Get(), nullptr) << mWindowHandle.Error();
    ResetLogForTesting();
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    const std::string path = ::testing::TempDir() + "debug_ui_pipeline.lua";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before Graphics is built with its path.
    std::ofstream(path) << kPipeline;
    auto input = std::make_unique<FakeInput>();
    auto window = std::make_unique<FakeWindow>();
    window->handle = mWindowHandle.Get();
    auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::GLAdapter>(), path);
    auto ui = std::make_unique<DebugUI>();
    mInput = input.get();
    mGraphics = graphics.get();
    mUI = ui.get();
    mEngine->AddManager("Input", std::move(input));
    mEngine->AddManager("Window", std::move(window));
    mEngine->AddManager("Graphics", std::move(graphics));
    mEngine->AddManager("DebugUI", std::move(ui));
    // Every manager registers its named functions before any of them runs Initialize.
    for (const char* name : {"Input", "Window", "Graphics", "DebugUI"}) mEngine->GetManager(name).RegisterFunctions();
    for (const char* name : {"Input", "Window", "Graphics", "DebugUI"}) mEngine->GetManager(name).Initialize();
    ASSERT_NE(mGraphics->GetDevice(), nullptr);

    mUI->AddBar("Shown");
    // A white, fully opaque bar makes its pixels differ clearly from the green clear colour.
    mUI->SetBarProperty("Shown", "position='100 50' size='300 200' color='255 255 255' alpha=255");
    mUI->AddButton("Shown", "A line of text", nullptr, nullptr);
  }
  void TearDown() override {
    mEngine.reset();
    ResetLogForTesting();
  }

  gfx::Image Frame() {
    mEngine->RunFrame();
    // Triggered keys are cleared after each frame, so one insert toggles the display once.
    mInput->triggered.clear();
    gfx::Image image;
    EXPECT_EQ(mGraphics->GetDevice()->ReadPresentedFrame(image), gfx::kOk);
    return image;
  }

  OffscreenWindow mWindowHandle;
  std::unique_ptr<Engine> mEngine;
  FakeInput* mInput = nullptr;
  Graphics* mGraphics = nullptr;
  DebugUI* mUI = nullptr;
};

TEST_F(DebugUIGLTest, F6ShowsTheBarInsideItsRectangleAndHidesItAgain) {
  // The bar spans x 100 to 400 and y 50 to 250, from position '100 50' and size '300 200'.
  // titleRow is its top 14 rows. below starts 50 rows under the bar's bottom.
  const Rect bar{100, 50, 400, 250};
  const Rect titleRow{100, 50, 400, 64};
  const Rect below{0, 300, 800, 600};
  EXPECT_EQ(CountChanged(Frame(), bar), 0);

  mInput->triggered.insert(DebugUI::kToggleKey);
  // The frame right after the key is discarded. The checks use the next presented frame.
  Frame();
  const gfx::Image shown = Frame();
  // More than half of the bar's 300 x 200 = 60000 pixels, that is over 30000, must differ from the
  // clear colour.
  EXPECT_GT(CountChanged(shown, bar), 300 * 200 / 2) << "the white bar covers its rectangle";
  EXPECT_GT(CountChanged(shown, titleRow), 0) << "the title is at the top: the bar is not upside down";
  EXPECT_EQ(CountChanged(shown, below), 0);

  mInput->triggered.insert(DebugUI::kToggleKey);
  Frame();
  // After the second toggle, the second frame again shows only the clear colour inside the bar.
  EXPECT_EQ(CountChanged(Frame(), bar), 0);
}

}  // namespace
}  // namespace Nimbic::testing
