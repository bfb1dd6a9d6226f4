#pragma once
// An effect file as the front end understood it: parameters with types, sizes and semantics,
// GLSL stage code, and techniques whose passes name their stages and the render states they
// set. Both devices build their effects from this, so sizes and technique contents agree.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/EffectStates.h"
#include "gfx/EffectType.h"

namespace Nimbic::gfx {

struct EffectParameter {
  std::string name;
  std::string semantic;  // empty when none was given
  EffectType type;
  uint32_t elements = 0;  // array length; 0 for a single value
  uint32_t bytes = 0;     // Direct3D size of the whole parameter
  // The value before anything is set: zeros unless the file gave an initializer.
  std::vector<uint8_t> initialValue;
  // Samplers only: their states and the texture parameter they read (-1 for none).
  SamplerStates sampler;
  int texture = -1;
  uint32_t line = 0;
};

enum class StageKind { Vertex, Pixel };

struct EffectStage {
  std::string name;
  StageKind kind = StageKind::Vertex;
  std::string code;   // GLSL 330 body as written, without version line or uniforms
  uint32_t line = 0;  // line of the first code line in the effect file
};

struct EffectPass {
  std::string name;
  int vertexStage = -1;
  int pixelStage = -1;
  std::vector<RenderStateValue> states;  // in the order written
  std::vector<bool> usesParameter;       // by parameter index
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPass> passes;
  std::vector<bool> usesParameter;  // any pass uses it
};

struct EffectDescription {
  std::vector<EffectParameter> parameters;
  std::vector<EffectStage> stages;
  std::vector<EffectTechnique> techniques;
};

}  // namespace Nimbic::gfx
