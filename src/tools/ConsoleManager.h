#pragma once
// The in-game console.
#include "engine/Manager.h"

namespace Nimbic {

class Console final : public Manager {};

}  // namespace Nimbic
