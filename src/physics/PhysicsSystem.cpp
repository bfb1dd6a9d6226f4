#include "physics/PhysicsSystem.h"

#include <algorithm>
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
  for (const auto& [id, body] : mBodies) body->DetachFromSystem();
}

// A new moving body wakes what it touches through the pair tests; static geometry coming or going
// may change what a sleeping body rests on, so it wakes everything.
std::int32_t PhysicsSystem::Register(PhysicsObject& body) {
  const std::int32_t id = mNextInstanceId++;
  mBodies.emplace(id, &body);
  mBodyById.push_back(&body);
  mRayProxiesFresh = false;
  if (mSleeping.AnyAsleep() && IsFixed(body)) mSleeping.WakeAll();
  return id;
}

void PhysicsSystem::Unregister(std::int32_t id) {
  if (mSleeping.AnyAsleep()) {
    // Whatever rested on a sleeping body loses its support; static geometry see Register. (A
    // moving body touches nothing asleep.)
    const PhysicsObject* body = GetBody(id);
    if (mSleeping.IsAsleep(id))
      mSleeping.Wake(id);
    else if (body != nullptr && IsFixed(*body))
      mSleeping.WakeAll();
  }
  mBodies.erase(id);
  if (id >= 0 && id < static_cast<std::int32_t>(mBodyById.size())) mBodyById[id] = nullptr;
  mRayProxiesFresh = false;
}

void PhysicsSystem::AddConstraint(Constraint* constraint) { mConstraints.emplace_back(constraint); }

PhysicsObject* PhysicsSystem::GetBody(std::int32_t id) const {
  return id >= 0 && id < static_cast<std::int32_t>(mBodyById.size()) ? mBodyById[id] : nullptr;
}

PhysicsObject* PhysicsSystem::GetConstrainable(std::int32_t id) const {
  PhysicsObject* body = id == -1 ? nullptr : GetBody(id);
  return body != nullptr && body->IsConstrainable() ? body : mWorld.get();
}

bool PhysicsSystem::IsFixed(const PhysicsObject& body) const {
  const int type = body.GetTypeId();
  for (const auto& [known, fixed] : mFixedTypes) {
    if (known == type) return fixed;
  }
  bool swap = false;
  const bool fixed = mDispatch.Lookup(type, type, swap) == nullptr;
  mFixedTypes.emplace_back(type, fixed);
  return fixed;
}

void PhysicsSystem::SetSleeping(bool enabled) {
  mSleepingEnabled = enabled;
  if (!enabled) mSleeping.WakeAll();
}

void PhysicsSystem::SolveConstraints(float dt) { mSolver.Solve(*this, mConstraints, dt); }

void PhysicsSystem::TestPair(PhysicsObject& a, PhysicsObject& b) {
  bool swap = false;
  ContactHandler handler = mDispatch.Lookup(a.GetTypeId(), b.GetTypeId(), swap);
  if (handler == nullptr) return;
  if (swap)
    handler(b, a);
  else
    handler(a, b);
}

void PhysicsSystem::CollectProxies(bool markPassive) const {
  // Per type: whether it has no handler against itself (static geometry), looked up once.
  mPassiveTypes.clear();
  const auto isPassive = [this](int type) {
    for (const auto& [known, passive] : mPassiveTypes) {
      if (known == type) return passive;
    }
    bool swap = false;
    const bool passive = mDispatch.Lookup(type, type, swap) == nullptr;
    mPassiveTypes.emplace_back(type, passive);
    return passive;
  };
  mProxies.resize(mBodies.size());
  std::size_t k = 0;
  for (const auto& [id, body] : mBodies) {
    BroadphaseProxy& proxy = mProxies[k++];
    proxy.id = id;
    const PhysVector3& centre = body->GetBoxCentre();
    const PhysVector3& half = body->GetBoxHalfExtents();
    proxy.centre[0] = centre.x, proxy.centre[1] = centre.y, proxy.centre[2] = centre.z;
    proxy.halfExtents[0] = half.x, proxy.halfExtents[1] = half.y, proxy.halfExtents[2] = half.z;
    proxy.passive = markPassive && isPassive(body->GetTypeId());
  }
  // The marks are sound only while no two passive types have a handler between them.
  for (std::size_t i = 0; i < mPassiveTypes.size(); ++i) {
    for (std::size_t j = i + 1; j < mPassiveTypes.size(); ++j) {
      bool swap = false;
      if (mPassiveTypes[i].second && mPassiveTypes[j].second &&
          mDispatch.Lookup(mPassiveTypes[i].first, mPassiveTypes[j].first, swap) != nullptr) {
        for (BroadphaseProxy& proxy : mProxies) proxy.passive = false;
        return;
      }
    }
  }
}

