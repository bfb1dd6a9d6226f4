/*
 * Builds an immovable box body component. The constructors convert position, orientation and
 * dimensions to PhysVector3 for the StaticObject base, and the first one takes its system from
 * FindPhysicsSystem. GetPosition converts the base's position back to Vector3, while velocity is a
 * default Vector3.
 */
#include "physics/PhysicsStaticObject.h"

#include "physics/ComponentSupport.h"

namespace Nimbic {

PhysicsStaticObject::PhysicsStaticObject(Object* parent, const Vector3& position, const Vector3& orientation,
                                         const Vector3& dimensions)
    : PhysicsStaticObject(parent, FindPhysicsSystem(), position, orientation, dimensions) {}

PhysicsStaticObject::PhysicsStaticObject(Object* parent, PhysicsSystem& system, const Vector3& position,
                                         const Vector3& orientation, const Vector3& dimensions)
    : BodyComponent(parent, "StaticObject", system, ToPhysVector3(position), ToPhysVector3(orientation),
                    ToPhysVector3(dimensions)) {
  // Position, velocity and world transform become named functions only when UseClassTable reports
  // true.
  if (UseClassTable<PhysicsStaticObject>()) {
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticObject::GetWorldTransform);
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticObject::GetPosition);
    NIMBIC_REGISTER_FUNCTION(&PhysicsStaticObject::GetVelocity);
  }
}

Vector3 PhysicsStaticObject::GetPosition() { return ToVector3(StaticObject::GetPosition()); }
Vector3 PhysicsStaticObject::GetVelocity() { return Vector3(); }

}  // namespace Nimbic
