/*
 * Puts resting dynamic bodies to sleep in islands and wakes those islands whole. After each step
 * SleepResting counts each awake dynamic body's consecutive still steps and joins bodies linked by
 * constraint rows with a union-find. It then puts to sleep every island whose bodies all reached
 * kStepsToSleep and drops the rows that touch sleepers. WakeRequested, WakeTouched, Wake and
 * WakeAll undo this. They share mIslandOf (island index per id, -1 when awake), mStillSteps,
 * mIslands and mSleeperCount.
 */
#include "physics/SleepingIslands.h"

#include <algorithm>
#include <cmath>

#include "physics/Constraint.h"
#include "physics/DynamicObject.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsTypeId.h"

namespace Nimbic {

namespace {

// Comparisons use <=, so boxes that only touch count as overlapping: centres 0 and 3 on x with
// half-extents 1 and 2 give reach 3 and distance 3, an overlap.
bool BoxesOverlap(const PhysicsObject& a, const PhysicsObject& b) {
  const PhysVector3 distance = a.GetBoxCentre() - b.GetBoxCentre();
  const PhysVector3 reach = a.GetBoxHalfExtents() + b.GetBoxHalfExtents();
  return std::fabs(distance.x) <= reach.x && std::fabs(distance.y) <= reach.y && std::fabs(distance.z) <= reach.z;
}

}  // namespace

// A null body, or one whose type id is not DynamicObject's, gives null.
DynamicObject* SleepingIslands::AsDynamic(PhysicsObject* body) {
  return body != nullptr && body->GetTypeId() == PhysicsTypeId<DynamicObject>() ? static_cast<DynamicObject*>(body)
                                                                                 : nullptr;
}

// A dynamic body moves when it is unlocked and awake; any other body moves unless the system deems
// it fixed.
bool SleepingIslands::IsMoving(PhysicsSystem& system, PhysicsObject& body) const {
  if (DynamicObject* dynamic = AsDynamic(&body)) return !dynamic->IsLocked() && !IsAsleep(body.GetInstanceId());
  return !system.IsFixed(body);
}

void SleepingIslands::Wake(std::int32_t id) {
  if (!IsAsleep(id)) return;
  // The island is cleared rather than erased, so the indices other sleepers hold in mIslandOf stay
  // valid; the list itself is emptied only once no sleeper remains.
  std::vector<std::int32_t>& island = mIslands[mIslandOf[id]];
  for (std::int32_t member : island) {
    mIslandOf[member] = -1;
    mStillSteps[member] = 0;
  }
  mSleeperCount -= static_cast<int>(island.size());
  island.clear();
  if (mSleeperCount == 0) mIslands.clear();
}

void SleepingIslands::WakeAll() {
  for (std::vector<std::int32_t>& island : mIslands) {
    for (std::int32_t member : island) {
      mIslandOf[member] = -1;
      mStillSteps[member] = 0;
    }
  }
  mIslands.clear();
  mSleeperCount = 0;
}

void SleepingIslands::WakeRequested(PhysicsSystem& system) {
  // Every request is taken, so none is left to wake the island later for no reason.
  for (std::size_t k = 0; k < mIslands.size(); ++k) {
    bool requested = false;
    for (std::int32_t member : mIslands[k]) {
      DynamicObject* dynamic = AsDynamic(system.GetBody(member));
      if (dynamic != nullptr && dynamic->TakeWakeRequest()) requested = true;
    }
    // Wake of the front member frees the whole island; an island already cleared by an earlier
    // wake is skipped.
    if (requested && !mIslands[k].empty()) Wake(mIslands[k].front());
  }
}

bool SleepingIslands::WakeIfTouching(PhysicsSystem& system, PhysicsObject& a, PhysicsObject& b) {
  const bool aAsleep = IsAsleep(a.GetInstanceId());
  const bool bAsleep = IsAsleep(b.GetInstanceId());
  // Only a pair with exactly one sleeper can wake anything, and then only if the awake body is
  // moving and the boxes overlap. True means a wake happened.
  if (aAsleep == bAsleep) return false;
  PhysicsObject& sleeper = aAsleep ? a : b;
  PhysicsObject& other = aAsleep ? b : a;
  if (!IsMoving(system, other) || !BoxesOverlap(sleeper, other)) return false;
  Wake(sleeper.GetInstanceId());
  return true;
}

// A woken body moves from now on, so it may in turn wake what it touches: repeated until nothing
// changes.
void SleepingIslands::WakeTouched(PhysicsSystem& system, const std::vector<BroadphasePair>& pairs) {
  // Each pass can wake bodies that a later pair needs; the loop stops after a pass that wakes
  // nothing or when no sleeper is left. Pairs naming a missing body are skipped.
  for (bool woke = true; woke && AnyAsleep();) {
    woke = false;
    for (const BroadphasePair& pair : pairs) {
      PhysicsObject* a = system.GetBody(pair.first);
      PhysicsObject* b = system.GetBody(pair.second);
      if (a != nullptr && b != nullptr && WakeIfTouching(system, *a, *b)) woke = true;
    }
  }
}

void SleepingIslands::WakeTouched(PhysicsSystem& system, const std::vector<PhysicsObject*>& bodies) {
  for (bool woke = true; woke && AnyAsleep();) {
    woke = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      for (std::size_t j = i + 1; j < bodies.size(); ++j) {
        // Every unordered pair is tried on each pass.
        if (WakeIfTouching(system, *bodies[i], *bodies[j])) woke = true;
      }
    }
  }
}

