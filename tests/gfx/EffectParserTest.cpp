// The effect language front end: what a valid file turns into, and the message an invalid
// one gets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/EffectParser.h"
#include "gfx/GlslSource.h"

namespace Nimbic::gfx {
namespace {

const char* const kDisplayLike = R"(
// Parameters of every kind the engine sets.
float4x4 g_World : WORLD_MATRIX;
float4x4 g_ViewProject : VIEW_PROJECT_MATRIX;
float4x3 g_Bones[50] : BONE_MATRICES;
float3 g_LightDir : LIGHT_DIRECTION = { 0, -1, 0.5 };
float2 g_Offset : OFFSET;
float g_Fade : FADE = 1.0f;
bool g_Lit : LIGHTING = true;
int g_Mode : MODE = -3;
float4 g_Tint : TINT;
float4 g_Unused : UNUSED_BY_TECHNIQUES;
texture g_DiffuseTex : DIFFUSE_TEXTURE;
sampler2D g_Diffuse = sampler_state {
  Texture = <g_DiffuseTex>;
  MinFilter = Linear; MagFilter = Linear; MipFilter = None;
  AddressU = Clamp; AddressV = Mirror; BorderColor = 0xFF00FF00;
};

vertex_shader VS_Static {
  layout(location = 0) in vec3 position;
  void main() { gl_Position = g_ViewProject * (g_World * vec4(position, 1.0)); }
}

vertex_shader VS_Skinned {
  layout(location = 0) in vec3 position;
  // g_Tint in a comment is not a use.
  void main() { gl_Position = g_ViewProject * vec4(g_Bones[0] * vec4(position, 1.0), 1.0); }
}

pixel_shader PS_Textured {
  out vec4 color;
  void main() { color = texture(g_Diffuse, vec2(0.5)) * g_Fade; /* g_Offset */ }
}

technique DrawStatic {
  pass P0 {
    VertexShader = VS_Static;
    PixelShader = PS_Textured;
    ZWriteEnable = false;
    CullMode = None;
    AlphaBlendEnable = TRUE;
    SrcBlend = SrcAlpha;
    DestBlend = InvSrcAlpha;
  }
}

technique DrawSkinned {
  pass { VertexShader = VS_Skinned; PixelShader = PS_Textured; }
  pass Second { VertexShader = VS_Static; PixelShader = PS_Textured; ZFunc = Always; ColorWriteEnable = 7; }
}
)";

// Linear search by exact name. Returns nullptr when no parameter has that name.
const EffectParameter* Find(const EffectDescription& effect, const std::string& name) {
  for (const EffectParameter& parameter : effect.parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

// Position of the named parameter in effect.parameters, or -1 when absent. Tests compare it with a
// sampler's texture field and use it to index usesParameter.
int IndexOf(const EffectDescription& effect, const std::string& name) {
  for (std::size_t i = 0; i < effect.parameters.size(); ++i) {
    if (effect.parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

TEST(EffectParserTest, ParametersGetTheirDirect3DSizesAndSemantics) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;
  EXPECT_EQ(messages, "");

  struct Expected {
    const char* name;
    const char* semantic;
    uint32_t bytes;
    uint32_t elements;
  };
  // Each size is the element type's size times the array count. float4x4 is 16 floats, so 64
  // bytes. g_Bones is 50 × float4x3 (12 floats, 48 bytes), so 2400. bool, int, texture and sampler
  // each take 4 bytes. elements is 0 for a non-array, not 1. g_Diffuse has no ": SEMANTIC", so its
  // semantic is empty.
  const Expected table[] = {
      {"g_World", "WORLD_MATRIX", 64, 0},
      {"g_Bones", "BONE_MATRICES", 2400, 50},
      {"g_LightDir", "LIGHT_DIRECTION", 12, 0},
      {"g_Offset", "OFFSET", 8, 0},
      {"g_Fade", "FADE", 4, 0},
      {"g_Lit", "LIGHTING", 4, 0},
      {"g_Mode", "MODE", 4, 0},
      {"g_Tint", "TINT", 16, 0},
      {"g_DiffuseTex", "DIFFUSE_TEXTURE", 4, 0},
      {"g_Diffuse", "", 4, 0},
  };
  for (const Expected& expected : table) {
    SCOPED_TRACE(expected.name);
    const EffectParameter* parameter = Find(effect, expected.name);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->semantic, expected.semantic);
    EXPECT_EQ(parameter->bytes, expected.bytes);
    EXPECT_EQ(parameter->elements, expected.elements);
  }
  // The matrix shape comes from the type name: float4x3 gives 4 rows and 3 columns.
  EXPECT_EQ(Find(effect, "g_Bones")->type.rows, 4u);
  EXPECT_EQ(Find(effect, "g_Bones")->type.columns, 3u);
  EXPECT_EQ(Find(effect, "g_Diffuse")->type.type, ParameterType::Sampler2D);
}

TEST(EffectParserTest, InitialValuesAreStoredAsTheParameterType) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;

  // Initial values are raw bytes in the parameter's own type, so they are copied out with memcpy.
  // { 0, -1, 0.5 } becomes three floats.
  float light[3];
  std::memcpy(light, Find(effect, "g_LightDir")->initialValue.data(), sizeof light);
  EXPECT_EQ(light[0], 0.0f);
  EXPECT_EQ(light[1], -1.0f);
  EXPECT_EQ(light[2], 0.5f);
  float fade = 0;
  std::memcpy(&fade, Find(effect, "g_Fade")->initialValue.data(), 4);
  EXPECT_EQ(fade, 1.0f);
  int32_t lit = 0, mode = 0;
  // bool true is stored as the 32-bit integer 1, and int -3 keeps its sign.
  std::memcpy(&lit, Find(effect, "g_Lit")->initialValue.data(), 4);
  std::memcpy(&mode, Find(effect, "g_Mode")->initialValue.data(), 4);
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(mode, -3);
  // A parameter with no initialiser still gets a zero-filled value of its full size, 16 bytes for
  // float4.
  EXPECT_EQ(Find(effect, "g_Tint")->initialValue, std::vector<uint8_t>(16, 0));
}

TEST(EffectParserTest, SamplersKeepTheirStatesAndTexture) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;
  const EffectParameter* sampler = Find(effect, "g_Diffuse");
  ASSERT_NE(sampler, nullptr);
  // The sampler refers to its texture by index into effect.parameters, not by name.
  EXPECT_EQ(sampler->texture, IndexOf(effect, "g_DiffuseTex"));
  EXPECT_EQ(sampler->sampler.minFilter, FilterLinear);
  EXPECT_EQ(sampler->sampler.magFilter, FilterLinear);
  EXPECT_EQ(sampler->sampler.mipFilter, FilterNone);
  EXPECT_EQ(sampler->sampler.addressU, AddressClamp);
  EXPECT_EQ(sampler->sampler.addressV, AddressMirror);
  // AddressW is not set in the text, so it is expected to be Wrap.
  EXPECT_EQ(sampler->sampler.addressW, AddressWrap);
  EXPECT_EQ(sampler->sampler.borderColor, 0xFF00FF00u);
}

TEST(EffectParserTest, TechniquesHavePassesWithStagesAndRenderStates) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;
  // Techniques keep declaration order: DrawStatic first, then DrawSkinned.
  ASSERT_EQ(effect.techniques.size(), 2u);
  const EffectTechnique& statics = effect.techniques[0];
  EXPECT_EQ(statics.name, "DrawStatic");
  ASSERT_EQ(statics.passes.size(), 1u);
  // A pass names its stages by index into effect.stages, which follows declaration order:
  // VS_Static 0, VS_Skinned 1, PS_Textured 2.
  EXPECT_EQ(effect.stages[static_cast<std::size_t>(statics.passes[0].vertexStage)].name, "VS_Static");
  EXPECT_EQ(effect.stages[static_cast<std::size_t>(statics.passes[0].pixelStage)].name, "PS_Textured");
  // Render states are kept in the order written, with names mapped to constants. Both the
  // spellings false and TRUE are accepted, becoming 0 and 1, and None becomes CullNone.
  const std::vector<std::pair<uint32_t, uint32_t>> states = {
      {RenderStateZWriteEnable, 0},         {RenderStateCullMode, CullNone},          {RenderStateAlphaBlendEnable, 1},
      {RenderStateSrcBlend, BlendSrcAlpha}, {RenderStateDestBlend, BlendInvSrcAlpha},
  };
  ASSERT_EQ(statics.passes[0].states.size(), states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(statics.passes[0].states[i].state, states[i].first);
    EXPECT_EQ(statics.passes[0].states[i].value, states[i].second);
  }
  const EffectTechnique& skinned = effect.techniques[1];
  ASSERT_EQ(skinned.passes.size(), 2u);
  // DrawSkinned's first pass has no name; the second keeps "Second".
  EXPECT_EQ(skinned.passes[1].name, "Second");
  ASSERT_EQ(skinned.passes[1].states.size(), 2u);
  // ZFunc = Always maps to CompareAlways, while a plain number such as ColorWriteEnable = 7 is
  // stored as written.
  EXPECT_EQ(skinned.passes[1].states[0].value, CompareAlways);
  EXPECT_EQ(skinned.passes[1].states[1].value, 7u);
}

TEST(EffectParserTest, TechniquesUseTheParametersTheirStagesName) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;
  const EffectTechnique& statics = effect.techniques[0];
  const EffectTechnique& skinned = effect.techniques[1];
  // usesParameter is indexed like effect.parameters. The lambda indexes with IndexOf directly, so
  // it is given only declared names.
  auto uses = [&](const EffectTechnique& technique, const char* name) {
    return static_cast<bool>(technique.usesParameter[static_cast<std::size_t>(IndexOf(effect, name))]);
  };
  EXPECT_TRUE(uses(statics, "g_World"));
  EXPECT_FALSE(uses(statics, "g_Bones"));
  EXPECT_TRUE(uses(skinned, "g_Bones"));
  EXPECT_TRUE(uses(skinned, "g_World"));  // through its second pass
  // A technique's use is the union over its passes. Pass 0 of DrawSkinned runs VS_Skinned and
  // PS_Textured, neither of which names g_World.
  EXPECT_FALSE(skinned.passes[0].usesParameter[static_cast<std::size_t>(IndexOf(effect, "g_World"))]);
  // A sampler in the code uses the texture it reads.
  EXPECT_TRUE(uses(statics, "g_Diffuse"));
  EXPECT_TRUE(uses(statics, "g_DiffuseTex"));
  // Names inside comments do not count.
  EXPECT_FALSE(uses(skinned, "g_Tint"));
  EXPECT_FALSE(uses(statics, "g_Offset"));
  EXPECT_FALSE(uses(statics, "g_Unused"));
}

