// Shaders and their constants on the recording device: the semantic table, the rules by
// which pending constants reach parameters, and the texture records behind texture constants.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "RecordingGraphicsFixture.h"
#include "GraphicsAssetLoads.h"

namespace Nimbic::testing {
namespace {

using ::testing::ElementsAre;

// The effect holds deliberate problem cases. g_Again reuses FADE, g_Nameless has no semantic, and
// g_Unused has a semantic but no shader reads it. g_Bones is 50 float4x3 elements, 50 × 48 = 2400
// bytes. Plain's single pass sets two render states, and Twice has two passes.
const char* const kShader = R"(
float4x4 g_World : WORLD_MATRIX;
float3 g_Light : LIGHT_DIRECTION;
float4x3 g_Bones[50] : BONE_MATRICES;
bool g_Lit : LIGHTING;
float g_Fade : FADE;
float g_Again : FADE;
float4 g_Nameless;
float g_Unused : UNUSED;
texture g_Tex : DIFFUSE_TEXTURE;
sampler2D g_Sampler = sampler_state { Texture = <g_Tex>; };
vertex_shader VS { void main() { gl_Position = g_World * vec4(g_Light, g_Fade) + vec4(g_Bones[0][0], 0.0); } }
pixel_shader PS { out vec4 c; void main() { c = texture(g_Sampler, vec2(0.0)) * (g_Lit ? g_Nameless : vec4(g_Again)); } }
technique Plain { pass P0 { VertexShader = VS; PixelShader = PS; ZWriteEnable = false; CullMode = None; } }
technique Twice {
  pass { VertexShader = VS; PixelShader = PS; }
  pass { VertexShader = VS; PixelShader = PS; }
}
)";

class ShaderConstantTest : public RecordingGraphicsTest {
 protected:
  void Load(const char* type, const std::string& name, const std::vector<uint8_t>& bytes) {
    LoadGraphicsAsset(*mGraphics, type, name, bytes);
  }
  void LoadShader(const std::string& name, const std::string& text) { LoadGraphicsShader(*mGraphics, name, text); }
  // Each test that calls this starts from a loaded, current "test" shader on technique Plain, with
  // the device log cleared so only the test's own calls are seen. The ASSERT_NE leaves only this
  // helper on failure, not the calling test.
  void StartWithShader() {
    Start();
    LoadShader("test", kShader);
    mGraphics->SetShader("test");
    ASSERT_NE(mGraphics->GetCurrentShader(), nullptr);
    mGraphics->SetTechnique("Plain");
    Device().ClearCalls();
  }
  // Dereferences the effect unconditionally, so it is only usable while the current shader
  // compiled; a failed compile leaves the effect null.
  gfx::Effect& Effect() { return *mGraphics->GetCurrentShader()->GetEffect(); }
  // at() throws for a semantic absent from the table, such as one given only by a duplicate
  // parameter.
  uint32_t Handle(const char* semantic) {
    return mGraphics->GetCurrentShader()->GetSemanticTable().at(semantic).handle;
  }
  // Begins and ends the current shader once, as a draw does.
  void BeginAndEnd() {
    CompiledShader& shader = *mGraphics->GetCurrentShader();
    shader.Begin();
    while (!shader.NextPass()) Device().Note("draw");
    shader.End();
  }
  // The map runs the setters in alphabetical key order; passing "" sets all six. The texture
  // constant names "scene", which must already exist as a texture or render target, or an
  // unknown-texture error is logged.
  void SetAllButOne(const std::string& skipped) {
    const std::map<std::string, std::function<void()>> setters = {
        {"WORLD_MATRIX", [this] { mGraphics->SetMatrixConstant("WORLD_MATRIX", Matrix()); }},
        {"LIGHT_DIRECTION",
         [this] {
           mGraphics->SetVector3Constant("LIGHT_DIRECTION", {1, 2, 3});
         }},
        {"BONE_MATRICES",
         [this] {
           Constant bones;
           // 2400 bytes is exactly the parameter's size, so this unpadded constant is accepted as
           // it is.
           bones.SetRaw(std::vector<uint8_t>(2400, 1).data(), 2400, false);
           mGraphics->SetConstant("BONE_MATRICES", bones);
         }},
        {"LIGHTING", [this] { mGraphics->SetBoolConstant("LIGHTING", true); }},
        {"FADE", [this] { mGraphics->SetFloatConstant("FADE", 0.5f); }},
        {"DIFFUSE_TEXTURE", [this] { mGraphics->SetTextureConstant("DIFFUSE_TEXTURE", "scene"); }},
    };
    for (const auto& [name, set] : setters) {
      if (name != skipped) set();
    }
  }
};

// The table iterates in key order. Sizes come from the parameter types: float3 is 12 bytes and
// float4x4 is 64. g_Nameless is absent, UNUSED is kept although unread, and g_Sampler has no entry
// but no error either.
TEST_F(ShaderConstantTest, SemanticTableKeepsTheFirstOfDuplicatesAndNamesTheProblems) {
  StartWithShader();
  const auto& table = mGraphics->GetCurrentShader()->GetSemanticTable();
  std::vector<std::string> semantics;
  for (const auto& [semantic, parameter] : table) semantics.push_back(semantic + ":" + std::to_string(parameter.size));
  EXPECT_THAT(semantics, ElementsAre("BONE_MATRICES:2400", "DIFFUSE_TEXTURE:4", "FADE:4", "LIGHTING:4",
                                     "LIGHT_DIRECTION:12", "UNUSED:4", "WORLD_MATRIX:64"));
  // Of two parameters sharing FADE, the first declared wins and the later one is reported instead.
  EXPECT_EQ(Effect().GetParameter(table.at("FADE").handle)->name, "g_Fade");
  EXPECT_EQ(CountLogged("Error in shader 'test' with parameter 'g_Again': Duplicate shader semantic 'FADE'.\n"), 1);
  EXPECT_EQ(CountLogged("Error in shader 'test' with parameter 'g_Nameless': No semantic provided.\n"), 1);
  EXPECT_EQ(CountLogged("parameter 'g_Sampler'"), 0);  // samplers need no semantic
}

TEST_F(ShaderConstantTest, ConstantRules) {
  struct Case {
    const char* name;
    std::function<void(Graphics&)> set;
    const char* semantic;
    const char* message;         // logged, or empty
    std::vector<uint8_t> value;  // the parameter's bytes afterwards, when checked
  };
  // Copies each float's bytes in host order, so {1, 2, 3} gives the 12 bytes a float3 parameter
  // holds.
  auto floats = [](std::initializer_list<float> values) {
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
  };
  // Expected result of padding 20 bones: 960 bytes of 7 (20 × 48), then 1440 zero bytes up to
  // 2400.
  std::vector<uint8_t> padded(2400, 0);
  std::fill(padded.begin(), padded.begin() + 960, 7);
  // A constant is accepted only when its byte size matches the parameter, or when it is marked
  // padded and smaller. A rejected or missing constant leaves the parameter's zero bytes, and an
  // integer is taken for a bool because both are 4 bytes.
  const std::vector<Case> cases = {
      {"missing constant", [](Graphics&) {}, "LIGHT_DIRECTION",
       "Error in shader 'test': Constant 'LIGHT_DIRECTION' was not set.\n", floats({0, 0, 0})},
      {"float for a 3-vector", [](Graphics& g) { g.SetFloatConstant("LIGHT_DIRECTION", 1.0f); }, "LIGHT_DIRECTION",
       "Error in shader 'test': Constant 'LIGHT_DIRECTION' was of an incorrect size (different types?).\n",
       floats({0, 0, 0})},
      {"3-vector",
       [](Graphics& g) {
         // Twelve bytes against a 12-byte parameter, so it is copied unchanged.
         g.SetVector3Constant("LIGHT_DIRECTION", {1, 2, 3});
       },
       "LIGHT_DIRECTION", "", floats({1, 2, 3})},
      {"bool widened to four bytes",
       [](Graphics& g) { g.SetBoolConstant("LIGHTING", true); },
       "LIGHTING",
       "",
       {1, 0, 0, 0}},
      {"integer for a bool", [](Graphics& g) { g.SetIntegerConstant("LIGHTING", 5); }, "LIGHTING", "", {5, 0, 0, 0}},
      {"vector4 for a matrix",
       [](Graphics& g) {
         // Sixteen bytes against 64 is a size mismatch, so the matrix keeps its zeros.
         g.SetVector4Constant("WORLD_MATRIX", {1, 1, 1, 1});
       },
       "WORLD_MATRIX", "Error in shader 'test': Constant 'WORLD_MATRIX' was of an incorrect size (different types?).\n",
       std::vector<uint8_t>(64, 0)},
      {"20 bones padded into 50",
       [](Graphics& g) {
         Constant bones;
         // Marked padded, 960 bytes are accepted for a 2400-byte parameter and the remainder is
         // zero-filled.
         bones.SetRaw(std::vector<uint8_t>(960, 7).data(), 960, true);
         g.SetConstant("BONE_MATRICES", bones);
       },
       "BONE_MATRICES", "", padded},
      {"20 bones unpadded",
       [](Graphics& g) {
         Constant bones;
         // The same bytes unmarked are a size mismatch, and the parameter stays all zero.
         bones.SetRaw(std::vector<uint8_t>(960, 7).data(), 960, false);
         g.SetConstant("BONE_MATRICES", bones);
       },
       "BONE_MATRICES",
       "Error in shader 'test': Constant 'BONE_MATRICES' was of an incorrect size (different types?).\n",
       std::vector<uint8_t>(2400, 0)},
      {"texture unknown",
       [](Graphics& g) { g.SetTextureConstant("DIFFUSE_TEXTURE", "nowhere"); },
       "DIFFUSE_TEXTURE",
       "Graphics error: Unknown texture 'nowhere' was used (not found as a texture or render target).\n",
       {}},
  };
  // Each case gets a fresh fixture. Calling TearDown and then SetUp at the end of every iteration
  // clears the log and device, and leaves a set-up fixture for the test framework's own final
  // TearDown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithShader();
    c.set(*mGraphics);
    BeginAndEnd();
    if (*c.message) {
      EXPECT_EQ(CountLogged(c.message), 1);
    }
    if (!c.value.empty()) {
      EXPECT_EQ(Effect().GetValue(Handle(c.semantic)), c.value);
    }
    // UNUSED is in the table, but no pass of Plain reads it, so leaving it unset is not reported.
    EXPECT_EQ(CountLogged("'UNUSED' was not set"), 0);  // not used by the technique
    TearDown();
    SetUp();
  }
}

