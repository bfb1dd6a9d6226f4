/*
 * Script-facing avatar component. It converts script Vector3 values to and from PhysVector3 and
 * forwards each call to the Avatar base. The short constructor finds the physics system itself and
 * delegates to the full one. The orientation calls are aliases of the rotation calls.
 */
#include "physics/PhysicsAvatar.h"

#include "physics/ComponentSupport.h"

namespace Nimbic {

PhysicsAvatar::PhysicsAvatar(Object* parent, Vector3 position, float height, float stepHeight, float radius, float mass)
    : PhysicsAvatar(parent, FindPhysicsSystem(), position, height, stepHeight, radius, mass) {}

PhysicsAvatar::PhysicsAvatar(Object* parent, PhysicsSystem& system, Vector3 position, float height, float stepHeight,
                             float radius, float mass)
    : BodyComponent(parent, "Avatar", system, ToPhysVector3(position), height, stepHeight, radius, mass) {
  // Only the transform, position and velocity getters are registered for scripts, and only when
  // this class uses a class table.
  if (UseClassTable<PhysicsAvatar>()) {
    NIMBIC_REGISTER_FUNCTION(&PhysicsAvatar::GetWorldTransform);
    NIMBIC_REGISTER_FUNCTION(&PhysicsAvatar::GetPosition);
    NIMBIC_REGISTER_FUNCTION(&PhysicsAvatar::GetVelocity);
  }
}

Vector3 PhysicsAvatar::GetPosition() { return ToVector3(Avatar::GetPosition()); }
Vector3 PhysicsAvatar::GetVelocity() { return ToVector3(Avatar::GetVelocity()); }
void PhysicsAvatar::SetMaxMoveSpeed(float speed) { Avatar::SetMaxMoveSpeed(speed); }
void PhysicsAvatar::Move(const Vector3& velocity) { Avatar::Move(ToPhysVector3(velocity)); }

void PhysicsAvatar::SetVelocityInDirection(const Vector3& velocity, const Vector3& direction) {
  Avatar::SetVelocityInDirection(ToPhysVector3(velocity), ToPhysVector3(direction));
}

void PhysicsAvatar::Displace(const Vector3& offset) { Avatar::Displace(ToPhysVector3(offset)); }
void PhysicsAvatar::SetRotation(float degrees) { Avatar::SetRotation(degrees); }
// Same call as SetRotation, so both take degrees.
void PhysicsAvatar::SetOrientation(float degrees) { Avatar::SetRotation(degrees); }
float PhysicsAvatar::GetRotation() { return Avatar::GetRotation(); }
// Returns the same value as GetRotation.
float PhysicsAvatar::GetOrientation() { return Avatar::GetRotation(); }
void PhysicsAvatar::SetPosition(const Vector3& position) { Avatar::SetPosition(ToPhysVector3(position)); }
void PhysicsAvatar::SetVelocity(const Vector3& velocity) { Avatar::SetVelocity(ToPhysVector3(velocity)); }
bool PhysicsAvatar::IsOnGround() { return Avatar::IsOnGround(); }

}  // namespace Nimbic
