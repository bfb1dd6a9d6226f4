/*
 * Recognizes parameter type names, classifies textures and samplers by ranges of ParameterType
 * codes, and gives byte sizes and GLSL spellings. ParseEffectType first tries the object names
 * without regard to case. It then tries the float, int and bool families, whose prefixes must
 * match exactly.
 */
#include "gfx/EffectType.h"

#include "gfx/EffectStates.h"

namespace Nimbic::gfx {
namespace {

// A dimension digit 1..4, as in "float3" or the "4x3" of "float4x3".
bool Dimension(char c, uint32_t& value) {
  if (c < '1' || c > '4') return false;
  value = static_cast<uint32_t>(c - '0');
  return true;
}

// Matches base as an exact prefix and then reads the rest. Nothing gives 1x1, one digit gives a
// 1xN vector ("int3" is 1x3), and "RxC" gives a matrix ("float4x3" is 4 rows, 3 columns).
bool ParseNumeric(std::string_view name, std::string_view base, ParameterType type, bool allowMatrix,
                  EffectType& result) {
  if (name.substr(0, base.size()) != base) return false;
  const std::string_view rest = name.substr(base.size());
  result = {type, 1, 1};
  if (rest.empty()) return true;
  // A digit of 1 is allowed here, so "float1" is a 1x1 scalar.
  if (rest.size() == 1) return Dimension(rest[0], result.columns);
  // Matrices start at 2x2: GLSL has no single-row or single-column matrix.
  if (!allowMatrix || rest.size() != 3 || rest[1] != 'x') return false;
  return Dimension(rest[0], result.rows) && Dimension(rest[2], result.columns) && result.rows > 1 && result.columns > 1;
}

}  // namespace

bool ParseEffectType(std::string_view name, EffectType& type) {
  struct Named {
    const char* name;
    ParameterType type;
  };
  static const Named kObjects[] = {
      {"texture", ParameterType::Texture},         {"texture1D", ParameterType::Texture1D},
      {"texture2D", ParameterType::Texture2D},     {"texture3D", ParameterType::Texture3D},
      {"textureCUBE", ParameterType::TextureCube}, {"sampler", ParameterType::Sampler},
      {"sampler1D", ParameterType::Sampler1D},     {"sampler2D", ParameterType::Sampler2D},
      {"sampler3D", ParameterType::Sampler3D},     {"samplerCUBE", ParameterType::SamplerCube},
  };
  for (const Named& object : kObjects) {
    if (EqualsIgnoringCase(name, object.name)) {
      type = {object.type, 1, 1};
      return true;
    }
  }
  return ParseNumeric(name, "float", ParameterType::Float, true, type) ||
         ParseNumeric(name, "int", ParameterType::Int, false, type) ||
         ParseNumeric(name, "bool", ParameterType::Bool, false, type);
}

// Relies on the texture codes 5 to 9 being contiguous; IsSampler relies on 10 to 14 in the same
// way.
bool IsTexture(ParameterType type) { return type >= ParameterType::Texture && type <= ParameterType::TextureCube; }

bool IsSampler(ParameterType type) { return type >= ParameterType::Sampler && type <= ParameterType::SamplerCube; }

uint32_t ElementSize(const EffectType& type) {
  if (IsTexture(type.type) || IsSampler(type.type)) return 4;
  // For example, float4x3 is 4 * 4 * 3 = 48 bytes and float3 is 12.
  return 4 * type.rows * type.columns;
}

std::string GlslTypeName(const EffectType& type) {
  switch (type.type) {
    case ParameterType::Sampler:
    // One-dimensional textures are two-dimensional ones of height 1, as on Direct3D 9.
    case ParameterType::Sampler1D:
    case ParameterType::Sampler2D: return "sampler2D";
    case ParameterType::Sampler3D: return "sampler3D";
    case ParameterType::SamplerCube: return "samplerCube";
    case ParameterType::Float:
      // Rows of the Direct3D matrix become GLSL columns: uploading the row-major data as it
      // stands makes "m * v" in GLSL equal Direct3D's "mul(v, m)".
      if (type.rows > 1) {
        return type.rows == type.columns ? "mat" + std::to_string(type.rows)
                                         : "mat" + std::to_string(type.rows) + "x" + std::to_string(type.columns);
      }
      return type.columns == 1 ? "float" : "vec" + std::to_string(type.columns);
    case ParameterType::Int: return type.columns == 1 ? "int" : "ivec" + std::to_string(type.columns);
    case ParameterType::Bool: return type.columns == 1 ? "bool" : "bvec" + std::to_string(type.columns);
    // Texture types land here and get an empty name.
    default: return "";
  }
}

}  // namespace Nimbic::gfx
