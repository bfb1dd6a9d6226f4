#pragma once
// Navigation agents over the navigation mesh.
#include "engine/Manager.h"

namespace Nimbic {

class AI final : public Manager {};

}  // namespace Nimbic
