#include "physics/ConstraintSolver.h"

#include <algorithm>
#include <cmath>

#include "physics/ConstrainablePhysicsObject.h"
#include "physics/Constraint.h"
#include "physics/PhysicsSystem.h"

namespace Nimbic {

namespace {

constexpr int kIterations = 20;
// Taken off every row's residual (the float epsilon), so a row that is exactly met lets its force
// fall by a hair rather than hold it from rounding noise.
constexpr float kResidualSlack = 1.1920929e-07f;

PhysVector3 Divided(const PhysVector3& v, float d) { return {v.x / d, v.y / d, v.z / d}; }

}  // namespace

// Bodies join in the order their first row names them; -1, missing and non-constrainable bodies
// take no part.
int ConstraintSolver::ParticipantIndex(PhysicsSystem& system, std::int32_t id) {
  PhysicsObject* object = system.GetBody(id);
  if (object == nullptr || !object->IsConstrainable()) return -1;
  if (mIndexById[id] >= 0) return mIndexById[id];

  Participant p;
  p.body = static_cast<ConstrainablePhysicsObject*>(object);
  p.inverseMass = p.body->GetInverseMass();
  p.body->GetInverseInertia(p.inverseInertia);
  BodyState state;
  p.body->GetState(state);
  p.velocity = state.velocity;
  p.angularVelocity = state.angularVelocity;
  p.body->ComputeForces(state, 0.0f, p.force, p.torque);
  const int index = static_cast<int>(mParticipants.size());
  mParticipants.push_back(p);
  mIndexById[id] = index;
  return index;
}

void ConstraintSolver::Prepare(PhysicsSystem& system, const std::vector<std::unique_ptr<Constraint>>& constraints,
                               float dt) {
  mParticipants.clear();
  mIndexById.assign(static_cast<std::size_t>(system.GetIdLimit()), -1);
  mRows.clear();
  mRows.reserve(constraints.size());
  for (const auto& constraint : constraints) {
    Row row;
    constraint->BuildRow(row.jacobian);
    row.a = ParticipantIndex(system, constraint->GetBodyA());
    row.b = ParticipantIndex(system, constraint->GetBodyB());
    const ContactKey* key = constraint->GetContactKey();
    if (key == nullptr)
      row.lambda = constraint->GetLambda();
    else
      row.lambda = mWarmStarting ? mContactForces.Find(*key) : 0.0f;
    mRows.push_back(row);
  }

  for (Row& row : mRows) {
    const JacobianRow& j = row.jacobian;
    float diagonal = 0.0f;
    float velocityTerm = 0.0f;
    if (row.a >= 0) {
      const Participant& p = mParticipants[row.a];
      row.linearBA = j.linearA * p.inverseMass;
      row.angularBA = p.inverseInertia.TransformNormal(j.angularA);
      diagonal += Dot(j.linearA, row.linearBA) + Dot(j.angularA, row.angularBA);
      velocityTerm += Dot(j.linearA, Divided(p.velocity, dt) + p.force * p.inverseMass) +
                      Dot(j.angularA, Divided(p.angularVelocity, dt) + p.inverseInertia.TransformNormal(p.torque));
    }
    if (row.b >= 0) {
      const Participant& p = mParticipants[row.b];
      row.linearBB = j.linearB * p.inverseMass;
      row.angularBB = p.inverseInertia.TransformNormal(j.angularB);
      diagonal += Dot(j.linearB, row.linearBB) + Dot(j.angularB, row.angularBB);
      velocityTerm += Dot(j.linearB, Divided(p.velocity, dt) + p.force * p.inverseMass) +
                      Dot(j.angularB, Divided(p.angularVelocity, dt) + p.inverseInertia.TransformNormal(p.torque));
    }
    row.diagonal = diagonal;
    row.eta = j.bias / dt - velocityTerm;
    if (row.a >= 0) {
      mParticipants[row.a].linearAccel += row.linearBA * row.lambda;
      mParticipants[row.a].angularAccel += row.angularBA * row.lambda;
    }
    if (row.b >= 0) {
      mParticipants[row.b].linearAccel += row.linearBB * row.lambda;
      mParticipants[row.b].angularAccel += row.angularBB * row.lambda;
    }
  }
}

void ConstraintSolver::Iterate() {
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (Row& row : mRows) {
      const JacobianRow& j = row.jacobian;
      float jacobianTimesAccel = 0.0f;
      if (row.a >= 0) {
        const Participant& p = mParticipants[row.a];
        jacobianTimesAccel += Dot(j.linearA, p.linearAccel) + Dot(j.angularA, p.angularAccel);
      }
      if (row.b >= 0) {
        const Participant& p = mParticipants[row.b];
        jacobianTimesAccel += Dot(j.linearB, p.linearAccel) + Dot(j.angularB, p.angularAccel);
      }
      const float delta = (row.eta - jacobianTimesAccel - kResidualSlack) / row.diagonal;
      const float candidate = row.lambda + delta;
      // A zero diagonal gives NaN: the row then exerts its lower bound, i.e. no force.
      const float lambda =
          std::isnan(candidate) ? j.lowerBound : std::max(j.lowerBound, std::min(j.upperBound, candidate));
      const float change = lambda - row.lambda;
      if (row.a >= 0) {
        mParticipants[row.a].linearAccel += row.linearBA * change;
        mParticipants[row.a].angularAccel += row.angularBA * change;
      }
      if (row.b >= 0) {
        mParticipants[row.b].linearAccel += row.linearBB * change;
        mParticipants[row.b].angularAccel += row.angularBB * change;
      }
      row.lambda = lambda;
    }
  }
}

void ConstraintSolver::ApplyForces() {
  for (const Row& row : mRows) {
    const JacobianRow& j = row.jacobian;
    if (row.a >= 0) {
      mParticipants[row.a].constraintForce += j.linearA * row.lambda;
      mParticipants[row.a].constraintTorque += j.angularA * row.lambda;
    }
    if (row.b >= 0) {
      mParticipants[row.b].constraintForce += j.linearB * row.lambda;
      mParticipants[row.b].constraintTorque += j.angularB * row.lambda;
    }
  }
  for (Participant& p : mParticipants) {
    p.body->AddForce(p.constraintForce);
    p.body->AddTorque(p.constraintTorque);
  }
}

// The step is fixed, so a force carries over to the next step as it is. A non-finite force is not
// kept: it would poison every later solve of that contact.
void ConstraintSolver::KeepContactForces(const std::vector<std::unique_ptr<Constraint>>& constraints) {
  mSolvedScratch.clear();
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    const ContactKey* key = constraints[i]->GetContactKey();
    if (key != nullptr && std::isfinite(mRows[i].lambda)) mSolvedScratch.emplace_back(*key, mRows[i].lambda);
  }
  mContactForces.Replace(mSolvedScratch);
}

void ConstraintSolver::Solve(PhysicsSystem& system, std::vector<std::unique_ptr<Constraint>>& constraints,
                             float dt) {
  Prepare(system, constraints, dt);
  Iterate();
  ApplyForces();
  KeepContactForces(constraints);
  std::erase_if(constraints, [](const std::unique_ptr<Constraint>& c) { return c->IsTemporary(); });
}

}  // namespace Nimbic
