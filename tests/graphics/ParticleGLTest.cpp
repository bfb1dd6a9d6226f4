// A particle system on the OpenGL device through SDL's offscreen driver, read back by pixel: a
// particle is a point sprite of its size, showing its texture upright and unrotated.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../gfx/OffscreenWindow.h"
#include "FakeManagers.h"
#include "GraphicsAssetLoads.h"
#include "engine/Engine.h"
#include "scripting/Scripting.h"
#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "gfx/PngFile.h"
#include "PixelProbe.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ParticleSystem.h"

namespace Nimbic::testing {
namespace {

class ParticleGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mWindowHandle.Get(), nullptr) << mWindowHandle.Error();
    ResetLogForTesting();
    AddLogListener([](const char* m, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(m); },
                   &mLog);
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto window = std::make_unique<FakeWindow>([](const std::string&) {});
    window->handle = mWindowHandle.Get();
    FakeWindow& windowManager = *window;
    auto graphics = std::make_unique<Graphics>(std::make_unique<gfx::GLAdapter>(), "no_pipeline.lua");
    mGraphics = graphics.get();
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

TEST_F(ParticleGLTest, AParticleIsDrawnAsASpriteOfItsTextureAndSize) {
  const std::string assets = std::string(NIMBIC_SOURCE_DIR) + "/game/assets/";
  LoadGraphicsAsset(*mGraphics, "Shader", "particle_system", ReadFile(assets + "shaders/particle_system.fx"));
  // Red top left, green top right, blue bottom left, white bottom right.
  gfx::Image quadrants;
  quadrants.width = quadrants.height = 2;
  quadrants.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const std::string texturePath = ::testing::TempDir() + "particle_quadrants.png";
  std::string error;
  ASSERT_TRUE(gfx::WritePng(texturePath, quadrants, error)) << error;
  LoadGraphicsAsset(*mGraphics, "Texture2D", "quadrants.png", ReadFile(texturePath));
  ParticleSystem system(*mGraphics, 4, "quadrants.png");
  system.SetGravity(Vector3(0, 0, 0));
  Particle particle;
  particle.position = Vector3(0, 0, 5);  // ahead of the default camera, on its axis
  particle.life = 10.0f;
  particle.size = 0.5f;  // 0.5 x 800 / 5: a sprite of 80 pixels
  system.CreateParticle(particle);

  gfx::Device& device = *mGraphics->GetDevice();
  ASSERT_EQ(device.BeginScene(), gfx::kOk);
  ASSERT_EQ(device.Clear(gfx::ClearTarget | gfx::ClearZBuffer, 0xFF000000u, 1.0f, 0), gfx::kOk);
  mGraphics->DrawScene(0.001f, false);
  ASSERT_EQ(device.EndScene(), gfx::kOk);
  ASSERT_EQ(device.Present(), gfx::kOk);
  gfx::Image shown;
  ASSERT_EQ(device.ReadPresentedFrame(shown), gfx::kOk);
  ASSERT_EQ(shown.width, 800u);

  // The texture's quadrants, unrotated and unmirrored.
  EXPECT_EQ(Classify(shown, 380, 280), "red");
  EXPECT_EQ(Classify(shown, 420, 280), "green");
  EXPECT_EQ(Classify(shown, 380, 320), "blue");
  EXPECT_EQ(Classify(shown, 420, 320), "white");
  EXPECT_EQ(Classify(shown, 400, 200), "black") << "above the sprite";
  EXPECT_EQ(Classify(shown, 300, 300), "black") << "left of the sprite";
  for (const std::string& message : mLog) EXPECT_EQ(message.find("rror"), std::string::npos) << message;
}

}  // namespace
}  // namespace Nimbic::testing
