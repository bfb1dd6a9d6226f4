#include "physics/PenetrationConstraint.h"

#include "physics/ContactRow.h"

namespace Nimbic {

PenetrationConstraint::PenetrationConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB,
                                             const PhysVector3& point, const PhysVector3& normal, float depth)
    : Constraint(system, bodyA, bodyB, true), mPoint(point), mNormal(normal), mDepth(depth) {}

// The row asks for a separation speed of 12 × depth along the normal, so a sunk body is pushed out
// the faster the deeper it is.
void PenetrationConstraint::BuildRow(const BodyFrame& a, const BodyFrame& b, JacobianRow& out) const {
  FillContactJacobian(a, b, mPoint, mNormal, out);
  out.bias = 12.0f * mDepth;
  out.lowerBound = 0.0f;
  out.upperBound = 3.4028235e38f;
}

}  // namespace Nimbic
