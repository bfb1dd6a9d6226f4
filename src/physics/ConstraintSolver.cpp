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

// The separation speed a penetration row may ask of the velocities when impulses are split: what
// a resting contact's bias reaches, well under what a landing drives.
constexpr float kMaxSeparationSpeed = 0.2f;

PhysVector3 Divided(const PhysVector3& v, float d) { return {v.x / d, v.y / d, v.z / d}; }

// std::min and std::max on values, in the same order of comparison: taken by reference, the
// compiler picks an address and loads through it instead of comparing registers.
float Smaller(float a, float b) { return b < a ? b : a; }
float Larger(float a, float b) { return a < b ? b : a; }

// value held within [lower, upper]; a NaN (a zero diagonal with nothing to correct) gives lower,
// i.e. no force, as every comparison with it is false.
float Clamped(float value, float lower, float upper) {
  const float capped = upper < value ? upper : value;
  return lower < capped ? capped : lower;
}

}  // namespace

// Bodies join in the order their first row names them; -1, missing and non-constrainable bodies
// take no part.
int ConstraintSolver::ParticipantIndex(PhysicsSystem& system, std::int32_t id, float dt) {
  PhysicsObject* object = system.GetBody(id);
  if (object == nullptr || !object->IsConstrainable()) return -1;
  if (mIndexById[id] >= 0) return mIndexById[id];

  Participant p;
  p.body = static_cast<ConstrainablePhysicsObject*>(object);
  p.inverseMass = p.body->GetInverseMass();
  p.body->GetInverseInertia(p.inverseInertia);
  BodyState state;
  p.body->GetState(state);
  p.frame = BodyFrame::Of(state);
  p.body->ComputeForces(state, 0.0f, p.force, p.torque);
  p.unconstrainedLinear = Divided(state.velocity, dt) + p.force * p.inverseMass;
  p.unconstrainedAngular = Divided(state.angularVelocity, dt) + p.inverseInertia.TransformNormal(p.torque);
  const int index = static_cast<int>(mParticipants.size());
  mParticipants.push_back(p);
  mIndexById[id] = index;
  return index;
}

ConstraintSolver::Half ConstraintSolver::PrepareHalf(const Participant& p, const PhysVector3& linear,
                                                     const PhysVector3& angular, float& diagonal,
                                                     float& velocityTerm) {
  const PhysVector3 linearB = linear * p.inverseMass;
  const PhysVector3 angularB = p.inverseInertia.TransformNormal(angular);
  diagonal += Dot(linear, linearB) + Dot(angular, angularB);
  velocityTerm += Dot(linear, p.unconstrainedLinear) + Dot(angular, p.unconstrainedAngular);
  return {{linear, angular}, {linearB, angularB}};
}

