#pragma once
// The narrow-phase interface: convex against convex, with an optional preferred direction (rays).
#include "physics/ContactResult.h"
#include "physics/ShapePair.h"

namespace Nimbic::Collision {

class BaseCollider {
 public:
  virtual ~BaseCollider() = default;
  // True on intersection, with result filled.
  virtual bool Collide(const ShapePair& pair, ContactResult& result, const PhysVector3* preferredDirection) = 0;
};

}  // namespace Nimbic::Collision
