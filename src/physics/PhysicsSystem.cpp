#include "physics/PhysicsSystem.h"

#include <cmath>

#include "engine/Log.h"
#include "physics/Constraint.h"
#include "physics/IntegrateRK4.h"
#include "physics/PhysicsObject.h"
#include "physics/RayTest.h"
#include "physics/World.h"

namespace Nimbic {

PhysicsSystem::PhysicsSystem() : mIntegrator(std::make_unique<IntegrateRK4>()) {
  // Last, so the World takes id 0.
  mWorld = std::make_unique<World>(*this);
}

PhysicsSystem::~PhysicsSystem() {
  mIntegrator.reset();
  mWorld.reset();
  mConstraints.clear();
  // Each body's destructor takes it out of the map (a body embedded in a component takes the
  // whole component with it).
  while (!mBodies.empty()) delete mBodies.begin()->second;
}

std::int32_t PhysicsSystem::Register(PhysicsObject& body) {
  const std::int32_t id = mNextInstanceId++;
  mBodies.emplace(id, &body);
  return id;
}

void PhysicsSystem::Unregister(std::int32_t id) { mBodies.erase(id); }

void PhysicsSystem::AddConstraint(Constraint* constraint) { mConstraints.emplace_back(constraint); }

PhysicsObject* PhysicsSystem::GetBody(std::int32_t id) const {
  auto found = mBodies.find(id);
  return found == mBodies.end() ? nullptr : found->second;
}

PhysicsObject* PhysicsSystem::GetConstrainable(std::int32_t id) const {
  PhysicsObject* body = id == -1 ? nullptr : GetBody(id);
  return body != nullptr && body->IsConstrainable() ? body : mWorld.get();
}

void PhysicsSystem::SolveConstraints(float dt) { mSolver.Solve(*this, mConstraints, dt); }

// Every pair (a, b) with a before b in id order, through the dispatch table.
void PhysicsSystem::TestPairs() {
  mStepBodies.clear();
  for (const auto& [id, body] : mBodies) mStepBodies.push_back(body);
  const std::size_t count = mStepBodies.size();
  for (std::size_t i = 0; i < count; ++i) {
    PhysicsObject& a = *mStepBodies[i];
    for (std::size_t j = i + 1; j < count; ++j) {
      PhysicsObject& b = *mStepBodies[j];
      bool swap = false;
      ContactHandler handler = mDispatch.Lookup(a.GetTypeId(), b.GetTypeId(), swap);
      if (handler == nullptr) continue;
      if (swap)
        handler(b, a);
      else
        handler(a, b);
    }
  }
}

void PhysicsSystem::Step() {
  SolveConstraints(kStepLength);
  for (const auto& [id, body] : mBodies) {
    body->Update(kStepLength);
    body->PostStep();
    body->ClearCollisions();
  }
  TestPairs();
}

void PhysicsSystem::Update(float frameTime) {
  // The frame time carries a script-set speed scale; a NaN would poison the accumulator for good.
  if (!(frameTime >= 0.0f) || !std::isfinite(frameTime)) {
    Log(LogOnce, "Physics: frame time %g ignored\n", static_cast<double>(frameTime));
    frameTime = 0.0f;
  }
  frameTime = std::min(frameTime, kMaxFrameTime);
  mAccumulator += frameTime;
  int steps = 0;
  while (mAccumulator >= kStepLength) {
    if (steps >= kMaxStepsPerUpdate) break;
    ++steps;
    Step();
    mAccumulator -= kStepLength;
  }
  // A backlog that the step cap left over is dropped, not carried.
  if (steps == kMaxStepsPerUpdate) mAccumulator = 0.0f;
  const float alpha = mAccumulator / kStepLength;
  for (const auto& [id, body] : mBodies) {
    body->Interpolate(alpha);
    body->EndFrame();
  }
}

RayQuery PhysicsSystem::Shoot(const PhysVector3& origin, const PhysVector3& direction,
                             const std::int32_t* ignoredId) const {
  RayQuery query;
  for (const auto& [id, body] : mBodies) {
    if (ignoredId != nullptr && id == *ignoredId) continue;
    PhysVector3 hitPoint;
    // Strictly nearer only: on equal distances the smaller id stays.
    const float distance = body->RayIntersect(origin, direction, hitPoint);
    if (distance < query.distance) {
      query.collided = true;
      query.distance = distance;
      query.instance_id = id;
    }
  }
  return query;
}

RayQuery PhysicsSystem::ShootRay(const PhysVector3& origin, const PhysVector3& direction) const {
  return Shoot(origin, direction, nullptr);
}

RayQuery PhysicsSystem::ShootRayIgnoreID(const PhysVector3& origin, const PhysVector3& direction,
                                         std::int32_t ignoredId) const {
  return Shoot(origin, direction, &ignoredId);
}

}  // namespace Nimbic
