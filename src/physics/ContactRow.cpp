#include "physics/ContactRow.h"

#include "physics/PhysMatrix4.h"

namespace Nimbic {

// J·V is then the speed of B away from A at the point along direction, in the terms of
// PointVelocity (angular parts in each body's frame, see BodyRotation).
void FillContactJacobian(const BodyState& a, const BodyState& b, const PhysVector3& point,
                         const PhysVector3& direction, JacobianRow& out) {
  out.linearA = -direction;
  out.angularA = PhysMatrix4::FromQuaternion(a.orientation).TransformNormal(Cross(point - a.position, direction));
  out.linearB = direction;
  out.angularB = -PhysMatrix4::FromQuaternion(b.orientation).TransformNormal(Cross(point - b.position, direction));
}

}  // namespace Nimbic
