// Arbitrary text through the effect front end; an accepted effect must be internally
// consistent (indices in range, sizes matching types) and turn into GLSL sources.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/EffectParser.h"
#include "gfx/GlslSource.h"

using namespace Nimbic::gfx;

// A refusal only has to come with a message. An accepted effect has every parameter, pass and
// stage checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  EffectDescription effect;
  std::string messages;
  if (!ParseEffect(std::string_view(reinterpret_cast<const char*>(data), size), effect, messages)) {
    if (messages.empty()) std::abort();
    return 0;
  }
  for (const EffectParameter& parameter : effect.parameters) {
    // Zero elements means a single value, so a parameter with 3 elements must take three times
    // ElementSize, and one with 0 must take it once.
    const uint32_t count = parameter.elements ? parameter.elements : 1;
    if (parameter.bytes != ElementSize(parameter.type) * count) std::abort();
    if (parameter.texture >= static_cast<int>(effect.parameters.size())) std::abort();
  }
  for (const EffectTechnique& technique : effect.techniques) {
    // Each technique keeps one flag per parameter.
    if (technique.usesParameter.size() != effect.parameters.size()) std::abort();
    for (const EffectPass& pass : technique.passes) {
      // Negative stages are refused first, because the size_t casts below would turn -1 into a
      // huge index.
      if (pass.vertexStage < 0 || pass.pixelStage < 0) std::abort();
      if (static_cast<std::size_t>(pass.vertexStage) >= effect.stages.size()) std::abort();
      if (static_cast<std::size_t>(pass.pixelStage) >= effect.stages.size()) std::abort();
    }
  }
  for (const EffectStage& stage : effect.stages) {
    // The stage's code must appear verbatim inside the GLSL built for it.
    if (BuildGlslSource(effect, stage).find(stage.code) == std::string::npos) std::abort();
  }
  return 0;
}
