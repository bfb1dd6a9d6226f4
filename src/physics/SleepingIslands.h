#pragma once
// Puts resting groups of bodies to sleep and wakes them. An island is a set of dynamic bodies
// joined by the contact rows of a step; when every body of an island has been still for half a
// second and none of them touches a body that never sleeps (an avatar), the island is stopped and
// left out of the solve and the integration. Its pair tests still run, without a response, so
// scripts keep seeing its contacts. It wakes whole, with nothing of its state changed, when
//  - a moving body's box (dynamic or avatar) overlaps the box of one of its bodies,
//  - a script or the engine sets one of its bodies' velocity, position, orientation, lock or
//    forces (the body's wake request),
//  - one of its bodies is destroyed, or static geometry comes or goes anywhere.
// While nothing sleeps none of this changes a single bit of the simulation.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "physics/Broadphase.h"

namespace Nimbic {

class Constraint;
class DynamicObject;
class PhysicsObject;
class PhysicsSystem;

class SleepingIslands {
 public:
  // Half a second of 0.01 s steps.
  static constexpr int kStepsToSleep = 50;
  // Speeds below which a body counts as still: far under anything a game shows as motion, far
  // above the jitter of a box resting on a stack.
  static constexpr float kStillSpeed = 0.05f;
  static constexpr float kStillAngularSpeed = 0.05f;

  bool IsAsleep(std::int32_t id) const {
    return id >= 0 && id < static_cast<std::int32_t>(mIslandOf.size()) && mIslandOf[id] >= 0;
  }
  bool AnyAsleep() const { return mSleeperCount > 0; }

  // Before a step: wakes every island one of whose bodies was changed from outside.
  void WakeRequested(PhysicsSystem& system);
  // Before the pair tests: wakes every island whose box a moving body's box overlaps, until no
  // moving body overlaps a sleeping one. pairs are the candidates of the pair tests.
  void WakeTouched(PhysicsSystem& system, const std::vector<BroadphasePair>& pairs);
  // The same over every pair of bodies.
  void WakeTouched(PhysicsSystem& system, const std::vector<PhysicsObject*>& bodies);
  // After the pair tests: counts how long each moving dynamic body has been still and puts every
  // island that may rest to sleep, dropping its rows.
  void SleepResting(PhysicsSystem& system, std::vector<std::unique_ptr<Constraint>>& constraints);
  // Wakes the island of the body with this id (nothing when it is awake).
  void Wake(std::int32_t id);
  void WakeAll();

 private:
  static DynamicObject* AsDynamic(PhysicsObject* body);
  // A body that moves this step: an awake, unlocked dynamic body, or an avatar.
  bool IsMoving(PhysicsSystem& system, PhysicsObject& body) const;
  // Wakes a sleeping body's island when the other is moving and their boxes overlap.
  bool WakeIfTouching(PhysicsSystem& system, PhysicsObject& a, PhysicsObject& b);
  int Root(int id);
  void CountStillSteps(PhysicsSystem& system);

  // Island index by body id, -1 for a body that is awake (or not dynamic).
  std::vector<int> mIslandOf;
  // The ids of each sleeping island; an island that woke is left empty.
  std::vector<std::vector<std::int32_t>> mIslands;
  int mSleeperCount = 0;
  // Steps each body has been still, by id.
  std::vector<std::uint16_t> mStillSteps;
  // Union-find over ids, and per root: whether the island may sleep.
  std::vector<int> mParent;
  std::vector<std::uint8_t> mMayRest;
  std::vector<int> mIslandOfRoot;
};

}  // namespace Nimbic