// WORLD_MATRIX stays unset across three begin/end cycles, yet its message is logged once, not once
// per cycle.
TEST_F(ShaderConstantTest, MessagesAppearOnceHoweverOftenTheShaderBegins) {
  StartWithShader();
  for (int i = 0; i < 3; ++i) BeginAndEnd();
  EXPECT_EQ(CountLogged("Constant 'WORLD_MATRIX' was not set"), 1);
}

// Only a render target is called "scene", so both the texture constant and LookupTexture resolve
// to that target's texture.
TEST_F(ShaderConstantTest, TextureConstantFallsBackToARenderTargetOfThatName) {
  StartWithShader();
  mGraphics->AddFixedRenderTarget("scene", 64, 64, gfx::FormatA8R8G8B8);
  const std::string created = Calls({"CreateTexture"}).back();
  SetAllButOne("");
  Device().ClearCalls();
  BeginAndEnd();
  EXPECT_THAT(Calls({"SetTexture"}), ElementsAre("SetTexture Effect(g_Tex, Texture)"));
  gfx::BaseTexture* found = nullptr;
  ASSERT_TRUE(mGraphics->LookupTexture("scene", found));
  EXPECT_EQ(found, mGraphics->FindRenderTarget("scene")->GetTexture());
}

// Begin sets every constant in table order, binding the texture in its place between BONE_MATRICES
// and FADE. BeginPass then applies the pass's render states, and End puts back the values they
// had. The filter "Begin" also matches BeginPass, and the space in "End " keeps it from matching
// EndPass.
TEST_F(ShaderConstantTest, BeginSetsValuesThenPassesDrawAndEndRestoresTheirStates) {
  StartWithShader();
  mGraphics->AddFixedRenderTarget("scene", 64, 64, gfx::FormatA8R8G8B8);
  SetAllButOne("");
  Device().ClearCalls();
  BeginAndEnd();
  EXPECT_THAT(Calls({"Begin", "SetValue", "SetTexture", "SetRenderState", "draw", "EndPass", "End "}),
              ElementsAre("Begin Effect(0)", "SetValue Effect(g_Bones, 2400)", "SetTexture Effect(g_Tex, Texture)",
                          "SetValue Effect(g_Fade, 4)", "SetValue Effect(g_Lit, 4)", "SetValue Effect(g_Light, 12)",
                          "SetValue Effect(g_World, 64)", "BeginPass Effect(0)", "SetRenderState(14, 0)",
                          "SetRenderState(22, 1)", "draw", "EndPass Effect()", "End Effect()", "SetRenderState(14, 1)",
                          "SetRenderState(22, 3)"));

  // Constants stay set across a technique change. Twice yields pass indices 0 and 1, each with its
  // own draw and EndPass, then a single End.
  mGraphics->SetTechnique("Twice");
  Device().ClearCalls();
  BeginAndEnd();
  EXPECT_THAT(Calls({"BeginPass", "draw", "EndPass", "End "}),
              ElementsAre("BeginPass Effect(0)", "draw", "EndPass Effect()", "BeginPass Effect(1)", "draw",
                          "EndPass Effect()", "End Effect()"));
}

