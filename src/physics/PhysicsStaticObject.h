#pragma once
// The component that is an immovable box.
#include "math/MathTypes.h"
#include "physics/BodyComponent.h"
#include "physics/StaticObject.h"

namespace Nimbic {

class PhysicsStaticObject final : public BodyComponent<StaticObject> {
 public:
  // orientation: angles in radians about x, then y, then z.
  PhysicsStaticObject(Object* parent, const Vector3& position, const Vector3& orientation, const Vector3& dimensions);
  PhysicsStaticObject(Object* parent, PhysicsSystem& system, const Vector3& position, const Vector3& orientation,
                      const Vector3& dimensions);

  // Named functions and script methods.
  Vector3 GetPosition();
  // Always zero.
  Vector3 GetVelocity();
};

}  // namespace Nimbic
