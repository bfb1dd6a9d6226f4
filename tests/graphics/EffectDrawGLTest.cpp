// Effects and textures on the OpenGL device (SDL offscreen): the screen quad drawn through an
// effect, read back by pixel, for a file texture and for a render target.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../gfx/DdsFileBuilder.h"
#include "FakeManagers.h"
#include "GraphicsAssetLoads.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "gfx/GLAdapter.h"
#include "graphics/GraphicsManager.h"
#include "scripting/Scripting.h"

namespace Nimbic::testing {
namespace {

constexpr uint32_t kSize = 64;

const char* const kCopyEffect = R"(
texture g_Tex : DIFFUSE_TEXTURE;
sampler2D g_Sampler = sampler_state {
  Texture = <g_Tex>; MinFilter = Point; MagFilter = Point; AddressU = Clamp; AddressV = Clamp;
};
vertex_shader VS {
  layout(location = 0) in vec4 position;
  layout(location = 8) in vec2 texcoord0;
  out vec2 uv;
  void main() { gl_Position = position; uv = texcoord0; }
}
pixel_shader PS {
  in vec2 uv;
  out vec4 color;
  void main() { color = texture(g_Sampler, uv); }
}
technique Copy { pass P0 { VertexShader = VS; PixelShader = PS; ZEnable = false; } }
)";

// Mesa warns about the variable read before it is written; the compile still succeeds.
const char* const kWarnedEffect = R"(
float4 g_Tint : TINT;
vertex_shader VS {
  layout(location = 0) in vec4 position;
  void main() { gl_Position = position; }
}
pixel_shader PS {
  out vec4 color;
  void main() { float never; color = g_Tint + vec4(never * 0.0); }
}
technique Fill { pass P0 { VertexShader = VS; PixelShader = PS; ZEnable = false; } }
)";

// Plain ints, so the channels can be compared with the image's bytes and written out as uint8_t
// bytes.
struct Rgb {
  int r, g, b;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// 2x2 BMP, stored bottom row first as BMPs are: red, green on top; blue, white below.
std::vector<uint8_t> QuadrantBmp() {
  // The 54-byte headers: the fields given, the rest zero.
  std::vector<uint8_t> bytes(54, 0);
  const uint8_t fields[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  std::copy(std::begin(fields), std::end(fields), bytes.begin());
  // Pixels are written bottom row first, blue then white, then red then green, each as three bytes
  // in blue, green, red order.
  for (const Rgb& c : {kBlue, kWhite, kRed, kGreen}) {
    bytes.insert(bytes.end(), {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r)});
    // Each row holds two 3-byte pixels, 6 bytes in all, and these two zero bytes pad it to 8, the
    // multiple of four that BMP rows take. After the first row the size is 54 + 6 = 60, and after
    // the second it is 62 + 6 = 68, so the file ends at 70 bytes.
    if (bytes.size() == 60 || bytes.size() == 68) bytes.insert(bytes.end(), {0, 0});
  }
  return bytes;
}

// Each test gets a hidden 64x64 SDL OpenGL window and an Engine holding fake asset, window and
// debug-UI managers next to a real Graphics on the GL adapter. Every log message is copied into
// mLog.
class EffectDrawGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogForTesting();
    AddLogListener(
        [](const char* message, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(message); },
        &mLog);
    // A shader found in Mesa's disk cache is not compiled again and brings no warnings.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    // Every later step needs SDL video; if it fails to start, the ASSERT ends SetUp and the test
    // does not run.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto adapter = std::make_unique<gfx::GLAdapter>();
    mSdlWindow = SDL_CreateWindow("effects", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(mSdlWindow, nullptr) << SDL_GetError();
    // Graphics is given a pipeline script containing only a comment, so none of the pipeline
    // functions exist.
    const std::string pipeline = ::testing::TempDir() + "effect_gl_pipeline.lua";
    std::ofstream(pipeline) << "-- no pipeline functions\n";
    // Events from the fakes are dropped; these tests check pixels and the log instead.
    const EventSink ignore = [](const std::string&) {};
    auto window = std::make_unique<FakeWindow>(ignore);
    window->handle = mSdlWindow;
    window->width = window->height = kSize;
    auto assets = std::make_unique<FakeAssetManager>(ignore);
    auto debugUI = std::make_unique<FakeDebugUI>(ignore);
    auto graphics = std::make_unique<Graphics>(std::move(adapter), pipeline);
    mGraphics = graphics.get();
    // Raw pointers are taken before the unique_ptrs are moved into the engine, which owns the
    // managers from then on. The fakes register their functions first, and Graphics registers and
    // initializes after them.
    Manager* managers[] = {assets.get(), window.get(), debugUI.get()};
    mEngine->AddManager("AssetManager", std::move(assets));
    mEngine->AddManager("Window", std::move(window));
    mEngine->AddManager("Graphics", std::move(graphics));
    mEngine->AddManager("DebugUI", std::move(debugUI));
    for (Manager* manager : managers) manager->RegisterFunctions();
    mGraphics->RegisterFunctions();
    mGraphics->Initialize();
    ASSERT_NE(mGraphics->GetDevice(), nullptr);
  }

