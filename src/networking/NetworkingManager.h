#pragma once
// Network nodes and their script interface.
#include "engine/Manager.h"

namespace Nimbic {

class Networking final : public Manager {};

}  // namespace Nimbic
