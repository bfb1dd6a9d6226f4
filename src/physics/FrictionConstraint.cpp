#include "physics/FrictionConstraint.h"

#include "physics/ContactRow.h"
#include "physics/PointVelocity.h"

namespace Nimbic {

namespace {

// The friction coefficient: a sliding contact is resisted by at most this share of the force
// pressing its surfaces together.
constexpr float kFrictionCoefficient = 0.5f;

}  // namespace

FrictionConstraint::FrictionConstraint(PhysicsSystem& system, std::int32_t bodyA, std::int32_t bodyB,
                                       const PhysVector3& point, const PhysVector3& normal, int rowsSharingTheLoad)
    : Constraint(system, bodyA, bodyB, true),
      mPoint(point),
      mNormal(normal),
      mLoadShare(kFrictionCoefficient / static_cast<float>(rowsSharingTheLoad > 1 ? rowsSharingTheLoad : 1)) {}

// The row acts along the sliding velocity itself (not normalised), so its strength follows the
// sliding speed: its force is the multiplier times that speed, which the load bound divides out.
void FrictionConstraint::BuildRow(const BodyFrame& a, const BodyFrame& b, JacobianRow& out) const {
  const PhysVector3 relative = PointVelocity(a, mPoint) - PointVelocity(b, mPoint);
  const PhysVector3 tangent = relative - mNormal * Dot(relative, mNormal);
  FillContactJacobian(a, b, mPoint, tangent, out);
  out.bias = 0.0f;
  out.lowerBound = 0.0f;
  out.upperBound = 100.0f;
  const float speed = Length(tangent);
  out.loadShare = speed > 0.0f ? mLoadShare / speed : 0.0f;
}

}  // namespace Nimbic
