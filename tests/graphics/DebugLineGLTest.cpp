// A debug line drawn on the OpenGL device through SDL's offscreen driver, read back by pixel:
// it must appear where the camera sees it and in its own colour.
#include <gtest/gtest.h>

#include "GLGraphicsFixture.h"
#include "graphics/debug/DebugLineQueue.h"

namespace Nimbic::testing {
namespace {

bool IsRed(const gfx::Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return p[0] > 200 && p[1] < 30 && p[2] < 30;
}

bool AnyRedInColumn(const gfx::Image& image, int x, int top, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    if (IsRed(image, x, y)) return true;
  }
  return false;
}

class DebugLineGLTest : public GLGraphicsFixture {
 protected:
  void TearDown() override {
    mQueue.ReleaseDeviceResources();
    mEffect.Release();
    GLGraphicsFixture::TearDown();
  }

  DebugEffect mEffect;
  DebugLineQueue mQueue;
};

TEST_F(DebugLineGLTest, ALineAcrossTheViewIsDrawnInItsColour) {
  gfx::Device& device = Device();
  mEffect.Load(device, DebugLineQueue::kEffectPath);
  ASSERT_TRUE(mEffect.IsLoaded());
  mQueue.CreateDeviceResources(device);
  // The default camera sits at the origin looking along +z; the line crosses its view 5 units
  // ahead, from about x = 322 to x = 478 on the centre row.
  mQueue.Add(0, 0xFFFF0000u, Vector3(-1, 0, 5), Vector3(1, 0, 5));

  ASSERT_EQ(device.BeginScene(), gfx::kOk);
  ASSERT_EQ(device.Clear(gfx::ClearTarget | gfx::ClearZBuffer, 0xFF000000u, 1.0f, 0), gfx::kOk);
  mQueue.Draw(device, mEffect, mGraphics->GetCamera());
  ASSERT_EQ(device.EndScene(), gfx::kOk);
  ASSERT_EQ(device.Present(), gfx::kOk);
  const gfx::Image shown = Presented();
  ASSERT_EQ(shown.width, 800u);
  ASSERT_EQ(shown.height, 600u);

  EXPECT_TRUE(AnyRedInColumn(shown, 400, 298, 301));
  EXPECT_TRUE(AnyRedInColumn(shown, 340, 298, 301));
  EXPECT_TRUE(AnyRedInColumn(shown, 460, 298, 301));
  EXPECT_FALSE(AnyRedInColumn(shown, 200, 0, 599)) << "beyond the line's left end";
  EXPECT_FALSE(AnyRedInColumn(shown, 600, 0, 599)) << "beyond the line's right end";
  EXPECT_FALSE(AnyRedInColumn(shown, 400, 0, 290)) << "above the line";
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
