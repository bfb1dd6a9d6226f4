#include "physics/PointVelocity.h"

namespace Nimbic {

PhysVector3 PointVelocity(const BodyState& state, const PhysVector3& point) {
  return state.velocity + Cross(state.angularVelocity, point - state.position);
}

}  // namespace Nimbic
