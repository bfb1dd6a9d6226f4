#pragma once
// A physics component with a transform and no body: it places an object in the world without
// simulating it, and answers the same named functions as the components with bodies.
#include "engine/Component.h"
#include "math/MathTypes.h"
#include "physics/CollisionEntry.h"
#include "physics/PhysMatrix4.h"

namespace Nimbic {

class DoNothing final : public Component {
 public:
  explicit DoNothing(Object* parent);
  DoNothing(Object* parent, const Vector3& position);
  DoNothing(Object* parent, const Vector3& position, const Vector3& rotation);

  // Named functions and script methods.
  Matrix GetWorldTransform();
  Vector3 GetPosition();
  // Always zero.
  Vector3 GetVelocity();

  // Script methods. Non-finite input is refused with a logged message.
  // The rotation part and the translation are copied; the position becomes the translation.
  void SetTransform(const Matrix& transform);
  // Only the translation is taken.
  void SetTransformPosOnly(const Matrix& transform);
  Matrix GetTransform();
  // No body, so no instance: always -1.
  int GetInstanceID();
  void SetPosition(const Vector3& position);
  // Euler angles in radians.
  void SetRotation(const Vector3& rotation);
  int GetNumCollisions();
  CollisionEntry GetCollision(int index);
  // The normalised third, second and first row of the rotation part.
  Vector3 GetForward();
  Vector3 GetUp();
  Vector3 GetRight();

 private:
  // RotationY · RotationX · RotationZ · Translation, row vectors.
  void RebuildTransform();
  Vector3 NormalisedRow(int row) const;

  PhysMatrix4 mTransform;
  PhysVector3 mPosition;
  PhysVector3 mRotation;
};

}  // namespace Nimbic
