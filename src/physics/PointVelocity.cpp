#include "physics/PointVelocity.h"

#include "physics/PhysMatrix4.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point) {
  const PhysMatrix4 toBody = PhysMatrix4::FromQuaternion(state.orientation);
  const PhysVector3 arm = toBody.TransformNormal(point - state.position);
  return state.velocity + toBody.Transposed().TransformNormal(Cross(arm, state.angularVelocity));
}

}  // namespace Nimbic
