#pragma once
// The component that is a dynamic box: scripts create it on an object, and the object's other
// components read its transform through the named functions it registers.
#include "math/MathTypes.h"
#include "physics/BodyComponent.h"
#include "physics/DynamicObject.h"

namespace Nimbic {

class PhysicsDynamicObject final : public BodyComponent<DynamicObject> {
 public:
  PhysicsDynamicObject(Object* parent, const Vector3& position, const Vector3& dimensions);
  PhysicsDynamicObject(Object* parent, PhysicsSystem& system, const Vector3& position, const Vector3& dimensions);

  // Named functions and script methods.
  Vector3 GetPosition();
  Vector3 GetVelocity();

  // Script methods.
  void SetVelocity(const Vector3& velocity);
  void SetPosition(const Vector3& position);
  void SetOrientation(const Vector3& angles);
  void SetLockedMode(bool locked);
};

}  // namespace Nimbic