void ConstraintSolver::Prepare(PhysicsSystem& system, const std::vector<std::unique_ptr<Constraint>>& constraints,
                               float dt) {
  mParticipants.clear();
  mIndexById.assign(static_cast<std::size_t>(system.GetIdLimit()), -1);
  mJacobians.resize(constraints.size());
  mRows.resize(constraints.size());
  mSecondHalves.resize(constraints.size());
  mLambdas.resize(constraints.size());
  BodyState worldState;
  system.GetConstrainable(-1)->GetState(worldState);
  mWorldFrame = BodyFrame::Of(worldState);
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    const Constraint& constraint = *constraints[i];
    Row& row = mRows[i];
    row.firstBody = ParticipantIndex(system, constraint.GetBodyA(), dt);
    row.secondBody = ParticipantIndex(system, constraint.GetBodyB(), dt);
    constraint.BuildRow(row.firstBody >= 0 ? mParticipants[row.firstBody].frame : mWorldFrame,
                        row.secondBody >= 0 ? mParticipants[row.secondBody].frame : mWorldFrame, mJacobians[i]);
    const int rowsBack = constraint.GetLoadRowsBack();
    const int loadRowCount = constraint.GetLoadRowCount();
    const bool loadRowsHere = loadRowCount > 0 && rowsBack >= loadRowCount && static_cast<std::size_t>(rowsBack) <= i;
    row.loadRow = loadRowsHere ? static_cast<int>(i) - rowsBack : 0;
    row.loadRowCount = loadRowsHere ? loadRowCount : 0;
    const ContactKey* key = constraint.GetContactKey();
    if (key == nullptr)
      mLambdas[i] = constraint.GetLambda();
    else
      mLambdas[i] = mWarmStarting ? mContactForces.Find(*key) : 0.0f;
  }
  mAccel.assign(mParticipants.size(), Accel());
  mPositionRows.clear();

  for (std::size_t i = 0; i < mRows.size(); ++i) {
    Row& row = mRows[i];
    const float lambda = mLambdas[i];
    const JacobianRow& j = mJacobians[i];
    Half halfA, halfB;
    float diagonal = 0.0f;
    float velocityTerm = 0.0f;
    const int a = row.firstBody;
    const int b = row.secondBody;
    if (a >= 0) {
      halfA = PrepareHalf(mParticipants[a], j.linearA, j.angularA, diagonal, velocityTerm);
      mAccel[a].AddScaled(halfA.b, lambda);
    }
    if (b >= 0) {
      halfB = PrepareHalf(mParticipants[b], j.linearB, j.angularB, diagonal, velocityTerm);
      mAccel[b].AddScaled(halfB.b, lambda);
    }
    // Multiplied by in every round rather than divided by: a division would stand in the chain
    // from one row to the next. A zero diagonal gives an infinite inverse, as dividing by it would.
    row.inverseDiagonal = 1.0f / diagonal;
    float bias = j.bias;
    const ContactKey* key = constraints[i]->GetContactKey();
    // Split impulses: a penetration row asks for at most kMaxSeparationSpeed through the bodies'
    // velocities and moves them out of the rest of the depth in a second solve that changes
    // positions only, so a deep contact does not leave a separation speed that outlives the
    // overlap (a landing box rebounding).
    if (key != nullptr && key->row == ContactKey::kPenetration && bias > kMaxSeparationSpeed) {
      mPositionRows.push_back({static_cast<int>(i), (bias - kMaxSeparationSpeed) / dt, 0.0f});
      bias = kMaxSeparationSpeed;
    }
    row.eta = bias / dt - velocityTerm;
    row.lowerBound = j.lowerBound;
    row.upperBound = j.upperBound;
    row.loadShare = j.loadShare;
    // Sums start from 0 either way, so moving a lone second body into the first half changes no bit.
    if (a < 0) {
      row.first = halfB;
      row.firstBody = b;
      row.secondBody = -1;
    } else {
      row.first = halfA;
      mSecondHalves[i] = halfB;
    }
  }
}

void ConstraintSolver::Iterate() {
  // Held in locals: the accelerations are written through bytes, which could be any member.
  const Row* rows = mRows.data();
  Accel* accel = mAccel.data();
  const Half* secondHalves = mSecondHalves.data();
  float* lambdas = mLambdas.data();
  const std::size_t rowCount = mRows.size();
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (std::size_t i = 0; i < rowCount; ++i) {
      const Row& row = rows[i];
      float jacobianTimesAccel = 0.0f;
      if (row.firstBody >= 0) jacobianTimesAccel += row.first.j.Dot(accel[row.firstBody]);
      if (row.secondBody >= 0) jacobianTimesAccel += secondHalves[i].j.Dot(accel[row.secondBody]);
      const float delta = (row.eta - jacobianTimesAccel - kResidualSlack) * row.inverseDiagonal;
      const float candidate = lambdas[i] + delta;
      // A friction row holds at most its share of what its contact's penetration rows carry now.
      float upperBound = row.upperBound;
      if (row.loadRowCount > 0) {
        float load = 0.0f;
        for (int k = 0; k < row.loadRowCount; ++k) load += lambdas[row.loadRow + k];
        upperBound = Smaller(upperBound, row.loadShare * load);
      }
      const float lambda = Clamped(candidate, row.lowerBound, upperBound);
      const float change = lambda - lambdas[i];
      if (row.firstBody >= 0) accel[row.firstBody].AddScaled(row.first.b, change);
      if (row.secondBody >= 0) accel[row.secondBody].AddScaled(secondHalves[i].b, change);
      lambdas[i] = lambda;
    }
  }
}

