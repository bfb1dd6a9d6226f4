#pragma once
// The two shapes of one test, in the order that fixes the normal's direction (from B towards A).
#include "physics/ConvexShape.h"

namespace Nimbic::Collision {

struct ShapePair {
  ConvexShape a;
  ConvexShape b;
};

}  // namespace Nimbic::Collision
