/*
 * Adapts DynamicObject to the engine: each method converts between the engine's Vector3 and
 * PhysVector3 and forwards to the DynamicObject base. The short constructor looks up the physics
 * system and delegates to the long one. The long one names the component "DynamicObject" and, when
 * UseClassTable returns true, registers the transform, position and velocity getters as named
 * functions other components can call.
 */
#include "physics/PhysicsDynamicObject.h"

#include "physics/ComponentSupport.h"

namespace Nimbic {

PhysicsDynamicObject::PhysicsDynamicObject(Object* parent, const Vector3& position, const Vector3& dimensions)
    : PhysicsDynamicObject(parent, FindPhysicsSystem(), position, dimensions) {}

PhysicsDynamicObject::PhysicsDynamicObject(Object* parent, PhysicsSystem& system, const Vector3& position,
                                           const Vector3& dimensions)
    : BodyComponent(parent, "DynamicObject", system, ToPhysVector3(position), ToPhysVector3(dimensions)) {
  if (UseClassTable<PhysicsDynamicObject>()) {
    NIMBIC_REGISTER_FUNCTION(&PhysicsDynamicObject::GetWorldTransform);
    NIMBIC_REGISTER_FUNCTION(&PhysicsDynamicObject::GetPosition);
    NIMBIC_REGISTER_FUNCTION(&PhysicsDynamicObject::GetVelocity);
  }
}

// Reads the interpolated position, not the last stepped state.
Vector3 PhysicsDynamicObject::GetPosition() { return ToVector3(GetInterpolatedPosition()); }
Vector3 PhysicsDynamicObject::GetVelocity() { return ToVector3(GetCurrentVelocity()); }
void PhysicsDynamicObject::SetVelocity(const Vector3& velocity) { DynamicObject::SetVelocity(ToPhysVector3(velocity)); }
void PhysicsDynamicObject::SetPosition(const Vector3& position) { DynamicObject::SetPosition(ToPhysVector3(position)); }
void PhysicsDynamicObject::SetOrientation(const Vector3& angles) { DynamicObject::SetOrientation(ToPhysVector3(angles)); }

void PhysicsDynamicObject::SetLockedMode(bool locked) { DynamicObject::SetLockedMode(locked); }

}  // namespace Nimbic