// The rows that were too deep solved once more with their remaining bias alone, from rest: the
// result is a speed per body that would take them out, applied to the positions only.
void ConstraintSolver::CorrectPositions(float dt) {
  if (mPositionRows.empty()) return;
  mPositionAccel.assign(mParticipants.size(), Accel());
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (PositionRow& position : mPositionRows) {
      const Row& row = mRows[position.row];
      float jacobianTimesAccel = 0.0f;
      if (row.firstBody >= 0) jacobianTimesAccel += row.first.j.Dot(mPositionAccel[row.firstBody]);
      if (row.secondBody >= 0)
        jacobianTimesAccel += mSecondHalves[position.row].j.Dot(mPositionAccel[row.secondBody]);
      const float candidate = position.lambda + (position.eta - jacobianTimesAccel) * row.inverseDiagonal;
      // A NaN gives no push, as every comparison with it is false.
      const float lambda = Larger(0.0f, candidate);
      const float change = lambda - position.lambda;
      if (row.firstBody >= 0) mPositionAccel[row.firstBody].AddScaled(row.first.b, change);
      if (row.secondBody >= 0)
        mPositionAccel[row.secondBody].AddScaled(mSecondHalves[position.row].b, change);
      position.lambda = lambda;
    }
  }
  // The accelerations held for one step give the speed; that speed for one step the offset.
  const float dt2 = dt * dt;
  for (std::size_t k = 0; k < mParticipants.size(); ++k) {
    const PhysVector3 linear = mPositionAccel[k].Linear();
    const PhysVector3 angular = mPositionAccel[k].Angular();
    if (Dot(linear, linear) > 0.0f || Dot(angular, angular) > 0.0f)
      mParticipants[k].body->CorrectPosition(linear * dt2, angular * dt2);
  }
}

void ConstraintSolver::ApplyForces() {
  for (std::size_t i = 0; i < mRows.size(); ++i) {
    const Row& row = mRows[i];
    if (row.firstBody >= 0) {
      mParticipants[row.firstBody].constraintForce += row.first.j.Linear() * mLambdas[i];
      mParticipants[row.firstBody].constraintTorque += row.first.j.Angular() * mLambdas[i];
    }
    if (row.secondBody >= 0) {
      mParticipants[row.secondBody].constraintForce += mSecondHalves[i].j.Linear() * mLambdas[i];
      mParticipants[row.secondBody].constraintTorque += mSecondHalves[i].j.Angular() * mLambdas[i];
    }
  }
  for (Participant& p : mParticipants) {
    p.body->AddForce(p.constraintForce);
    p.body->AddTorque(p.constraintTorque);
  }
}

// The step is fixed, so a force carries over to the next step as it is. A non-finite force is not
// kept: it would poison every later solve of that contact. The contacts of sleeping bodies keep the
// forces they had when they fell asleep, so a pile that wakes starts from them.
void ConstraintSolver::KeepContactForces(const PhysicsSystem& system,
                                         const std::vector<std::unique_ptr<Constraint>>& constraints) {
  mSolvedScratch.clear();
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    const ContactKey* key = constraints[i]->GetContactKey();
    if (key != nullptr && std::isfinite(mLambdas[i])) mSolvedScratch.emplace_back(*key, mLambdas[i]);
  }
  if (system.AnyAsleep()) {
    mContactForces.CopyWhere(
        [&system](const ContactKey& key) { return system.IsAsleep(key.first) || system.IsAsleep(key.second); },
        mSolvedScratch);
  }
  mContactForces.Replace(mSolvedScratch);
}

void ConstraintSolver::Solve(PhysicsSystem& system, std::vector<std::unique_ptr<Constraint>>& constraints,
                             float dt) {
  Prepare(system, constraints, dt);
  Iterate();
  ApplyForces();
  CorrectPositions(dt);
  KeepContactForces(system, constraints);
  std::erase_if(constraints, [](const std::unique_ptr<Constraint>& c) { return c->IsTemporary(); });
}

}  // namespace Nimbic
