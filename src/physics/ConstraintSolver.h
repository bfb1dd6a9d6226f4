#pragma once
// Projected Gauss-Seidel over the Jacobian rows of every live constraint, solved for forces
// (Catto's iterative formulation), 20 rounds whatever the convergence. Contact rows start from
// the force the same contact had in the last step (warm starting), each bound applying to the
// total force; a friction row's upper bound also follows, round by round, the force its contact's
// penetration rows carry. The forces go into the bodies' accumulators before integration; temporary
// constraints are destroyed afterwards. A contact deeper than a resting one is pushed out partly by
// moving its bodies directly (split impulses), so the push leaves no speed behind.
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/BodyFrame.h"
#include "physics/ContactForceCache.h"
#include "physics/InterleavedPair.h"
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
    // Its state and rotation, which every row it takes part in reads.
    BodyFrame frame;
    PhysVector3 force, torque;
    // v / dt + M⁻¹ F: its velocity at the end of the step without constraints, over dt, the same
    // for every row it takes part in.
    PhysVector3 unconstrainedLinear, unconstrainedAngular;
    PhysVector3 constraintForce, constraintTorque;
  };
  // Σ Bᵢ λᵢ over the rows touching a participant (linear and angular): the only body data the
  // rounds touch, kept apart so that they run through a small array.
  using Accel = InterleavedPair;
  // One body's half of a row: its Jacobian and its M⁻¹Jᵀ.
  struct Half {
    InterleavedPair j, b;
  };
  // A row as the rounds read it. A row with one moving body holds it in its first half, so a row
  // against static geometry touches nothing else; the second half, when there is one, is kept
  // beside it in mSecondHalves.
  struct Row {
    Half first;
    int firstBody = -1;
    int secondBody = -1;
    float eta = 0.0f;
    float inverseDiagonal = 0.0f;
    float lowerBound = 0.0f;
    float upperBound = 0.0f;
    // A friction row's load rows (a count of 0: none) and its share of their force as a bound.
    int loadRow = 0;
    int loadRowCount = 0;
    float loadShare = 0.0f;
  };

  // A penetration row's share of its bias that is corrected in position.
  struct PositionRow {
    int row = 0;
    float eta = 0.0f;
    float lambda = 0.0f;
  };

  int ParticipantIndex(PhysicsSystem& system, std::int32_t id, float dt);
  // One body's half of a row (its Jacobian and M⁻¹Jᵀ), adding its share of the row's diagonal
  // J M⁻¹ Jᵀ and of J·(v / dt + M⁻¹ F).
  static Half PrepareHalf(const Participant& p, const PhysVector3& linear, const PhysVector3& angular,
                          float& diagonal, float& velocityTerm);
  void Prepare(PhysicsSystem& system, const std::vector<std::unique_ptr<Constraint>>& constraints, float dt);
  void Iterate();
  void ApplyForces();
  void CorrectPositions(float dt);
  void KeepContactForces(const PhysicsSystem& system, const std::vector<std::unique_ptr<Constraint>>& constraints);

  std::vector<Participant> mParticipants;
  // What a row's body that takes no part reads: the World.
  BodyFrame mWorldFrame;
  // Participant index by body id, -1 for a body not (yet) taking part.
  std::vector<int> mIndexById;
  std::vector<JacobianRow> mJacobians;
  std::vector<Row> mRows;
  std::vector<Half> mSecondHalves;
  // Each row's force, apart from the rows so that a friction row sums its load from one line.
  std::vector<float> mLambdas;
  std::vector<Accel> mAccel;
  std::vector<PositionRow> mPositionRows;
  std::vector<Accel> mPositionAccel;
  ContactForceCache mContactForces;
  std::vector<std::pair<ContactKey, float>> mSolvedScratch;
  bool mWarmStarting = true;
};

}  // namespace Nimbic
