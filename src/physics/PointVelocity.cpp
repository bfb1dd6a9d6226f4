/*
 * The state overload builds a BodyFrame with BodyFrame::Of and forwards to the frame overload.
 * That overload turns the arm into body space, crosses it with ω, and maps the result back.
 */
#include "physics/PointVelocity.h"

#include "physics/PhysMatrix4.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point) {
  return PointVelocity(BodyFrame::Of(state), point);
}

PhysVector3 PointVelocity(const BodyFrame& body, const PhysVector3& point) {
  const PhysVector3 arm = body.toBody.TransformNormal(point - body.state.position);
  return body.state.velocity + body.toBody.Transposed().TransformNormal(Cross(arm, body.state.angularVelocity));
}

}  // namespace Nimbic