// Order matters here: first a technique with no shader at all, then an unknown shader name, then a
// real shader asked for a technique it lacks.
TEST_F(ShaderConstantTest, TechniqueMessages) {
  Start();
  mGraphics->SetTechnique("Plain");
  EXPECT_EQ(CountLogged("Graphics error: Attempt to set technique 'Plain' on invalid shader.\n"), 1);
  mGraphics->SetShader("absent");
  EXPECT_EQ(CountLogged("Graphics error: Unknown shader 'absent' was used.\n"), 1);
  LoadShader("test", kShader);
  mGraphics->SetShader("test");
  mGraphics->SetTechnique("Curved");
  EXPECT_EQ(CountLogged("Error in shader 'test': Technique 'Curved' was not found.\n"), 1);
}

// A warning is logged under the same compile-error prefix, but the effect is still built and its
// semantic table filled.
TEST_F(ShaderConstantTest, CompileWarningsAreLoggedAndTheShaderStillGetsItsConstants) {
  Start();
  const std::string warned =
      "float g_Fade : FADE;\n"
      "sampler2D g_Loose = sampler_state { MinFilter = Linear; };\n"
      "vertex_shader VS { void main() { gl_Position = vec4(g_Fade); } }\n"
      "pixel_shader PS { out vec4 c; void main() { c = texture(g_Loose, vec2(0.0)); } }\n"
      "technique T { pass { VertexShader = VS; PixelShader = PS; } }\n";
  LoadShader("warned", warned);
  EXPECT_EQ(CountLogged("Error in compiling 'warned' shader: \neffect(2): warning: sampler 'g_Loose' reads no texture"),
            1);
  mGraphics->SetShader("warned");
  ASSERT_EQ(mGraphics->GetCurrentShader()->GetSemanticTable().count("FADE"), 1u);
  mGraphics->SetFloatConstant("FADE", 0.25f);
  BeginAndEnd();
  float fade = 0;
  // Handle 0 is read directly because g_Fade is the effect's only parameter.
  std::memcpy(&fade, Effect().GetValue(0).data(), 4);
  EXPECT_EQ(fade, 0.25f);
}

