/*
 * Fills each pass's usesParameter flags by lexing the source of its two stages and matching
 * identifiers against parameter names through a name-to-index map. A technique's flags are the
 * union of its passes' flags.
 */
#include "gfx/EffectUsage.h"

#include <string_view>
#include <unordered_map>

#include "gfx/EffectLexer.h"

namespace Nimbic::gfx {
namespace {

// Stops at the end of the code or at the first invalid token. A sampler found in the code also
// marks the texture it reads.
void MarkStage(const EffectDescription& effect, const std::unordered_map<std::string_view, std::size_t>& byName,
               const EffectStage& stage, std::vector<bool>& used) {
  EffectLexer lexer(stage.code);
  for (EffectToken token = lexer.Next(); token.kind != EffectToken::End && token.kind != EffectToken::Invalid;
       token = lexer.Next()) {
    if (token.kind != EffectToken::Identifier) continue;
    const auto found = byName.find(token.text);
    if (found == byName.end()) continue;
    used[found->second] = true;
    const int texture = effect.parameters[found->second].texture;
    if (texture >= 0) used[static_cast<std::size_t>(texture)] = true;
  }
}

}  // namespace

void MarkUsedParameters(EffectDescription& effect) {
  std::unordered_map<std::string_view, std::size_t> byName;
  // The keys are views into the parameter names and stay valid only while effect.parameters is not
  // changed.
  for (std::size_t i = 0; i < effect.parameters.size(); ++i) byName.emplace(effect.parameters[i].name, i);
  const std::size_t count = effect.parameters.size();
  for (EffectTechnique& technique : effect.techniques) {
    technique.usesParameter.assign(count, false);
    for (EffectPass& pass : technique.passes) {
      pass.usesParameter.assign(count, false);
      for (const int stage : {pass.vertexStage, pass.pixelStage}) {
        if (stage >= 0) MarkStage(effect, byName, effect.stages[static_cast<std::size_t>(stage)], pass.usesParameter);
      }
      for (std::size_t i = 0; i < count; ++i) {
        if (pass.usesParameter[i]) technique.usesParameter[i] = true;
      }
    }
  }
}

}  // namespace Nimbic::gfx
