#pragma once
// The debug bars.
#include "engine/Manager.h"

namespace Nimbic {

class DebugUI final : public Manager {};

}  // namespace Nimbic
