#pragma once
// Music, sound effects and 3D sounds.
#include "engine/Manager.h"

namespace Nimbic {

class Audio final : public Manager {};

}  // namespace Nimbic
