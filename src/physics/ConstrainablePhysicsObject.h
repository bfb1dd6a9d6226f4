#pragma once
// A body the constraint solver may push: it has mass, inertia and force accumulators.
#include "physics/PhysMatrix4.h"
#include "physics/PhysicsObject.h"

namespace Nimbic {

class ConstrainablePhysicsObject : public PhysicsObject {
 public:
  ConstrainablePhysicsObject(PhysicsSystem& system, int typeId) : PhysicsObject(system, typeId, true) {}

  virtual float GetInverseMass() const = 0;
  // Body frame, diagonal.
  virtual void GetInverseInertia(PhysMatrix4& out) const = 0;
  // Own and global forces and torques at a trial state, t seconds into the step.
  virtual void ComputeForces(const BodyState& state, float t, PhysVector3& force, PhysVector3& torque) = 0;
  virtual void AddForce(const PhysVector3& force) = 0;
  virtual void AddTorque(const PhysVector3& torque) = 0;
  // Moves the body out of a contact without giving it speed: offset added to its position, turn
  // (body frame, like the angular velocity) to its orientation. The World stays.
  virtual void CorrectPosition(const PhysVector3& offset, const PhysVector3& turn) {
    (void)offset;
    (void)turn;
  }
};

}  // namespace Nimbic
