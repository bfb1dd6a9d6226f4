#pragma once
// Keeps two touching bodies from sinking into each other for one step: pushes only apart, with a
// bias that grows with the depth.
#include "physics/Constraint.h"
#include "physics/PhysVector3.h"
#include "physics/RecycledBlocks.h"

namespace Nimbic {

// Every step makes and destroys one per contact point, so their memory is recycled.
class PenetrationConstraint final : public Constraint, public RecycledBlocks<PenetrationConstraint> {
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
