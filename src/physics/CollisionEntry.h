#pragma once
// One contact as one body saw it in the last step; handed to scripts with these member names.
#include <cstdint>

#include "physics/PhysVector3.h"

namespace Nimbic {

struct CollisionEntry {
  PhysVector3 relative_velocity;
  PhysVector3 point_of_contact;
  float penetration_depth = 0.0f;
  PhysVector3 contact_normal;
  std::int32_t instance_id = 0;
};

}  // namespace Nimbic
