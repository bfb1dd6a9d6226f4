#pragma once
// The complete GLSL 330 source of one stage: the version line, a uniform for every parameter
// that is not a texture (samplers included), then the stage code with its line numbers kept,
// so the driver's messages point into the effect file.
#include <string>

#include "gfx/EffectDescription.h"

namespace Nimbic::gfx {

std::string BuildGlslSource(const EffectDescription& effect, const EffectStage& stage);

}  // namespace Nimbic::gfx
