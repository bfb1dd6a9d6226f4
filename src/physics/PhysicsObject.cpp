/*
 * Gives every body its registration with a system and the do-nothing defaults: a zero derivative
 * and default state, a ray miss, no convex shape and no triangles.
 */
#include "physics/PhysicsObject.h"

#include "physics/PhysicsSystem.h"
#include "physics/RayTest.h"

namespace Nimbic {

PhysicsObject::PhysicsObject(PhysicsSystem& system, int typeId, bool constrainable)
    : mTypeId(typeId), mConstrainable(constrainable), mSystem(&system) {
  // The system hands out the id here, and it stays fixed for the body's life.
  mInstanceId = system.Register(*this);
}

PhysicsObject::~PhysicsObject() {
  // mSystem is null once a system destroyed first has detached the body, so unregistering is
  // skipped.
  if (mSystem != nullptr) mSystem->Unregister(mInstanceId);
}

void PhysicsObject::Derive(const BodyState& state, float t, BodyDerivative& out) {
  (void)state;
  (void)t;
  out = BodyDerivative();
}

void PhysicsObject::GetDefaultState(BodyState& out) const { out = BodyState(); }

float PhysicsObject::RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) {
  (void)origin;
  (void)direction;
  (void)hitPoint;
  return Collision::kRayMiss;
}

bool PhysicsObject::GetCollisionShape(Collision::ConvexShape& out) const {
  (void)out;
  return false;
}

void PhysicsObject::QueryTriangles(const PhysVector3& boxCentre, const PhysVector3& boxHalfExtents,
                                   std::vector<ContactTriangle>& out) const {
  (void)boxCentre;
  (void)boxHalfExtents;
  (void)out;
}

}  // namespace Nimbic
