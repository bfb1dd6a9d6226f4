#pragma once
// The user interface of the game.
#include "engine/Manager.h"

namespace Nimbic {

class UserInterface final : public Manager {};

}  // namespace Nimbic
