#pragma once
// The single immovable, constrainable body: the solver's stand-in for every body it may not move
// (static geometry, meshes, avatars, missing ids). Created last by the system, so it takes id 0.
#include "physics/ConstrainablePhysicsObject.h"

namespace Nimbic {

class World final : public ConstrainablePhysicsObject {
 public:
  explicit World(PhysicsSystem& system);

  void GetState(BodyState& out) const override { GetDefaultState(out); }
  void Update(float dt) override { (void)dt; }

  float GetInverseMass() const override { return 0.0f; }
  void GetInverseInertia(PhysMatrix4& out) const override;
  void ComputeForces(const BodyState& state, float t, PhysVector3& force, PhysVector3& torque) override;
  void AddForce(const PhysVector3& force) override { (void)force; }
  void AddTorque(const PhysVector3& torque) override { (void)torque; }
};

}  // namespace Nimbic
