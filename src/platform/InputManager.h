#pragma once
// Keyboard, mouse, joystick and game-pad state per frame.
#include "engine/Manager.h"

namespace Nimbic {

class Input final : public Manager {};

}  // namespace Nimbic
