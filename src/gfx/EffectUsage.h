#pragma once
// Which parameters each pass uses: those whose names appear in the code of its two stages,
// and the textures read by the samplers that appear there. Comments do not count.
#include "gfx/EffectDescription.h"

namespace Nimbic::gfx {

// Fills usesParameter of every pass and technique.
void MarkUsedParameters(EffectDescription& effect);

}  // namespace Nimbic::gfx