// A missing semicolon fails the compile: the error is logged and the shader keeps a null effect.
// Draw then has nothing to begin and issues no draw call.
TEST_F(ShaderConstantTest, FailedCompileLogsAndLeavesNoEffect) {
  Start();
  LoadShader("broken", "float4 g_X : X\ntechnique");
  EXPECT_EQ(CountLogged("Error in compiling 'broken' shader: \neffect(2): error: expected ';' before 'technique'"), 1);
  EXPECT_EQ(CountLogged("*ERROR"), 1);
  mGraphics->SetShader("broken");
  EXPECT_EQ(mGraphics->GetCurrentShader()->GetEffect(), nullptr);
  mGraphics->SetMesh("screen_quad");
  mGraphics->Draw();  // nothing to begin: no draw call, no crash
  EXPECT_EQ(CountCalls("DrawIndexedPrimitive"), 0);
}

// With the device reporting it is not reset, the next frame calls OnLostDevice on effects before
// the device Reset and OnResetDevice after it. The table comes back with the same seven semantics.
TEST_F(ShaderConstantTest, ResetTellsEffectsAndRebuildsTheirTables) {
  StartWithShader();
  Device().SetCooperativeLevel(gfx::kDeviceNotReset);
  Frame();
  EXPECT_THAT(Calls({"OnLostDevice", "OnResetDevice", "Reset"}),
              ElementsAre("OnLostDevice Effect()", "Reset(800, 600, windowed)", "OnResetDevice Effect()"));
  EXPECT_EQ(mGraphics->GetCurrentShader()->GetSemanticTable().size(), 7u);
}