TEST(EffectParserTest, GlslSourceDeclaresUniformsAndKeepsLineNumbers) {
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(kDisplayLike, effect, messages)) << messages;
  // stages[1] is VS_Skinned, the second stage declared.
  const std::string source = BuildGlslSource(effect, effect.stages[1]);
  // rfind from position 0 matches only at the start, so the version line must come first.
  EXPECT_EQ(source.rfind("#version 330 core\n", 0), 0u);
  // Every non-texture parameter is declared as a uniform, even ones this stage never names, such
  // as g_Fade. Array sizes are kept, as in g_Bones[50].
  for (const char* declaration :
       {"uniform mat4 g_World;", "uniform mat4x3 g_Bones[50];", "uniform vec3 g_LightDir;", "uniform vec2 g_Offset;",
        "uniform float g_Fade;", "uniform bool g_Lit;", "uniform int g_Mode;", "uniform sampler2D g_Diffuse;"}) {
    EXPECT_NE(source.find(declaration), std::string::npos) << declaration;
  }
  // A texture has no GLSL type, so it gets no declaration; shaders reach it through its sampler.
  EXPECT_EQ(source.find("g_DiffuseTex"), std::string::npos);
  // VS_Skinned's brace is on line 25 of the text.
  EXPECT_NE(source.find("#line 25\n"), std::string::npos);
  // The stage's own code is carried over as written.
  EXPECT_NE(source.find("g_Bones[0] * vec4(position, 1.0)"), std::string::npos);
}

