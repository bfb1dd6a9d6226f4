#include "physics/PenetrationConstraint.h"

#include "physics/PhysMatrix4.h"
#include "physics/PhysicsObject.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic {

PenetrationConstraint::PenetrationConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB,
                                             const PhysVector3& point, const PhysVector3& normal, float depth)
    : Constraint(system, bodyA, bodyB, true), mPoint(point), mNormal(normal), mDepth(depth) {}

// J·V is the separation speed of B from A at the point along the normal, in the terms of
// PointVelocity (angular parts in each body's frame, see BodyRotation); the row asks for a
// separation speed of 12 × depth, so a sunk body is pushed out the faster the deeper it is.
void PenetrationConstraint::BuildRow(JacobianRow& out) const {
  BodyState a, b;
  GetSystem().GetConstrainable(GetBodyA())->GetState(a);
  GetSystem().GetConstrainable(GetBodyB())->GetState(b);
  const PhysVector3 armA = mPoint - a.position;
  const PhysVector3 armB = mPoint - b.position;
  out.linearA = -mNormal;
  out.angularA = PhysMatrix4::FromQuaternion(a.orientation).TransformNormal(Cross(armA, mNormal));
  out.linearB = mNormal;
  out.angularB = -PhysMatrix4::FromQuaternion(b.orientation).TransformNormal(Cross(armB, mNormal));
  out.bias = 12.0f * mDepth;
  out.lowerBound = 0.0f;
  out.upperBound = 3.4028235e38f;
}

}  // namespace Nimbic
