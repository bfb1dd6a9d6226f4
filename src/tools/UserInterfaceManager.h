#pragma once
// The "UserInterface" manager: a place held for the game's own interface; it does nothing yet.
#include "engine/Manager.h"

namespace Nimbic {

class UserInterface final : public Manager {
 public:
  void RegisterFunctions() override;
};

}  // namespace Nimbic
