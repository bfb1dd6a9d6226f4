// The demo box, converted by the build from its right-handed source, drawn through the
// display shader on the OpenGL device: seen from the front it must show its front face with
// the texture upright and unmirrored (red top left, green top right, blue bottom left, white
// bottom right). A wrong winding would show the inside of the back face, mirrored; a missing
// handedness flip would mirror the picture; a wrong texture origin would turn it upside down.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../gfx/OffscreenWindow.h"
#include "FakeManagers.h"
#include "GraphicsAssetLoads.h"
#include "PixelProbe.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "graphics/GraphicsManager.h"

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

class ModelDrawGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mWindowHandle.Get(), nullptr) << mWindowHandle.Error();
    ResetLogForTesting();
    AddLogListener([](const char* m, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(m); },
                   &mLog);
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    const std::string path = ::testing::TempDir() + "model_gl_pipeline.lua";
    std::ofstream(path) << kPipeline;
    auto window = std::make_unique<FakeWindow>([](const std::string&) {});
    window->handle = mWindowHandle.Get();
    auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::GLAdapter>(), path);
    mGraphics = graphics.get();
    FakeWindow& windowManager = *window;
    mEngine->AddManager("Window", std::move(window));
    mEngine->AddManager("Graphics", std::move(graphics));
    windowManager.RegisterFunctions();
    mGraphics->RegisterFunctions();
    mGraphics->Initialize();
    ASSERT_NE(mGraphics->GetDevice(), nullptr);
  }
  void TearDown() override {
    mEngine.reset();
    ResetLogForTesting();
  }

  OffscreenWindow mWindowHandle;
  std::unique_ptr<Engine> mEngine;
  Graphics* mGraphics = nullptr;
  std::vector<std::string> mLog;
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

  gfx::Image shown;
  ASSERT_EQ(mGraphics->GetDevice()->ReadPresentedFrame(shown), gfx::kOk);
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
  for (const std::string& message : mLog) EXPECT_EQ(message.find("rror"), std::string::npos) << message;
}

}  // namespace
}  // namespace Nimbic::testing
