// Display components drawn by the scene on the OpenGL device: a sprite shows its picture
// upright and unmirrored, a text lights pixels only inside its rectangle, and a skinned bar
// posed by its animation tree bends where its tip bone turns it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GLGraphicsFixture.h"
#include "GraphicsAssetLoads.h"
#include "ModelFixtures.h"
#include "PixelProbe.h"
#include "graphics/animation/AN_AnimateAuto.h"
#include "graphics/display/DisplayInfoAnimated.h"
#include "graphics/display/ScreenInfo.h"
#include "graphics/display/TextInfo.h"

namespace Nimbic::testing {
namespace {

constexpr const char* kPipeline = R"(
function GraphicsUpdate()
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0, 0, 0), 1.0, 0)
  Graphics:SetDisplayShader("display")
  Graphics:DrawScene(0, false)
end
)";

const std::string kAssets = std::string(NIMBIC_SOURCE_DIR) + "/game/assets/";

class DisplayComponentGLTest : public GLGraphicsFixture {
 protected:
  const char* Pipeline() const override { return kPipeline; }
  void SetUp() override {
    GLGraphicsFixture::SetUp();
    LoadGraphicsAsset(*mGraphics, "Shader", "display", ReadFile(kAssets + "shaders/display.fx"));
    LoadGraphicsAsset(*mGraphics, "Texture2D", "box_quadrants.png", ReadFile(kAssets + "textures/box_quadrants.png"));
  }
  gfx::Image DrawFrame() {
    mGraphics->Update();
    mGraphics->PostUpdate();
    return Presented();
  }
};

bool Lit(const gfx::Image& image, int x, int y) { return Classify(image, x, y) != "black"; }

TEST_F(DisplayComponentGLTest, ASpriteShowsItsPictureUprightAndUnmirrored) {
  // The picture's quadrants: red top left, green top right, blue bottom left, white bottom right.
  ScreenInfo sprite(nullptr, "box_quadrants.png");
  sprite.SetPositionAndDimensions(0.5f, 0.5f, 0.5f, 0.5f);
  const gfx::Image shown = DrawFrame();
  // Half the screen each way around the centre: x 200..600, y 150..450.
  EXPECT_EQ(Classify(shown, 300, 225), "red");
  EXPECT_EQ(Classify(shown, 500, 225), "green");
  EXPECT_EQ(Classify(shown, 300, 375), "blue");
  EXPECT_EQ(Classify(shown, 500, 375), "white");
  EXPECT_EQ(Classify(shown, 150, 300), "black");
  EXPECT_EQ(Classify(shown, 400, 100), "black");
  EXPECT_EQ(Classify(shown, 650, 300), "black");
  EXPECT_EQ(Classify(shown, 400, 500), "black");
  ExpectNoErrorLogged();
}

TEST_F(DisplayComponentGLTest, TextLightsPixelsOnlyInsideItsRectangle) {
  TextInfo text(nullptr);
  text.SetText("NIMBIC rises");
  text.SetRectangle(0.25f, 0.75f, 0.4f, 0.6f);  // pixels x 200..600, y 240..360
  text.SetSize(0.1f);
  text.SetColor(0xFFFFFFFFu);
  const gfx::Image shown = DrawFrame();
  int inside = 0, outside = 0, left = 800, right = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (!Lit(shown, x, y)) continue;
      const bool in = x >= 200 && x < 600 && y >= 240 && y < 360;
      (in ? inside : outside) += 1;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // Centred: as much room left of the text as right of it.
  EXPECT_NEAR(left - 200, 599 - right, 4);
  ExpectNoErrorLogged();
}

TEST_F(DisplayComponentGLTest, APosedSkinnedBarBendsWhereItsTipBoneTurns) {
  // Its texture coordinates sit in the picture's red quadrant; "bend" turns the tip a quarter about z.
  LoadGraphicsAsset(*mGraphics, "Model", "bar",
                    Convert::WriteModelFile(SkinnedBar({"box_quadrants.png", 0.25f, 0.25f, 0.1f, 1.5707964f})));
  // Looking along +z at the bar's middle from 5 units away.
  Camera& camera = mGraphics->GetCamera();
  camera.SetPosition(Vector3(0, 1, -5));
  camera.BuildAngles(0, 0, 0);
  const auto at = [&camera](const gfx::Image& image, float x, float y) {
    const PixelPosition pixel = ProjectToPixel(Vector3(x, y, 0), camera.GetViewProj(), 800, 600);
    return Classify(image, pixel.x, pixel.y);
  };
  DisplayInfoAnimated bar(nullptr, "bar");

  // In the bind pose the bar stands upright.
  gfx::Image shown = DrawFrame();
  EXPECT_EQ(at(shown, 0, 1.8f), "red") << "upright tip";
  EXPECT_EQ(at(shown, 0, 0.5f), "red") << "lower half";
  EXPECT_EQ(at(shown, -0.75f, 1), "black");

  // A quarter turn about z swings the upper half from +y to -x: the tip lies left of the middle.
  AN_AnimateAuto* bend = bar.CreateAnimateAuto();
  bend->SetAnimationName("bend");
  bar.SetAnimation(bend);
  shown = DrawFrame();
  EXPECT_EQ(at(shown, 0, 1.8f), "black") << "no tip above";
  EXPECT_EQ(at(shown, -0.75f, 1), "red") << "the tip, 0.75 to the left";
  EXPECT_EQ(at(shown, 0, 0.5f), "red") << "lower half unmoved";
  EXPECT_EQ(at(shown, 0.75f, 1), "black") << "not bent the other way";
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
