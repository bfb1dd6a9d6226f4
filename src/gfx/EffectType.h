#pragma once
// The value types an effect parameter can have, with their sizes in Direct3D bytes (every
// scalar, bool included, takes four) and the GLSL type that holds them on the OpenGL device.
#include <cstdint>
#include <string>
#include <string_view>

namespace Nimbic::gfx {

// Direct3D's parameter type codes, so engine code that checks them keeps its meaning.
enum class ParameterType : uint32_t {
  Bool = 1,
  Int = 2,
  Float = 3,
  Texture = 5,
  Texture1D = 6,
  Texture2D = 7,
  Texture3D = 8,
  TextureCube = 9,
  Sampler = 10,
  Sampler1D = 11,
  Sampler2D = 12,
  Sampler3D = 13,
  SamplerCube = 14,
};

// rows x columns of one element: 1 x 1 for a scalar, 1 x n for a vector, r x c for a matrix.
struct EffectType {
  ParameterType type = ParameterType::Float;
  uint32_t rows = 1;
  uint32_t columns = 1;
};

// Parses a type name such as "float4x3", "int2", "texture" or "sampler2D"; false for others.
bool ParseEffectType(std::string_view name, EffectType& type);

bool IsTexture(ParameterType type);
bool IsSampler(ParameterType type);

// Bytes of one element; textures and samplers count as one four-byte handle.
uint32_t ElementSize(const EffectType& type);

// The GLSL declaration type; empty for textures, which are not uniforms of their own.
std::string GlslTypeName(const EffectType& type);

}  // namespace Nimbic::gfx
