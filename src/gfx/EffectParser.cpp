/*
 * Turns effect source text into an EffectDescription. Parser pulls tokens from an EffectLexer and
 * dispatches each top-level declaration, by its first identifier, to a parameter, stage or
 * technique routine. Each routine appends one finished entry to the description. Names are
 * resolved only against entries already appended, so samplers must follow their textures and
 * techniques must follow their shaders. Errors and warnings go into the messages string with their
 * line, and the first error ends the parse. Only after a full success does ParseEffect hand the
 * description to MarkUsedParameters.
 */
#include "gfx/EffectParser.h"

#include <charconv>
#include <cstring>

#include "gfx/EffectLexer.h"
#include "gfx/EffectUsage.h"

namespace Nimbic::gfx {
namespace {

// Direct3D 9 has at most 256 constant registers; this leaves room and bounds memory use.
constexpr uint32_t kMaxArrayElements = 1024;

// One instance parses one text; it fills the caller's description and message string in place.
class Parser {
 public:
  Parser(std::string_view text, EffectDescription& effect, std::string& messages)
      : mLexer(text), mEffect(effect), mMessages(messages) {}

  bool Parse() {
    // Peek leaves the token in the lexer, so each branch's routine consumes its own leading
    // keyword or type name. The keywords are tested before ParseEffectType, so a type name cannot
    // shadow them.
    while (mLexer.Peek().kind != EffectToken::End) {
      const EffectToken token = mLexer.Peek();
      EffectType type;
      bool ok = false;
      if (token.kind == EffectToken::Identifier && token.text == "technique") {
        ok = ParseTechnique();
      } else if (token.kind == EffectToken::Identifier && token.text == "vertex_shader") {
        ok = ParseStage(StageKind::Vertex);
      } else if (token.kind == EffectToken::Identifier && token.text == "pixel_shader") {
        ok = ParseStage(StageKind::Pixel);
      } else if (token.kind == EffectToken::Identifier && ParseEffectType(token.text, type)) {
        ok = ParseParameter(type);
      } else {
        ok = Unexpected(token);
      }
      // No recovery is tried: the failing routine has already written its message, and nothing
      // after it is parsed.
      if (!ok) return false;
    }
    return true;
  }

 private:
  // Always returns false, so callers can report and fail in one step with "return Error(...)".
  bool Error(uint32_t line, const std::string& text) {
    mMessages += "effect(" + std::to_string(line) + "): error: " + text + "\n";
    return false;
  }

  void Warning(uint32_t line, const std::string& text) {
    mMessages += "effect(" + std::to_string(line) + "): warning: " + text + "\n";
  }

  bool Unexpected(const EffectToken& token) {
    if (token.kind == EffectToken::End) return Error(token.line, "unexpected end of file");
    if (token.kind == EffectToken::Invalid) return Error(token.line, std::string(token.text));
    return Error(token.line, "unexpected '" + std::string(token.text) + "'");
  }

  // Consumes one token whatever it is, and matches on text for any valid token kind. End and
  // Invalid tokens get Unexpected's wording instead of the "expected" message.
  bool Expect(std::string_view symbol) {
    const EffectToken token = mLexer.Next();
    if (token.text == symbol && token.kind != EffectToken::Invalid) return true;
    if (token.kind == EffectToken::End || token.kind == EffectToken::Invalid) return Unexpected(token);
    return Error(token.line, "expected '" + std::string(symbol) + "' before '" + std::string(token.text) + "'");
  }

  // Unlike Expect, consumes nothing on a mismatch and matches only Symbol tokens, so it serves for
  // optional punctuation.
  bool Accept(std::string_view symbol) {
    if (mLexer.Peek().kind != EffectToken::Symbol || mLexer.Peek().text != symbol) return false;
    mLexer.Next();
    return true;
  }

  bool ExpectIdentifier(std::string& name) {
    const EffectToken token = mLexer.Next();
    if (token.kind != EffectToken::Identifier) {
      if (token.kind == EffectToken::End || token.kind == EffectToken::Invalid) return Unexpected(token);
      return Error(token.line, "expected a name before '" + std::string(token.text) + "'");
    }
    name = token.text;
    return true;
  }

