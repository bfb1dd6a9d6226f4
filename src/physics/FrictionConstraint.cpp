#include "physics/FrictionConstraint.h"

#include "physics/ContactRow.h"
#include "physics/PointVelocity.h"

namespace Nimbic {

FrictionConstraint::FrictionConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB,
                                       const PhysVector3& point, const PhysVector3& normal)
    : Constraint(system, bodyA, bodyB, true), mPoint(point), mNormal(normal) {}

// The row acts along the sliding velocity itself (not normalised), so its strength follows the
// sliding speed.
void FrictionConstraint::BuildRow(JacobianRow& out) const {
  BodyState a, b;
  GetBodyStates(a, b);
  const PhysVector3 relative = PointVelocity(a, mPoint) - PointVelocity(b, mPoint);
  const PhysVector3 tangent = relative - mNormal * Dot(relative, mNormal);
  FillContactJacobian(a, b, mPoint, tangent, out);
  out.bias = 0.0f;
  out.lowerBound = 0.0f;
  out.upperBound = 100.0f;
}

}  // namespace Nimbic