// Every pair (a, b) with a before b in id order, through the dispatch table; with the
// broadphase, only the pairs whose padded boxes overlap, in the same order.
void PhysicsSystem::TestPairs() {
  mStepBodies.clear();
  for (const auto& [id, body] : mBodies) mStepBodies.push_back(body);
  const std::size_t count = mStepBodies.size();
  if (!mBroadphaseEnabled) {
    if (mSleeping.AnyAsleep()) mSleeping.WakeTouched(*this, mStepBodies);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = i + 1; j < count; ++j) TestPair(*mStepBodies[i], *mStepBodies[j]);
    }
    return;
  }
  CollectProxies(true);
  const auto byId = [this](std::int32_t id) -> PhysicsObject& {
    return **std::lower_bound(mStepBodies.begin(), mStepBodies.end(), id,
                              [](const PhysicsObject* body, std::int32_t wanted) { return body->GetInstanceId() < wanted; });
  };
  const std::vector<BroadphasePair>& pairs = mBroadphase.FindPairs(mProxies);
  if (mSleeping.AnyAsleep()) mSleeping.WakeTouched(*this, pairs);
  for (const BroadphasePair& pair : pairs) TestPair(byId(pair.first), byId(pair.second));
}

void PhysicsSystem::Step() {
  // Boxes move from here on; rays shot meanwhile (the avatars' probes) read them as they are.
  mRayProxiesFresh = false;
  mStepping = true;
  SolveConstraints(kStepLength);
  // After the solve, which keeps a sleeping island's contact forces for when it wakes.
  if (mSleeping.AnyAsleep()) mSleeping.WakeRequested(*this);
  for (const auto& [id, body] : mBodies) {
    // A sleeping body stands still; its pair tests record its contacts afresh.
    if (!mSleeping.IsAsleep(id)) {
      body->Update(kStepLength);
      body->PostStep();
    }
    body->ClearCollisions();
  }
  TestPairs();
  if (mSleepingEnabled) mSleeping.SleepResting(*this, mConstraints);
  mStepping = false;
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
  const auto test = [&](std::int32_t id, PhysicsObject& body) {
    if (ignoredId != nullptr && id == *ignoredId) return;
    PhysVector3 hitPoint;
    // Strictly nearer only: on equal distances the smaller id stays.
    const float distance = body.RayIntersect(origin, direction, hitPoint);
    if (distance < query.distance) {
      query.collided = true;
      query.distance = distance;
      query.instance_id = id;
    }
  };
  if (!mBroadphaseEnabled) {
    for (const auto& [id, body] : mBodies) test(id, *body);
    return query;
  }
  // The same segment the ray test builds.
  const PhysVector3 end = origin + direction * 1000.0f;
  const float from[3] = {origin.x, origin.y, origin.z};
  const float to[3] = {end.x, end.y, end.z};
  // During a step boxes move between rays (the avatars' probes): a plain scan of fresh boxes.
  if (mStepping) {
    CollectProxies(false);
    for (std::int32_t id : mBroadphase.FindAlongSegment(mProxies, from, to)) test(id, *mBodyById[id]);
    return query;
  }
  // Between steps no box moves, so one tree serves every ray until the next step.
  if (!mRayProxiesFresh) {
    CollectProxies(false);
    mBroadphase.BuildSegmentTree(mProxies);
    mRayProxiesFresh = true;
  }
  // Candidates are registered bodies (the proxies were collected from them), found by id directly.
  for (std::int32_t id : mBroadphase.FindAlongSegmentInTree(from, to)) test(id, *mBodyById[id]);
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
