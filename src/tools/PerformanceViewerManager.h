#pragma once
// Shows where the frame time goes.
#include "engine/Manager.h"

namespace Nimbic {

class PerformanceViewer final : public Manager {};

}  // namespace Nimbic
