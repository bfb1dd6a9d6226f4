// The demo box, converted by the build from its right-handed source, drawn through the
// display shader on the OpenGL device: seen from the front it must show its front face with
// the texture upright and unmirrored (red top left, green top right, blue bottom left, white
// bottom right). A wrong winding would show the inside of the back face, mirrored; a missing
// handedness flip would mirror the picture; a wrong texture origin would turn it upside down.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GLGraphicsFixture.h"
#include "GraphicsAssetLoads.h"
#include "PixelProbe.h"

namespace Nimbic::testing {
namespace {

constexpr const char* kPipeline = R"(
function GraphicsUpdate()
  Graphics:SetRenderTarget("back_buffer", 0)
  Graphics:SetDepthTarget("back_buffer")
  Graphics:Clear(D3DCLEAR_TARGET + D3DCLEAR_ZBUFFER, ARGB(1, 0, 0, 0), 1.0, 0)
  Graphics:SetShader("display")
  Graphics:SetTechnique("DrawStatic")
  Graphics:SetMeshWithMaterials("box", "")
  Graphics:Draw()
end
)";

class ModelDrawGLTest : public GLGraphicsFixture {
 protected:
  const char* Pipeline() const override { return kPipeline; }
};

TEST_F(ModelDrawGLTest, TheConvertedBoxShowsItsFrontFaceUprightThroughTheDisplayShader) {
  const std::string assets = std::string(NIMBIC_SOURCE_DIR) + "/game/assets/";
  LoadGraphicsAsset(*mGraphics, "Shader", "display", ReadFile(assets + "shaders/display.fx"));
  LoadGraphicsAsset(*mGraphics, "Model", "box", ReadFile(assets + "models/box.model"));
  LoadGraphicsAsset(*mGraphics, "Texture2D", "box_quadrants.png", ReadFile(assets + "textures/box_quadrants.png"));
  ASSERT_FALSE(mGraphics->FindMesh("box")->mSubsets.empty());

  // Looking along +z at the face nearest the camera, from 5 units away.
  const Matrix view = MatrixLookAtLH(Vector3(0, 0, -5), Vector3(0, 0, 0), Vector3(0, 1, 0));
  const Matrix projection = MatrixPerspectiveFovLH(0.7853982f, 800.0f / 600.0f, 0.1f, 100.0f);
  mGraphics->SetMatrixConstant("VIEW_PROJECT_MATRIX", view * projection);
  mGraphics->SetMatrixConstant("WORLD_MATRIX", Matrix());
  mGraphics->SetMatrixConstant("WORLD_INVERSE_TRANSPOSE_MATRIX", Matrix());
  mGraphics->SetFloatConstant("MODEL_SCALE", 1.0f);
  mGraphics->Update();
  mGraphics->PostUpdate();

  const gfx::Image shown = Presented();
  ASSERT_EQ(shown.width, 800u);
  ASSERT_EQ(shown.height, 600u);
  // The face spans ±1 unit, about ±180 pixels around the centre; each quadrant's middle is
  // 90 pixels from it.
  EXPECT_EQ(Classify(shown, 310, 210), "red");
  EXPECT_EQ(Classify(shown, 490, 210), "green");
  EXPECT_EQ(Classify(shown, 310, 390), "blue");
  EXPECT_EQ(Classify(shown, 490, 390), "white");
  EXPECT_EQ(Classify(shown, 20, 20), "black");
  EXPECT_EQ(Classify(shown, 400, 520), "black") << "nothing of the box below its front face";
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
