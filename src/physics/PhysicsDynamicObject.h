#pragma once
// The component that is a dynamic box: scripts create it on an object, and the object's other
// components read its transform through the named functions it registers.
#include "engine/Component.h"
#include "math/MathTypes.h"
#include "physics/DynamicObject.h"

namespace Nimbic {

class PhysicsDynamicObject final : public Component, public DynamicObject {
 public:
  PhysicsDynamicObject(Object* parent, const Vector3& position, const Vector3& dimensions);
  PhysicsDynamicObject(Object* parent, PhysicsSystem& system, const Vector3& position, const Vector3& dimensions);

  using DynamicObject::RayIntersect;

  // Named functions and script methods.
  Matrix GetWorldTransform();
  Vector3 GetPosition();
  Vector3 GetVelocity();

  // Script methods.
  Matrix GetTransform();
  int GetInstanceID();
  void SetVelocity(const Vector3& velocity);
  void SetPosition(const Vector3& position);
  void SetOrientation(const Vector3& angles);
  float RayIntersect(const Vector3& origin, const Vector3& direction);
  int GetNumCollisions();
  CollisionEntry GetCollision(int index);
  void SetLockedMode(bool locked);
};

}  // namespace Nimbic