  // Searches only the parameters appended so far and returns -1 when none matches; samplers store
  // this index in texture.
  int FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < mEffect.parameters.size(); ++i) {
      if (mEffect.parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  int FindStage(std::string_view name) const {
    for (std::size_t i = 0; i < mEffect.stages.size(); ++i) {
      if (mEffect.stages[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // On entry the current token is the type name, which Next discards, so line records the line of
  // the parameter's name.
  bool ParseParameter(const EffectType& type) {
    mLexer.Next();
    EffectParameter parameter;
    parameter.type = type;
    parameter.line = mLexer.Peek().line;
    if (!ExpectIdentifier(parameter.name)) return false;
    // compare(0, 3, ...) also handles names shorter than three characters, which simply do not
    // match.
    if (parameter.name.compare(0, 3, "gl_") == 0) {
      return Error(parameter.line, "the name '" + parameter.name + "' is reserved by GLSL");
    }
    if (FindParameter(parameter.name) >= 0) {
      return Error(parameter.line, "parameter '" + parameter.name + "' is declared twice");
    }
    // Textures and samplers are objects that hold no data bytes of their own.
    const bool object = IsTexture(type.type) || IsSampler(type.type);
    if (Accept("[")) {
      const EffectToken count = mLexer.Next();
      uint32_t elements = 0;
      // from_chars must consume the whole token: "50" gives 50 elements, while "5x" and "0" are
      // rejected by the check below.
      const auto [end, error] = std::from_chars(count.text.data(), count.text.data() + count.text.size(), elements);
      if (count.kind != EffectToken::Number || error != std::errc() || end != count.text.data() + count.text.size() ||
          elements == 0 || elements > kMaxArrayElements) {
        return Error(count.line, "array size must be a number from 1 to " + std::to_string(kMaxArrayElements));
      }
      if (object) return Error(count.line, "arrays of textures or samplers are not supported");
      parameter.elements = elements;
      if (!Expect("]")) return false;
    }
    // The semantic is optional, but once ':' is seen a name must follow it.
    if (Accept(":") && !ExpectIdentifier(parameter.semantic)) return false;
    // elements stays 0 for a non-array and counts as one. For example, float4x3 g_Bones[50] gives
    // 48 * 50 = 2400 bytes, and a plain float4x3 gives 48.
    parameter.bytes = ElementSize(type) * (parameter.elements ? parameter.elements : 1);
    // Data parameters start as zero bytes, so any values an initializer leaves out stay zero.
    // Textures and samplers get an empty buffer.
    parameter.initialValue.assign(object ? 0 : parameter.bytes, 0);

    // A sampler must have "= sampler_state { ... }"; for other types the '=' is optional.
    if (IsSampler(type.type)) {
      if (!Expect("=") || !ParseSamplerStates(parameter)) return false;
    } else if (Accept("=")) {
      if (object) return Error(parameter.line, "a texture cannot have an initial value");
      if (!ParseInitializer(parameter)) return false;
    }
    if (!Expect(";")) return false;
    mEffect.parameters.push_back(std::move(parameter));
    return true;
  }

  // Reads "sampler_state { Name = value; ... }". Texture links the sampler to a texture parameter,
  // and every other name goes to ParseSamplerState, which writes into sampler.sampler. States that
  // are left out keep their defaults.
  bool ParseSamplerStates(EffectParameter& sampler) {
    std::string keyword;
    if (!ExpectIdentifier(keyword)) return false;
    if (keyword != "sampler_state")
      return Error(sampler.line, "expected 'sampler_state' for sampler '" + sampler.name + "'");
    if (!Expect("{")) return false;
    while (!Accept("}")) {
      std::string state;
      const uint32_t line = mLexer.Peek().line;
      if (!ExpectIdentifier(state) || !Expect("=")) return false;
      if (EqualsIgnoringCase(state, "Texture")) {
        if (!ParseTextureReference(sampler, line)) return false;
      } else {
        const EffectToken value = mLexer.Next();
        std::string error;
        if (value.kind != EffectToken::Identifier && value.kind != EffectToken::Number) return Unexpected(value);
        if (!ParseSamplerState(state, value.text, sampler.sampler, error)) return Error(line, error);
      }
      if (!Expect(";")) return false;
    }
    // A sampler with no Texture entry is still accepted, but with a warning.
    if (sampler.texture < 0) Warning(sampler.line, "sampler '" + sampler.name + "' reads no texture");
    return true;
  }

  // Texture = <name>, (name) or name.
  bool ParseTextureReference(EffectParameter& sampler, uint32_t line) {
    // close is the closing symbol that matches the opener, or null for a bare name.
    const char* close = Accept("<") ? ">" : Accept("(") ? ")" : nullptr;
    std::string name;
    if (!ExpectIdentifier(name) || (close && !Expect(close))) return false;
    // The sampler is not yet in the list, so only parameters declared earlier can be found. A
    // match that is not a texture is rejected just like a missing one.
    sampler.texture = FindParameter(name);
    if (sampler.texture < 0 || !IsTexture(mEffect.parameters[static_cast<std::size_t>(sampler.texture)].type.type)) {
      return Error(line,
                   "sampler '" + sampler.name + "' reads '" + name + "', which is not a texture declared before it");
    }
    return true;
  }

  // components is the count of four-byte scalars: float4 gives 16 / 4 = 4, so "{ 1, 2, 3, 4 }"
  // fills it and a fifth value fails. Without braces exactly one value is read, into the first
  // scalar.
  bool ParseInitializer(EffectParameter& parameter) {
    const uint32_t components = parameter.bytes / 4;
    const bool list = Accept("{");
    uint32_t count = 0;
    do {
      // An empty "{}", or a trailing comma before '}', ends the list without an error.
      if (list && mLexer.Peek().text == "}") break;
      if (count == components) return Error(mLexer.Peek().line, "too many initial values for '" + parameter.name + "'");
      // Each value fills the next four-byte slot of initialValue in order; the scalar type of the
      // vector or matrix decides how it is stored.
      if (!ParseScalar(parameter.type.type, parameter.initialValue.data() + 4 * count)) return false;
      ++count;
    } while (list && Accept(","));
    return !list || Expect("}");
  }

  // One number (optionally negative), true or false, stored as the parameter's scalar type.
  bool ParseScalar(ParameterType type, uint8_t* destination) {
    // The minus sign is its own symbol token, so "- 2" and "-2" both work; it is applied after the
    // literal is read.
    const bool negative = Accept("-");
    const EffectToken token = mLexer.Next();
    double value = 0;
    if (token.kind == EffectToken::Identifier && (token.text == "true" || token.text == "false")) {
      value = token.text == "true" ? 1 : 0;
    } else if (token.kind != EffectToken::Number || !ParseNumber(token.text, value)) {
      if (token.kind == EffectToken::End || token.kind == EffectToken::Invalid) return Unexpected(token);
      return Error(token.line, "'" + std::string(token.text) + "' is not a number");
    }
    if (negative) value = -value;
    if (type == ParameterType::Float) {
      const auto number = static_cast<float>(value);
      std::memcpy(destination, &number, 4);
      return true;
    }
    // The range check applies to int and bool; 0xFFFFFFFF, read as 4294967295, fails here.
    if (value < -2147483648.0 || value > 2147483647.0) return Error(token.line, "value out of range");
    // A bool stores 1 for any nonzero value, and an int truncates toward zero, so 2.7 is stored as
    // 2.
    const int32_t number = type == ParameterType::Bool ? (value != 0) : static_cast<int32_t>(value);
    std::memcpy(destination, &number, 4);
    return true;
  }

  static bool ParseNumber(std::string_view text, double& value) {
    // Hexadecimal is read as unsigned 32 bits. A bare "0x" is too short for this branch and then
    // fails the decimal parse below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      uint32_t hex = 0;
      const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), hex, 16);
      value = hex;
      return error == std::errc() && end == text.data() + text.size();
    }
    // One trailing f is dropped, so C-style "1.5f" reads as 1.5.
    if (!text.empty() && (text.back() == 'f' || text.back() == 'F')) text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
  }

  // The stage body is taken raw by ReadBlock after the '{' is consumed, not parsed as effect
  // syntax; a false return is reported as an unclosed shader.
  bool ParseStage(StageKind kind) {
    mLexer.Next();
    EffectStage stage;
    stage.kind = kind;
    const uint32_t line = mLexer.Peek().line;
    if (!ExpectIdentifier(stage.name)) return false;
    // Vertex and pixel shaders share one name space. The kind is checked later, when a pass refers
    // to the stage.
    if (FindStage(stage.name) >= 0) return Error(line, "shader '" + stage.name + "' is declared twice");
    if (!Expect("{")) return false;
    std::string_view code;
    if (!mLexer.ReadBlock(code, stage.line)) return Error(line, "shader '" + stage.name + "' is not closed");
    stage.code = code;
    mEffect.stages.push_back(std::move(stage));
    return true;
  }

  // Reads "technique Name { pass [Name] { ... } ... }", requiring a unique name and at least one
  // pass. The technique is appended only after all its passes parse.
  bool ParseTechnique() {
    mLexer.Next();
    EffectTechnique technique;
    const uint32_t line = mLexer.Peek().line;
    if (!ExpectIdentifier(technique.name)) return false;
    for (const EffectTechnique& other : mEffect.techniques) {
      if (other.name == technique.name) return Error(line, "technique '" + technique.name + "' is declared twice");
    }
    if (!Expect("{")) return false;
    while (!Accept("}")) {
      std::string keyword;
      const uint32_t passLine = mLexer.Peek().line;
      if (!ExpectIdentifier(keyword)) return false;
      if (keyword != "pass") return Error(passLine, "expected 'pass' in technique '" + technique.name + "'");
      EffectPass pass;
      // A pass name is optional: any identifier before '{' is taken as one.
      if (mLexer.Peek().kind == EffectToken::Identifier) pass.name = mLexer.Next().text;
      if (!Expect("{") || !ParsePass(pass, technique.name, passLine)) return false;
      technique.passes.push_back(std::move(pass));
    }
    if (technique.passes.empty()) return Error(line, "technique '" + technique.name + "' has no pass");
    mEffect.techniques.push_back(std::move(technique));
    return true;
  }

  // Each "State = value;" either picks a shader stage by name or sets a render state. Both shader
  // references must be set by the closing brace.
  bool ParsePass(EffectPass& pass, const std::string& technique, uint32_t passLine) {
    while (!Accept("}")) {
      std::string state;
      const uint32_t line = mLexer.Peek().line;
      if (!ExpectIdentifier(state) || !Expect("=")) return false;
      const EffectToken value = mLexer.Next();
      if (value.kind != EffectToken::Identifier && value.kind != EffectToken::Number) return Unexpected(value);
      const bool vertex = EqualsIgnoringCase(state, "VertexShader");
      if (vertex || EqualsIgnoringCase(state, "PixelShader")) {
        const int stage = FindStage(value.text);
        const StageKind kind = vertex ? StageKind::Vertex : StageKind::Pixel;
        // The stage must exist and be of the matching kind, so naming a pixel shader for
        // VertexShader also fails.
        if (stage < 0 || mEffect.stages[static_cast<std::size_t>(stage)].kind != kind) {
          return Error(line, std::string(vertex ? "vertex" : "pixel") + " shader '" + std::string(value.text) +
                                 "' is not declared before the technique");
        }
        (vertex ? pass.vertexStage : pass.pixelStage) = stage;
      } else {
        RenderStateValue setting;
        std::string error;
        if (!ParseRenderState(state, value.text, setting, error)) return Error(line, error);
        // A repeated state overwrites the earlier entry in place, keeping its first position.
        // Zeroing setting.state stops the push below, which works because no RenderState code is
        // 0.
        for (RenderStateValue& earlier : pass.states) {
          if (earlier.state != setting.state) continue;
          Warning(line,
                  "render state '" + state + "' is set twice in a pass of '" + technique + "'; the last value holds");
          earlier.value = setting.value;
          setting.state = 0;
        }
        if (setting.state != 0) pass.states.push_back(setting);
      }
      if (!Expect(";")) return false;
    }
    if (pass.vertexStage < 0 || pass.pixelStage < 0) {
      return Error(passLine, "a pass of technique '" + technique + "' needs a VertexShader and a PixelShader");
    }
    return true;
  }

  EffectLexer mLexer;
  EffectDescription& mEffect;
  std::string& mMessages;
};

}  // namespace

// The description is reset first, so a reused object carries no earlier entries. Usage flags are
// filled only after a complete parse.
bool ParseEffect(std::string_view text, EffectDescription& effect, std::string& messages) {
  effect = EffectDescription();
  if (!Parser(text, effect, messages).Parse()) return false;
  MarkUsedParameters(effect);
  return true;
}

}  // namespace Nimbic::gfx
