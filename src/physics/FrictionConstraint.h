#pragma once
// Bounded resistance to sliding at one contact for one step, along the current tangential motion.
#include "physics/Constraint.h"
#include "physics/PhysVector3.h"

namespace Nimbic {

class FrictionConstraint final : public Constraint {
 public:
  FrictionConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB, const PhysVector3& point,
                     const PhysVector3& normal);
  void BuildRow(JacobianRow& out) const override;

 private:
  PhysVector3 mPoint;
  PhysVector3 mNormal;
};

}  // namespace Nimbic