  // The engine, and with it the Graphics device built on the window, is released before the SDL
  // window it draws into is destroyed.
  void TearDown() override {
    mEngine.reset();
    if (mSdlWindow) SDL_DestroyWindow(mSdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ResetLogForTesting();
  }

  void Load(const char* type, const std::string& name, const std::vector<uint8_t>& bytes) {
    LoadGraphicsAsset(*mGraphics, type, name, bytes);
  }
  void LoadShader(const std::string& name, const std::string& text) { LoadGraphicsShader(*mGraphics, name, text); }
  // Counts messages, not occurrences: a message containing text twice still adds 1.
  int CountLogged(const std::string& text) const {
    int count = 0;
    for (const std::string& message : mLog) count += message.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  // A failed read is only EXPECTed, so the test goes on with an empty image, and ExpectPixel's
  // bounds ASSERTs then stop it.
  gfx::Image Read(gfx::Surface* surface) {
    gfx::Image image;
    EXPECT_EQ(mGraphics->GetDevice()->ReadSurface(surface, image), gfx::kOk);
    return image;
  }
  // Render target 0 is read, so this is the back buffer only while back_buffer is bound there. The
  // surface object is freed when the function returns.
  gfx::Image ReadBackBuffer() {
    std::unique_ptr<gfx::Surface> back;
    EXPECT_EQ(mGraphics->GetDevice()->GetRenderTarget(0, back), gfx::kOk);
    return Read(back.get());
  }
  // Pixels are 4 bytes each, in RGBA order, row after row, and alpha is not checked. For example,
  // (48, 16) in a 64-wide image starts at byte (16 * 64 + 48) * 4 = 4288. The size_t cast keeps
  // the product out of 32-bit arithmetic.
  static void ExpectPixel(const gfx::Image& image, uint32_t x, uint32_t y, Rgb expected) {
    ASSERT_LT(x, image.width);
    ASSERT_LT(y, image.height);
    const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    EXPECT_EQ(p[0], expected.r) << x << ", " << y;
    EXPECT_EQ(p[1], expected.g) << x << ", " << y;
    EXPECT_EQ(p[2], expected.b) << x << ", " << y;
  }
  // The quadrants of a 2x2 texture stretched over the image: top left red, top right green.
  static void ExpectQuadrants(const gfx::Image& image) {
    // Width is used for both axes, so the image must be square. For 64 pixels this gives 16 and
    // 48, and for the 32x32 target 8 and 24, the centres of the four quadrants.
    const uint32_t near = image.width / 4, far = image.width * 3 / 4;
    ExpectPixel(image, near, near, kRed);
    ExpectPixel(image, far, near, kGreen);
    ExpectPixel(image, near, far, kBlue);
    ExpectPixel(image, far, far, kWhite);
  }
  // Uses whatever shader and technique are current, so callers must set them first.
  void DrawQuadWith(const std::string& texture) {
    mGraphics->SetTextureConstant("DIFFUSE_TEXTURE", texture);
    mGraphics->SetMesh("screen_quad");
    mGraphics->Draw();
  }

  std::unique_ptr<Engine> mEngine;
  SDL_Window* mSdlWindow = nullptr;
  Graphics* mGraphics = nullptr;
  // Filled by the listener added in SetUp and holding every message since then.
  std::vector<std::string> mLog;
};

TEST_F(EffectDrawGLTest, FileTextureKeepsItsTopRowAtTheTop) {
  LoadShader("copy", kCopyEffect);
  Load("Texture2D", "quadrants", QuadrantBmp());
  mGraphics->SetShader("copy");
  mGraphics->SetTechnique("Copy");
  // The back buffer is cleared before the quad is drawn over it.
  mGraphics->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  DrawQuadWith("quadrants");
  ExpectQuadrants(ReadBackBuffer());
  // "rror" matches both "Error" and "error".
  EXPECT_EQ(CountLogged("rror"), 0);
}

// The texture is drawn into a 32x32 target and read back, and that target is then sampled onto the
// back buffer. Both reads must show red at the top left, so no flip is added at either step.
TEST_F(EffectDrawGLTest, RenderTargetSampledLaterKeepsTheSameOrientation) {
  LoadShader("copy", kCopyEffect);
  Load("Texture2D", "quadrants", QuadrantBmp());
  mGraphics->AddFixedRenderTarget("scene", 32, 32, gfx::FormatA8R8G8B8);
  mGraphics->SetShader("copy");
  mGraphics->SetTechnique("Copy");

  mGraphics->SetRenderTarget("scene", 0);
  mGraphics->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  DrawQuadWith("quadrants");
  ExpectQuadrants(Read(mGraphics->FindRenderTarget("scene")->GetSurface()));

  mGraphics->SetRenderTarget("back_buffer", 0);
  mGraphics->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  DrawQuadWith("scene");
  ExpectQuadrants(ReadBackBuffer());
}

TEST_F(EffectDrawGLTest, ShadersTexturesAndTargetsStillDrawAfterAReset) {
  LoadShader("copy", kCopyEffect);
  Load("Texture2D", "quadrants", QuadrantBmp());
  mGraphics->AddScreenRenderTarget("scene", 0.5f, 0.5f, gfx::FormatA8R8G8B8);
  mGraphics->SetShader("copy");
  mGraphics->SetTechnique("Copy");
  mGraphics->SetDisplayMode(false, kSize, kSize);  // resets the device
  // The reset must be finished when SetDisplayMode returns.
  ASSERT_FALSE(mGraphics->IsResetting());
  // kCopyEffect declares one semantic, DIFFUSE_TEXTURE, so a size of 1 means the table was rebuilt
  // after the reset without duplicate entries.
  EXPECT_EQ(mGraphics->GetCurrentShader()->GetSemanticTable().size(), 1u);

  mGraphics->SetRenderTarget("scene", 0);
  DrawQuadWith("quadrants");
  mGraphics->SetRenderTarget("back_buffer", 0);
  mGraphics->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  DrawQuadWith("scene");
  ExpectQuadrants(ReadBackBuffer());
}

// Mesa's warning is logged under the compile-error message, once, yet the shader loads and its
// TINT constant can still be set and drawn.
TEST_F(EffectDrawGLTest, DriverWarningsStillLetConstantsThrough) {
  LoadShader("warned", kWarnedEffect);
  EXPECT_EQ(CountLogged("Error in compiling 'warned' shader"), 1);
  EXPECT_EQ(CountLogged("warning"), 1);
  mGraphics->SetShader("warned");
  ASSERT_NE(mGraphics->GetCurrentShader(), nullptr);
  ASSERT_EQ(mGraphics->GetCurrentShader()->GetSemanticTable().count("TINT"), 1u);
  mGraphics->SetTechnique("Fill");
  mGraphics->SetVector4Constant("TINT", {0.0f, 0.0f, 1.0f, 1.0f});
  mGraphics->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  mGraphics->SetMesh("screen_quad");
  mGraphics->Draw();
  // A tint of (0, 0, 1, 1) fills the quad, so the centre pixel reads blue.
  ExpectPixel(ReadBackBuffer(), kSize / 2, kSize / 2, kBlue);
}

// The Copy pass sets ZEnable to false. After the draw, both the device's recorded state and the
// real GL depth test must be enabled again.
TEST_F(EffectDrawGLTest, EndPutsBackTheStatesThePassChanged) {
  LoadShader("copy", kCopyEffect);
  Load("Texture2D", "quadrants", QuadrantBmp());
  mGraphics->SetShader("copy");
  mGraphics->SetTechnique("Copy");
  DrawQuadWith("quadrants");
  uint32_t zEnable = 0;
  mGraphics->GetDevice()->GetRenderState(gfx::RenderStateZEnable, zEnable);
  EXPECT_EQ(zEnable, 1u);
  GLboolean depthTest = GL_FALSE;
  // Queried from GL directly, because the device's recorded value alone could differ from what the
  // driver holds.
  glGetBooleanv(GL_DEPTH_TEST, &depthTest);
  EXPECT_EQ(depthTest, GL_TRUE);
}

// Two techniques share one vertex shader: Cube samples the cube map along DIRECTION, and Volume
// samples the volume at the centre of the slice plane given by DEPTH.
const char* const kKindsEffect = R"(
float3 g_Direction : DIRECTION;
float g_Depth : DEPTH;
textureCUBE g_Cube : CUBE_TEXTURE;
texture3D g_Volume : VOLUME_TEXTURE;
samplerCUBE g_CubeSampler = sampler_state { Texture = <g_Cube>; };
sampler3D g_VolumeSampler = sampler_state { Texture = <g_Volume>; AddressW = Clamp; };
vertex_shader VS { layout(location = 0) in vec4 position; void main() { gl_Position = position; } }
pixel_shader PS_Cube { out vec4 color; void main() { color = texture(g_CubeSampler, g_Direction); } }
pixel_shader PS_Volume { out vec4 color; void main() { color = texture(g_VolumeSampler, vec3(0.5, 0.5, g_Depth)); } }
technique Cube { pass { VertexShader = VS; PixelShader = PS_Cube; ZEnable = false; } }
technique Volume { pass { VertexShader = VS; PixelShader = PS_Volume; ZEnable = false; } }
)";

// A DDS file of 1x1 A8R8G8B8 images, one per cube face or volume slice.
std::vector<uint8_t> OnePixelImages(const std::vector<Rgb>& colours, bool cube) {
  // Builds a 1x1 file holding one image per colour: six faces for a cube, or a volume whose depth
  // is the number of colours.
  gfx::DdsLayout layout;
  layout.width = layout.height = 1;
  if (cube) {
    layout.caps2 = 0xFE00;
  } else {
    layout.flags |= 0x800000;
    layout.caps2 = 0x200000;
    layout.depth = static_cast<uint32_t>(colours.size());
  }
  // Room is reserved for 4 bytes per colour after the header.
  std::vector<uint8_t> file = gfx::BuildDds(layout, colours.size() * 4);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = colours[i];
    const uint8_t bgra[4] = {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r), 255};
    // The pixels follow the 128-byte DDS header in BGRA order with alpha 255, 4 bytes apart; the
    // third colour starts at byte 136.
    std::copy(bgra, bgra + 4, file.begin() + 128 + static_cast<std::ptrdiff_t>(i * 4));
  }
  return file;
}