TEST_F(ShaderConstantTest, DrawingTheScreenQuadGoesThroughEveryPass) {
  StartWithShader();
  mGraphics->SetTechnique("Twice");
  mGraphics->SetMesh("screen_quad");
  mGraphics->Draw();
  // Streams and indices are set once before the passes, and the same indexed draw repeats for each
  // pass of Twice.
  EXPECT_THAT(Calls({"SetVertexDeclaration", "SetStreamSource", "SetIndices", "BeginPass", "DrawIndexed"}),
              ElementsAre("SetVertexDeclaration(VertexDeclaration)", "SetStreamSource(0, VertexBuffer, 0, 24)",
                          "SetIndices(IndexBuffer)", "BeginPass Effect(0)", "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                          "BeginPass Effect(1)", "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"));
  // The screen quad has only subset 0, so subset 1 is refused with a logged error.
  mGraphics->DrawSubset(1);
  EXPECT_EQ(CountLogged("Graphics error: Attempt to draw an invalid subset (1) of mesh 'screen_quad'.\n"), 1);
}

// 2x2 bottom-up BMP.
std::vector<uint8_t> SmallBmp() {
  // The 54-byte headers: the fields given, the rest zero.
  std::vector<uint8_t> bytes(54, 0);
  const uint8_t fields[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  std::copy(std::begin(fields), std::end(fields), bytes.begin());
  // Sixteen pixel bytes with distinct values 0, 10, …, 150 follow the headers; removing any of
  // them truncates the image.
  for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<uint8_t>(i * 10));
  return bytes;
}

// Texture1D loads through the same CreateTexture call as Texture2D, and Texture3D through
// CreateVolumeTexture. Reloading "flat" creates nothing. A failed cube load still leaves a record
// for "sky", only with a null texture.
TEST_F(ShaderConstantTest, TextureAssetsOfTheFourKinds) {
  Start();
  Device().ClearCalls();
  Load("Texture2D", "flat", SmallBmp());
  Load("Texture1D", "line", SmallBmp());
  Load("Texture3D", "deep", SmallBmp());
  Load("Texture2D", "flat", SmallBmp());  // a second load of a name changes nothing
  EXPECT_THAT(Calls({"Create"}), ElementsAre("CreateTexture(2, 2, 1, 0x0, 21, 1) = Texture",
                                             "CreateTexture(2, 2, 1, 0x0, 21, 1) = Texture",
                                             "CreateVolumeTexture(2, 2, 1, 1, 0x0, 21, 1) = VolumeTexture"));
  Load("TextureCube", "sky", SmallBmp());
  EXPECT_EQ(CountLogged("Graphics error: Texture 'sky' could not be read: the file does not hold a TextureCube.\n"), 1);
  ASSERT_NE(mGraphics->FindTextureRecord("sky"), nullptr);
  EXPECT_EQ(mGraphics->FindTextureRecord("sky")->GetTexture(), nullptr);
  EXPECT_NE(mGraphics->FindTextureRecord("deep")->GetTexture(), nullptr);
}

// Cutting three pixel bytes makes the image unreadable. The "cut" record with its null texture is
// found before the render target of the same name, so the effect binds NULL rather than the
// target.
TEST_F(ShaderConstantTest, DamagedTextureIsRefusedAndBindsNothing) {
  StartWithShader();
  std::vector<uint8_t> cut = SmallBmp();
  cut.resize(cut.size() - 3);
  Load("Texture2D", "cut", cut);
  EXPECT_EQ(CountLogged("Graphics error: Texture 'cut' could not be read: truncated BMP pixel data.\n"), 1);
  EXPECT_EQ(CountLogged("Code: D3DXERR_INVALIDDATA\n  Call: ReadImage(mKind, name, data, size, image)...\n"), 1);
  mGraphics->AddFixedRenderTarget("cut", 4, 4, gfx::FormatA8R8G8B8);  // the texture record comes first
  SetAllButOne("DIFFUSE_TEXTURE");
  mGraphics->SetTextureConstant("DIFFUSE_TEXTURE", "cut");
  Device().ClearCalls();
  BeginAndEnd();
  EXPECT_THAT(Calls({"SetTexture"}), ElementsAre("SetTexture Effect(g_Tex, NULL)"));
}

}  // namespace
}  // namespace Nimbic::testing
