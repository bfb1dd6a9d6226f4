/*
 * Gives the immovable world body no forces, torques or inverse inertia.
 */
#include "physics/World.h"

#include "physics/PhysicsTypeId.h"

namespace Nimbic {

World::World(PhysicsSystem& system) : ConstrainablePhysicsObject(system, PhysicsTypeId<World>()) {}

// Only the last diagonal entry is 1; the rotational part stays zero.
void World::GetInverseInertia(PhysMatrix4& out) const { out = PhysMatrix4::Diagonal(0.0f, 0.0f, 0.0f, 1.0f); }

void World::ComputeForces(const BodyState& state, float t, PhysVector3& force, PhysVector3& torque) {
  (void)state;
  (void)t;
  force = PhysVector3();
  torque = PhysVector3();
}

}  // namespace Nimbic