TEST(EffectParserTest, TypeTableCoversScalarsVectorsAndMatrices) {
  struct Case {
    const char* type;
    uint32_t bytes;
    const char* glsl;
  };
  // float1 collapses to a scalar. floatRxC holds R×C floats, so float4x3 and float3x4 are both 48
  // bytes but map to mat4x3 and mat3x4. Samplers of every dimension take 4 bytes, and texture has
  // no GLSL name.
  const Case cases[] = {
      {"float", 4, "float"},
      {"float1", 4, "float"},
      {"float2", 8, "vec2"},
      {"float3", 12, "vec3"},
      {"float4", 16, "vec4"},
      {"float4x4", 64, "mat4"},
      {"float4x3", 48, "mat4x3"},
      {"float3x4", 48, "mat3x4"},
      {"float3x3", 36, "mat3"},
      {"float2x2", 16, "mat2"},
      {"int", 4, "int"},
      {"int3", 12, "ivec3"},
      {"bool", 4, "bool"},
      {"bool2", 8, "bvec2"},
      {"sampler", 4, "sampler2D"},
      {"samplerCUBE", 4, "samplerCube"},
      {"sampler3D", 4, "sampler3D"},
      {"texture", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EffectType type;
    ASSERT_TRUE(ParseEffectType(c.type, type));
    EXPECT_EQ(ElementSize(type), c.bytes);
    EXPECT_EQ(GlslTypeName(type), c.glsl);
  }
  // Rejected are widths over 4, matrices with a dimension of 1, int matrices, double and half, and
  // dimensions that are missing or not split by x.
  for (const char* bad : {"float5", "float1x4", "float4x1", "int4x4", "double", "half", "floatx", "float44"}) {
    EffectType type;
    EXPECT_FALSE(ParseEffectType(bad, type)) << bad;
  }
}

TEST(EffectParserTest, InvalidFilesReportTheLineAndTheProblem) {
  const std::string stages =
      "vertex_shader V { void main() {} }\n"
      "pixel_shader P { void main() {} }\n";
  struct Case {
    std::string text;
    const char* message;
  };
  // Messages begin "effect(line): error:". Where a case gives only a fragment, only that part is
  // checked, because the test uses find. "float4 g_X : X" lacks its ';', so the parser runs into
  // end of file. Array sizes 0 and 5000 both fall outside 1 to 1024.
  const Case cases[] = {
      {"flaot4 g_X : X;", "effect(1): error: unexpected 'flaot4'"},
      {"float4 g_X : X", "effect(1): error: unexpected end of file"},
      {"float4 g_X : X;\nfloat g_X : Y;", "effect(2): error: parameter 'g_X' is declared twice"},
      {"float4 gl_X : X;", "reserved by GLSL"},
      {"float4 g_X[0] : X;", "array size must be a number from 1 to 1024"},
      {"float4 g_X[5000] : X;", "array size must be a number from 1 to 1024"},
      {"texture g_T[2] : T;", "arrays of textures or samplers are not supported"},
      {"float2 g_X = { 1, 2, 3 };", "too many initial values for 'g_X'"},
      {"float g_X = abc;", "'abc' is not a number"},
      {"texture g_T = 1;", "a texture cannot have an initial value"},
      {"sampler2D g_S = sampler_state { Texture = <g_None>; };", "which is not a texture declared before it"},
      {"texture g_T;\nsampler2D g_S = sampler_state { Texture = <g_T>; MinFilter = Cubic; };",
       "effect(2): error: invalid value 'Cubic' for sampler state 'MinFilter'"},
      {"sampler2D g_S = sampler_state { Wobble = 1; };", "unknown sampler state 'Wobble'"},
      {"sampler2D g_S;", "expected '=' before ';'"},
      {"vertex_shader V { void main() { }", "effect(1): error: shader 'V' is not closed"},
      {stages + "vertex_shader V { }", "effect(3): error: shader 'V' is declared twice"},
      {stages + "technique T { pass { VertexShader = V; } }", "needs a VertexShader and a PixelShader"},
      {stages + "technique T { pass { VertexShader = P; PixelShader = P; } }",
       "vertex shader 'P' is not declared before the technique"},
      {stages + "technique T { pass { VertexShader = V; PixelShader = P; ZFunc = Sometimes; } }",
       "invalid value 'Sometimes' for render state 'ZFunc'"},
      {stages + "technique T { pass { VertexShader = V; PixelShader = P; CullMode = 9; } }",
       "invalid value '9' for render state 'CullMode'"},
      {stages + "technique T { pass { VertexShader = V; PixelShader = P; StencilEnable = true; } }",
       "unknown render state 'StencilEnable'"},
      {stages + "technique T { }", "technique 'T' has no pass"},
      {stages + "technique T { pass { VertexShader = V; PixelShader = P; } }\ntechnique T { pass { VertexShader = V; "
                "PixelShader = P; } }",
       "effect(4): error: technique 'T' is declared twice"},
      {stages + "technique T { phase { } }", "expected 'pass' in technique 'T'"},
      {"/* never closed\nfloat g_X;", "effect(2): error: unterminated comment"},
      {"float g_X;\n}", "effect(2): error: unexpected '}'"},
  };
  // Each case parses into a fresh description and message string, so nothing carries over between
  // cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EffectDescription effect;
    std::string messages;
    EXPECT_FALSE(ParseEffect(c.text, effect, messages));
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
  }
}

