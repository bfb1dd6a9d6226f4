#pragma once
// Projected Gauss-Seidel over the Jacobian rows of every live constraint, solved for forces
// (Catto's iterative formulation), 20 rounds whatever the convergence. Contact rows start from
// the force the same contact had in the last step (warm starting), each bound applying to the
// total force. The forces go into the bodies' accumulators before integration; temporary
// constraints are destroyed afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/ContactForceCache.h"
#include "physics/JacobianRow.h"
#include "physics/PhysMatrix4.h"

namespace Nimbic {

class Constraint;
class ConstrainablePhysicsObject;
class PhysicsSystem;

class ConstraintSolver {
 public:
  void Solve(PhysicsSystem& system, std::vector<std::unique_ptr<Constraint>>& constraints, float dt);
  // Off, every contact row starts from zero, as a cold solve; on by default.
  void SetWarmStarting(bool enabled) { mWarmStarting = enabled; }

 private:
  // One body taking part in this solve.
  struct Participant {
    ConstrainablePhysicsObject* body = nullptr;
    float inverseMass = 0.0f;
    PhysMatrix4 inverseInertia;
    PhysVector3 velocity, angularVelocity;
    PhysVector3 force, torque;
    // Σ Bᵢ λᵢ over the rows touching this body.
    PhysVector3 linearAccel, angularAccel;
    PhysVector3 constraintForce, constraintTorque;
  };
  // One row with its two (optional) participants and its M⁻¹Jᵀ halves.
  struct Row {
    JacobianRow jacobian;
    int a = -1;
    int b = -1;
    PhysVector3 linearBA, angularBA, linearBB, angularBB;
    float diagonal = 0.0f;
    float eta = 0.0f;
    float lambda = 0.0f;
  };

  int ParticipantIndex(PhysicsSystem& system, std::int32_t id);
  void Prepare(PhysicsSystem& system, const std::vector<std::unique_ptr<Constraint>>& constraints, float dt);
  void Iterate();
  void ApplyForces();
  void KeepContactForces(const std::vector<std::unique_ptr<Constraint>>& constraints);

  std::vector<Participant> mParticipants;
  // Participant index by body id, -1 for a body not (yet) taking part.
  std::vector<int> mIndexById;
  std::vector<Row> mRows;
  ContactForceCache mContactForces;
  std::vector<std::pair<ContactKey, float>> mSolvedScratch;
  bool mWarmStarting = true;
};

}  // namespace Nimbic
