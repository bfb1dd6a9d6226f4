#pragma once
// One world-space triangle of static geometry, as the contact handlers test it.
#include <cstdint>

#include "physics/PhysVector3.h"

namespace Nimbic {

struct ContactTriangle {
  PhysVector3 corners[3];
  // Its number in the mesh.
  std::uint32_t index = 0;
};

}  // namespace Nimbic
