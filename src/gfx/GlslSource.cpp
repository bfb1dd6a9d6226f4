/*
 * Builds one stage's GLSL text by declaring each non-texture effect parameter as a uniform ahead
 * of the stage code.
 */
#include "gfx/GlslSource.h"

namespace Nimbic::gfx {

std::string BuildGlslSource(const EffectDescription& effect, const EffectStage& stage) {
  std::string source = "#version 330 core\n";
  for (const EffectParameter& parameter : effect.parameters) {
    // Texture parameters get no declaration here.
    if (IsTexture(parameter.type.type)) continue;
    source += "uniform " + GlslTypeName(parameter.type) + " " + parameter.name;
    // Zero elements means a single value; 4 elements gives "[4]".
    if (parameter.elements) source += "[" + std::to_string(parameter.elements) + "]";
    source += ";\n";
  }
  // The directive follows the declarations so the stage code's first line is numbered stage.line
  // and is not shifted by the uniforms above it.
  source += "#line " + std::to_string(stage.line) + "\n";
  source += stage.code;
  source += "\n";
  return source;
}

}  // namespace Nimbic::gfx
