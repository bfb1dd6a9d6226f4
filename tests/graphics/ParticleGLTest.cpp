// A particle system on the OpenGL device through SDL's offscreen driver, read back by pixel: a
// particle is a point sprite of its size, showing its texture upright and unrotated.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GLGraphicsFixture.h"
#include "GraphicsAssetLoads.h"
#include "PixelProbe.h"
#include "gfx/PngFile.h"
#include "graphics/particles/ParticleSystem.h"

namespace Nimbic::testing {
namespace {

using ParticleGLTest = GLGraphicsFixture;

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

  gfx::Device& device = Device();
  ASSERT_EQ(device.BeginScene(), gfx::kOk);
  ASSERT_EQ(device.Clear(gfx::ClearTarget | gfx::ClearZBuffer, 0xFF000000u, 1.0f, 0), gfx::kOk);
  mGraphics->DrawScene(0.001f, false);
  ASSERT_EQ(device.EndScene(), gfx::kOk);
  ASSERT_EQ(device.Present(), gfx::kOk);
  const gfx::Image shown = Presented();
  ASSERT_EQ(shown.width, 800u);

  // The texture's quadrants, unrotated and unmirrored.
  EXPECT_EQ(Classify(shown, 380, 280), "red");
  EXPECT_EQ(Classify(shown, 420, 280), "green");
  EXPECT_EQ(Classify(shown, 380, 320), "blue");
  EXPECT_EQ(Classify(shown, 420, 320), "white");
  EXPECT_EQ(Classify(shown, 400, 200), "black") << "above the sprite";
  EXPECT_EQ(Classify(shown, 300, 300), "black") << "left of the sprite";
  ExpectNoErrorLogged();
}

}  // namespace
}  // namespace Nimbic::testing
