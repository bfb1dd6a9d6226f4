#pragma once
// Bounded resistance to sliding at one contact for one step, along the current tangential motion.
#include "physics/Constraint.h"
#include "physics/PhysVector3.h"
#include "physics/RecycledBlocks.h"

namespace Nimbic {

// Every step makes and destroys one per contact point, so their memory is recycled.
class FrictionConstraint final : public Constraint, public RecycledBlocks<FrictionConstraint> {
 public:
  // A contact held by several friction rows shares its load among them (see SetLoadRows).
  FrictionConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB, const PhysVector3& point,
                     const PhysVector3& normal, int rowsSharingTheLoad = 1);
  using Constraint::BuildRow;
  void BuildRow(const BodyFrame& a, const BodyFrame& b, JacobianRow& out) const override;

 private:
  PhysVector3 mPoint;
  PhysVector3 mNormal;
  float mLoadShare;
};

}  // namespace Nimbic
