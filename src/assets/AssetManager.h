#pragma once
// Loads asset files by type, in the foreground or on loader threads.
#include "engine/Manager.h"

namespace Nimbic {

class AssetManager final : public Manager {};

}  // namespace Nimbic
