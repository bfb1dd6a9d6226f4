// The graphics manager on the OpenGL device through SDL's offscreen driver: targets cleared by
// the pipeline script and read back by pixel, the back buffer after a display-mode change,
// and screenshots of what was presented.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GLGraphicsFixture.h"
#include "gfx/PngFile.h"

namespace Nimbic::testing {
namespace {

constexpr const char* kPipeline = R"(
function SetupPipeline()
  Graphics:AddScreenRenderTarget("half", 0.5, 0.5, D3DFMT_A8R8G8B8)
  Graphics:AddFixedRenderTarget("fixed", 64, 32, D3DFMT_X8R8G8B8)
  Graphics:AddScreenDepthTarget("half_depth", 0.5, 0.5, D3DFMT_D24S8)
end

function GraphicsUpdate()
  Graphics:SetRenderTarget("half", 0)
  Graphics:SetDepthTarget("half_depth")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0, 1, 0), 1.0, 0)
  Graphics:SetRenderTarget("fixed", 0)
  Graphics:UnsetDepthTarget()
  Graphics:Clear(D3DCLEAR_TARGET, ARGB(1, 0, 0, 1), 1.0, 0)
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 1, 0.5, 0), 1.0, 0)
end
)";

struct Rgba {
  uint8_t r, g, b, a;
};

// Pixels of image that differ from colour by more than one step in a channel.
int CountOtherThan(const gfx::Image& image, Rgba colour) {
  int count = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const uint8_t* p = &image.rgba[i];
    const bool same = std::abs(p[0] - colour.r) <= 1 && std::abs(p[1] - colour.g) <= 1 &&
                      std::abs(p[2] - colour.b) <= 1 && p[3] == colour.a;
    count += same ? 0 : 1;
  }
  return count;
}

class GraphicsGLTest : public GLGraphicsFixture {
 protected:
  const char* Pipeline() const override { return kPipeline; }

  void Frame() {
    mGraphics->Update();
    mGraphics->PostUpdate();
  }

  gfx::Image ReadTarget(const char* name) {
    gfx::Image image;
    RenderTarget* target = mGraphics->FindRenderTarget(name);
    EXPECT_NE(target, nullptr) << name;
    if (target) {
      EXPECT_EQ(Device().ReadSurface(target->GetSurface(), image), gfx::kOk) << name;
    }
    return image;
  }
};

constexpr Rgba kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kOrange{255, 128, 0, 255};

TEST_F(GraphicsGLTest, ThePipelineClearsFixedAndScreenTargetsAndTheBackBuffer) {
  Frame();
  const gfx::Image half = ReadTarget("half");
  EXPECT_EQ(half.width, 400u);
  EXPECT_EQ(half.height, 300u);
  EXPECT_EQ(CountOtherThan(half, kGreen), 0);
  const gfx::Image fixed = ReadTarget("fixed");
  EXPECT_EQ(fixed.width, 64u);
  EXPECT_EQ(fixed.height, 32u);
  EXPECT_EQ(CountOtherThan(fixed, kBlue), 0);
  const gfx::Image shown = Presented();
  EXPECT_EQ(shown.width, 800u);
  EXPECT_EQ(shown.height, 600u);
  EXPECT_EQ(CountOtherThan(shown, kOrange), 0);
}

TEST_F(GraphicsGLTest, TheBackBufferAndScreenTargetsFollowTheDisplayMode) {
  Frame();
  mGraphics->SetDisplayMode(false, 320, 240);
  EXPECT_EQ(mWindow->width, 320u);
  Frame();  // settles the reset owed by the change
  Frame();
  const gfx::Image shown = Presented();
  EXPECT_EQ(shown.width, 320u);
  EXPECT_EQ(shown.height, 240u);
  EXPECT_EQ(CountOtherThan(shown, kOrange), 0);
  const gfx::Image half = ReadTarget("half");
  EXPECT_EQ(half.width, 160u);
  EXPECT_EQ(half.height, 120u);
  EXPECT_EQ(CountOtherThan(half, kGreen), 0);
  EXPECT_EQ(ReadTarget("fixed").width, 64u);
}

TEST_F(GraphicsGLTest, AScreenshotHoldsThePresentedFrame) {
  const std::string folder = ::testing::TempDir() + "graphics_gl_screenshots";
  const std::string path = folder + "/shot.png";
  std::filesystem::remove_all(folder);
  // Asked for before anything was presented, it holds the first presented frame.
  const std::string early = folder + "/early.png";
  ASSERT_TRUE(mGraphics->SaveScreenshot(early));
  EXPECT_FALSE(std::filesystem::exists(early));
  Frame();
  ASSERT_TRUE(mGraphics->SaveScreenshot(path));
  const gfx::Image shown = Presented();
  for (const std::string& file : {early, path}) {
    gfx::Image saved;
    std::string error;
    ASSERT_TRUE(gfx::ReadPng(file, saved, error)) << error;
    EXPECT_EQ(saved.width, shown.width) << file;
    EXPECT_EQ(saved.height, shown.height) << file;
    EXPECT_EQ(saved.rgba, shown.rgba) << file;
    EXPECT_EQ(CountOtherThan(saved, kOrange), 0) << file;
  }
  // A folder that cannot be made: its would-be parent is a file.
  EXPECT_FALSE(mGraphics->SaveScreenshot(path + "/under-a-file.png"));
}

}  // namespace
}  // namespace Nimbic::testing
