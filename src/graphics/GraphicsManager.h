#pragma once
// Draws each frame through the pipeline script.
#include "engine/Manager.h"

namespace Nimbic {

class Graphics final : public Manager {};

}  // namespace Nimbic
