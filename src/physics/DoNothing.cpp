/*
 * Keeps a position, three Euler angles and a rigid transform rebuilt from them, with no simulated
 * body. SetPosition and SetRotation store their value and rebuild the whole transform.
 * SetTransform writes the matrix directly and leaves mRotation alone, so a later SetPosition or
 * SetRotation rebuilds the rotation from the stored angles. Every setter logs once and keeps its
 * old value on non-finite input. Velocity, collisions and instance are fixed empty answers.
 */
#include "physics/DoNothing.h"

#include <cmath>

#include "engine/Log.h"
#include "physics/BodyMath.h"
#include "physics/ComponentSupport.h"

namespace Nimbic {

namespace {

bool IsFiniteMatrix(const Matrix& m) {
  for (const auto& row : m.m) {
    for (float value : row) {
      if (!std::isfinite(value)) return false;
    }
  }
  return true;
}

// A unit quaternion (w, x, y, z) built from half the angle; angle 0 gives (1, 0, 0, 0).
PhysQuaternion AboutAxis(float angle, const PhysVector3& axis) {
  const float s = std::sin(angle * 0.5f);
  return {std::cos(angle * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

}  // namespace

DoNothing::DoNothing(Object* parent) : DoNothing(parent, Vector3(), Vector3()) {}

DoNothing::DoNothing(Object* parent, const Vector3& position) : DoNothing(parent, position, Vector3()) {}

DoNothing::DoNothing(Object* parent, const Vector3& position, const Vector3& rotation) : Component(parent) {
  if (UseClassTable<DoNothing>()) {
    NIMBIC_REGISTER_FUNCTION(&DoNothing::GetWorldTransform);
    NIMBIC_REGISTER_FUNCTION(&DoNothing::GetPosition);
    NIMBIC_REGISTER_FUNCTION(&DoNothing::GetVelocity);
  }
  // Each setter rebuilds the transform; a non-finite position is logged and leaves the default
  // origin.
  SetPosition(position);
  SetRotation(rotation);
}

void DoNothing::RebuildTransform() {
  // Row vectors apply Y first, then X, then Z; in the quaternion product the first stands rightmost.
  const PhysQuaternion turn =
      HamiltonProduct(AboutAxis(mRotation.z, {0.0f, 0.0f, 1.0f}),
                      HamiltonProduct(AboutAxis(mRotation.x, {1.0f, 0.0f, 0.0f}), AboutAxis(mRotation.y, {0.0f, 1.0f, 0.0f})));
  mTransform = RigidTransform(PhysMatrix4::FromQuaternion(turn), mPosition);
}

Matrix DoNothing::GetWorldTransform() { return ToMatrix(mTransform); }
Vector3 DoNothing::GetPosition() { return ToVector3(mPosition); }
Vector3 DoNothing::GetVelocity() { return Vector3(); }
Matrix DoNothing::GetTransform() { return GetWorldTransform(); }
int DoNothing::GetInstanceID() { return -1; }

void DoNothing::SetTransform(const Matrix& transform) {
  if (!IsFiniteMatrix(transform)) {
    Log(LogOnce, "DoNothing.SetTransform ignored a non-finite matrix.\n");
    return;
  }
  // Only the upper 3×3 is copied here; row 3 is handled by SetTransformPosOnly.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) mTransform.m[row][column] = transform.m[row][column];
  }
  // A non-finite translation is refused there after the rotation has already been copied.
  SetTransformPosOnly(transform);
}

void DoNothing::SetTransformPosOnly(const Matrix& transform) {
  // Row vectors keep the translation in row 3.
  const PhysVector3 translation(transform.m[3][0], transform.m[3][1], transform.m[3][2]);
  if (!IsFinite(translation)) {
    Log(LogOnce, "DoNothing.SetTransformPosOnly ignored a non-finite translation.\n");
    return;
  }
  mPosition = translation;
  mTransform.m[3][0] = translation.x;
  mTransform.m[3][1] = translation.y;
  mTransform.m[3][2] = translation.z;
}

void DoNothing::SetPosition(const Vector3& position) {
  if (!IsFinite(ToPhysVector3(position))) {
    Log(LogOnce, "DoNothing.SetPosition ignored a non-finite position.\n");
    return;
  }
  mPosition = ToPhysVector3(position);
  RebuildTransform();
}

void DoNothing::SetRotation(const Vector3& rotation) {
  if (!IsFinite(ToPhysVector3(rotation))) {
    Log(LogOnce, "DoNothing.SetRotation ignored non-finite angles.\n");
    return;
  }
  mRotation = ToPhysVector3(rotation);
  RebuildTransform();
}

int DoNothing::GetNumCollisions() { return 0; }

CollisionEntry DoNothing::GetCollision(int index) {
  // With zero collisions, every index is out of range.
  Log(LogOnce, "DoNothing.GetCollision: index %d is outside the 0 collision(s).\n", index);
  return CollisionEntry();
}

Vector3 DoNothing::NormalisedRow(int row) const {
  const PhysVector3 axis(mTransform.m[row][0], mTransform.m[row][1], mTransform.m[row][2]);
  const float length = Length(axis);
  // A zero row gives a zero vector instead of a division by zero.
  return length > 0.0f ? ToVector3(axis * (1.0f / length)) : Vector3();
}

Vector3 DoNothing::GetForward() { return NormalisedRow(2); }
Vector3 DoNothing::GetUp() { return NormalisedRow(1); }
Vector3 DoNothing::GetRight() { return NormalisedRow(0); }

}  // namespace Nimbic