TEST_F(EffectDrawGLTest, CubeAndVolumeTexturesAreSampledByFaceAndSlice) {
  constexpr Rgb kYellow{255, 255, 0}, kCyan{0, 255, 255};
  LoadShader("kinds", kKindsEffect);
  Load("TextureCube", "sky", OnePixelImages({kRed, kGreen, kBlue, kWhite, kYellow, kCyan}, true));
  Load("Texture3D", "layers", OnePixelImages({kRed, kBlue}, false));
  mGraphics->SetShader("kinds");
  mGraphics->SetTextureConstant("CUBE_TEXTURE", "sky");
  mGraphics->SetTextureConstant("VOLUME_TEXTURE", "layers");
  mGraphics->SetFloatConstant("DEPTH", 0.0f);
  mGraphics->SetMesh("screen_quad");
  mGraphics->SetTechnique("Cube");
  // Directions are listed in DDS face order, +X, -X, +Y, -Y, +Z, -Z, matching the order of the
  // colours loaded above.
  const std::pair<Vector3, Rgb> faces[] = {{{1, 0, 0}, kRed},  {{-1, 0, 0}, kGreen}, {{0, 1, 0}, kBlue},
                                           {{0, -1, 0}, kWhite}, {{0, 0, 1}, kYellow}, {{0, 0, -1}, kCyan}};
  for (const auto& [direction, colour] : faces) {
    mGraphics->SetVector3Constant("DIRECTION", direction);
    mGraphics->Draw();
    ExpectPixel(ReadBackBuffer(), kSize / 2, kSize / 2, colour);
  }
  mGraphics->SetTechnique("Volume");
  // With two slices, the slice centres lie at depths 0.25 and 0.75, so each depth returns one
  // slice's colour without blending.
  for (const auto& [depth, colour] : {std::pair{0.25f, kRed}, std::pair{0.75f, kBlue}}) {
    mGraphics->SetFloatConstant("DEPTH", depth);
    mGraphics->Draw();
    ExpectPixel(ReadBackBuffer(), kSize / 2, kSize / 2, colour);
  }
  EXPECT_EQ(CountLogged("rror"), 0);
}

