#pragma once
// Advances the physics world in fixed steps.
#include "engine/Manager.h"

namespace Nimbic {

class Physics final : public Manager {};

}  // namespace Nimbic