TEST(EffectParserTest, StageCodeMayHoldBracesAndCommentsWithBraces) {
  const char* text =
      "vertex_shader V {\n"
      "  // a } in a comment\n"
      "  /* and { here */\n"
      "  struct S { float x; };\n"
      "  void main() { if (true) { gl_Position = vec4(0); } }\n"
      "}\n"
      "pixel_shader P { out vec4 c; void main() { c = vec4(1); } }\n"
      "technique T { pass { VertexShader = V; PixelShader = P; } }\n";
  EffectDescription effect;
  std::string messages;
  ASSERT_TRUE(ParseEffect(text, effect, messages)) << messages;
  ASSERT_EQ(effect.stages.size(), 2u);
  // The stored code is the text between the stage's outer braces.
  EXPECT_NE(effect.stages[0].code.find("struct S { float x; };"), std::string::npos);
  EXPECT_NE(effect.stages[0].code.find("gl_Position = vec4(0); } }"), std::string::npos);
  // line is the text line of the stage's header: 1 for V and 7 for P.
  EXPECT_EQ(effect.stages[0].line, 1u);
  EXPECT_EQ(effect.stages[1].line, 7u);
  EXPECT_EQ(effect.techniques.size(), 1u);
}

}  // namespace
}  // namespace Nimbic::gfx
