#include "physics/ContactRow.h"

#include "physics/PhysMatrix4.h"

namespace Nimbic {

// J·V is then the speed of B away from A at the point along direction, in the terms of
// PointVelocity (angular parts in each body's frame, see BodyRotation).
void FillContactJacobian(const BodyFrame& a, const BodyFrame& b, const PhysVector3& point,
                         const PhysVector3& direction, JacobianRow& out) {
  out.linearA = -direction;
  out.angularA = a.toBody.TransformNormal(Cross(point - a.state.position, direction));
  out.linearB = direction;
  out.angularB = -b.toBody.TransformNormal(Cross(point - b.state.position, direction));
}

}  // namespace Nimbic