int SleepingIslands::Root(int id) {
  // Path halving: each visited node is pointed at its grandparent while climbing.
  while (mParent[id] != id) {
    mParent[id] = mParent[mParent[id]];
    id = mParent[id];
  }
  return id;
}

void SleepingIslands::CountStillSteps(PhysicsSystem& system) {
  const auto limit = static_cast<std::size_t>(system.GetIdLimit());
  // Growing to the id limit gives new ids a count of 0 and no island.
  mStillSteps.resize(limit, 0);
  mIslandOf.resize(limit, -1);
  for (std::size_t id = 0; id < limit; ++id) {
    DynamicObject* dynamic = AsDynamic(system.GetBody(static_cast<std::int32_t>(id)));
    // Sleeping bodies keep their count untouched; only awake dynamic bodies are counted.
    if (dynamic == nullptr || mIslandOf[id] >= 0) continue;
    // The count is capped at kStepsToSleep. A locked or moving body starts again from 0.
    if (dynamic->IsStill(kStillSpeed, kStillAngularSpeed) && !dynamic->IsLocked())
      mStillSteps[id] = static_cast<std::uint16_t>(std::min<int>(mStillSteps[id] + 1, kStepsToSleep));
    else
      mStillSteps[id] = 0;
  }
}

void SleepingIslands::SleepResting(PhysicsSystem& system, std::vector<std::unique_ptr<Constraint>>& constraints) {
  CountStillSteps(system);
  const auto limit = static_cast<int>(mStillSteps.size());
  mParent.resize(static_cast<std::size_t>(limit));
  mMayRest.assign(static_cast<std::size_t>(limit), 0);
  bool anyReady = false;
  for (int id = 0; id < limit; ++id) {
    mParent[id] = id;
    mMayRest[id] = mStillSteps[id] >= kStepsToSleep;
    anyReady = anyReady || mMayRest[id];
  }
  // With no body ready, no island can form, so nothing else is done.
  if (!anyReady) return;

  // Join the bodies of every row; a row with a body that never sleeps keeps its island awake.
  for (const auto& constraint : constraints) {
    const std::int32_t ids[2] = {constraint->GetBodyA(), constraint->GetBodyB()};
    int roots[2] = {-1, -1};
    bool keepsAwake = false;
    for (int side = 0; side < 2; ++side) {
      PhysicsObject* body = system.GetBody(ids[side]);
      if (body == nullptr) continue;
      // Only dynamic bodies join islands. Fixed geometry links nothing, so two bodies on the same
      // floor stay separate, and a missing body is ignored.
      if (AsDynamic(body) != nullptr)
        roots[side] = Root(ids[side]);
      else if (!system.IsFixed(*body))
        keepsAwake = true;
    }
    if (roots[0] >= 0 && roots[1] >= 0 && roots[0] != roots[1]) {
      // The merged root may rest only if both parts could: a ready body joined to one that is not
      // ready keeps both awake.
      mParent[roots[1]] = roots[0];
      mMayRest[roots[0]] = mMayRest[roots[0]] && mMayRest[roots[1]];
    }
    for (int root : roots) {
      // Root is taken again because roots[1] may just have been hung under roots[0].
      if (root >= 0 && keepsAwake) mMayRest[Root(root)] = 0;
    }
  }

  // Islands in order of their lowest id, members in id order.
  std::vector<int>& islandOfRoot = mIslandOfRoot;
  islandOfRoot.assign(static_cast<std::size_t>(limit), -1);
  for (int id = 0; id < limit; ++id) {
    DynamicObject* dynamic = AsDynamic(system.GetBody(id));
    // Bodies already asleep keep their islands and are not regrouped.
    if (dynamic == nullptr || mIslandOf[id] >= 0) continue;
    const int root = Root(id);
    if (!mMayRest[root]) continue;
    if (islandOfRoot[root] < 0) {
      islandOfRoot[root] = static_cast<int>(mIslands.size());
      mIslands.emplace_back();
    }
    mIslands[islandOfRoot[root]].push_back(id);
    mIslandOf[id] = islandOfRoot[root];
    ++mSleeperCount;
    // Every body of a restable island falls asleep here, in ascending id order.
    dynamic->FallAsleep();
  }
  // Rows touching any sleeper, including those between a sleeper and fixed geometry, are removed
  // and destroyed, so the solver no longer sees them.
  std::erase_if(constraints, [this](const std::unique_ptr<Constraint>& c) {
    return IsAsleep(c->GetBodyA()) || IsAsleep(c->GetBodyB());
  });
}

}  // namespace Nimbic
