#pragma once
// Keeps two touching bodies from sinking into each other for one step: pushes only apart, with a
// bias that grows with the depth.
#include "physics/Constraint.h"
#include "physics/PhysVector3.h"

namespace Nimbic {

class PenetrationConstraint final : public Constraint {
 public:
  // normal points from body A towards body B.
  PenetrationConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB, const PhysVector3& point,
                        const PhysVector3& normal, float depth);
  using Constraint::BuildRow;
  void BuildRow(const BodyFrame& a, const BodyFrame& b, JacobianRow& out) const override;

 private:
  PhysVector3 mPoint;
  PhysVector3 mNormal;
  float mDepth;
};

}  // namespace Nimbic
