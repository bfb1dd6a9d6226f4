#pragma once
// A body's state with its map from world to body (FromQuaternion of its orientation, see
// BodyRotation) worked out once, for the many contact rows and point velocities that read it.
#include "physics/BodyState.h"
#include "physics/PhysMatrix4.h"

namespace Nimbic {

struct BodyFrame {
  BodyState state;
  PhysMatrix4 toBody;

  static BodyFrame Of(const BodyState& state) { return {state, PhysMatrix4::FromQuaternion(state.orientation)}; }
};

}  // namespace Nimbic
