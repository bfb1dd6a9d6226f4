#pragma once
// One world-space triangle of static geometry, as the contact handlers test it.
#include "physics/PhysVector3.h"

namespace Nimbic {

struct ContactTriangle {
  PhysVector3 corners[3];
};

}  // namespace Nimbic
