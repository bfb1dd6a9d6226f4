#pragma once
// The application window and its event pump.
#include "engine/Manager.h"

namespace Nimbic {

class Window final : public Manager {};

}  // namespace Nimbic
