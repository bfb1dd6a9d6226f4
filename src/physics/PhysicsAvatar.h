#pragma once
// The component that is the walking character.
#include "math/MathTypes.h"
#include "physics/Avatar.h"
#include "physics/BodyComponent.h"

namespace Nimbic {

class PhysicsAvatar final : public BodyComponent<Avatar> {
 public:
  PhysicsAvatar(Object* parent, Vector3 position, float height, float stepHeight, float radius, float mass);
  PhysicsAvatar(Object* parent, PhysicsSystem& system, Vector3 position, float height, float stepHeight, float radius,
                float mass);

  using Avatar::Displace;

  // Named functions and script methods.
  Vector3 GetPosition();
  // The physical velocity, without this frame's move velocity.
  Vector3 GetVelocity();

  // Script methods.
  void SetMaxMoveSpeed(float speed);
  void Move(const Vector3& velocity);
  void SetVelocityInDirection(const Vector3& velocity, const Vector3& direction);
  void Displace(const Vector3& offset);
  void SetRotation(float degrees);
  void SetOrientation(float degrees);
  float GetRotation();
  float GetOrientation();
  void SetPosition(const Vector3& position);
  void SetVelocity(const Vector3& velocity);
  bool IsOnGround();
};

}  // namespace Nimbic