// A missing or unreadable file gives an empty vector, which the caller ASSERTs against.
std::vector<uint8_t> ReadAsset(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(EffectDrawGLTest, ShippedEffectsCompileWithTheNamesTheEngineUses) {
  struct Shipped {
    const char* file;
    std::vector<const char*> techniques;
    std::vector<const char*> parameters;
  };
  const Shipped shipped[] = {
      {"display.fx", {"DrawStatic", "DrawSkinned", "DrawSprite"}, {}},
      {"particle_system.fx", {"DrawParticle"}, {}},
      {"debug_shape.fx",
       {"DrawShapeColored", "DrawShapeTextured"},
       {"g_Fade", "g_Color", "g_WorldView", "g_Projection", "g_WorldViewInverseTranspose", "g_Distance",
        "g_DiffuseTex"}},
      {"debug_line.fx", {"DrawLine"}, {"g_WorldViewProject"}},
  };
  for (const Shipped& effect : shipped) {
    SCOPED_TRACE(effect.file);
    // The path is relative to the working directory the tests run in.
    const std::vector<uint8_t> bytes = ReadAsset(std::string("../assets/shaders/") + effect.file);
    ASSERT_FALSE(bytes.empty());
    Load("Shader", effect.file, bytes);
    CompiledShader* shader = mGraphics->FindShader(effect.file);
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(shader->GetEffect(), nullptr);
    // Each technique name the engine uses must be present in the compiled effect.
    for (const char* technique : effect.techniques) EXPECT_EQ(shader->GetEffect()->SetTechnique(technique), gfx::kOk);
    for (const char* name : effect.parameters) {
      bool found = false;
      // The condition declares the parameter, so the loop stops at the first index where
      // GetParameter returns null.
      for (uint32_t i = 0; const gfx::EffectParameter* parameter = shader->GetEffect()->GetParameter(i); ++i) {
        found = found || parameter->name == name;
      }
      EXPECT_TRUE(found) << name;
    }
  }
  EXPECT_EQ(CountLogged("rror"), 0);

  // The JPEG decode path is checked too: a record must exist, and it must hold a texture.
  Load("Texture2D", "diffuse.jpg", ReadAsset("../assets/textures/diffuse.jpg"));
  ASSERT_NE(mGraphics->FindTextureRecord("diffuse.jpg"), nullptr);
  EXPECT_NE(mGraphics->FindTextureRecord("diffuse.jpg")->GetTexture(), nullptr);
}

}  // namespace
}  // namespace Nimbic::testing
