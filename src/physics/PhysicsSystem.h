#pragma once
// The simulation container: bodies by instance id, constraints in creation order, the global
// forces, the integrator and the World. Update advances it by a frame time in fixed steps.
//
// Every order that changes results is explicit: bodies and pairs in increasing id order,
// constraints in creation order, generators in name order.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "physics/Broadphase.h"
#include "physics/ConstraintSolver.h"
#include "physics/ContactDispatch.h"
#include "physics/ForceSet.h"
#include "physics/RayQuery.h"
#include "physics/SleepingIslands.h"

namespace Nimbic {

class BaseIntegrator;
class Constraint;
class PhysicsObject;
class World;

class PhysicsSystem {
 public:
  static constexpr float kStepLength = 0.01f;
  static constexpr int kMaxStepsPerUpdate = 20;
  static constexpr float kMaxFrameTime = 0.1f;

  PhysicsSystem();
  // Destroys the constraints and the World, and detaches every body still registered without
  // destroying it: its memory is its maker's, so no order of shutdown can free it twice.
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Called by the PhysicsObject constructor and destructor.
  std::int32_t Register(PhysicsObject& body);
  void Unregister(std::int32_t id);

  // Called by the Constraint constructor; the system owns it from then on.
  void AddConstraint(Constraint* constraint);

  // Runs as many fixed steps as the accumulated time allows (at most 20), then interpolates.
  // A negative or non-finite frame time counts as 0.
  void Update(float frameTime);
  // One fixed step: solve, integrate, clear the contact lists, test every pair.
  void Step();

  // The body with that id if it is constrainable, otherwise the World.
  PhysicsObject* GetConstrainable(std::int32_t id) const;
  // The body with that id, or null.
  PhysicsObject* GetBody(std::int32_t id) const;
  // One past the largest id handed out so far.
  std::int32_t GetIdLimit() const { return mNextInstanceId; }
  const std::map<std::int32_t, PhysicsObject*>& GetBodies() const { return mBodies; }
  const std::vector<std::unique_ptr<Constraint>>& GetConstraints() const { return mConstraints; }

  // The nearest body the ray from origin along direction (tested to origin + direction × 1000)
  // enters; on equal distances the smaller id.
  RayQuery ShootRay(const PhysVector3& origin, const PhysVector3& direction) const;
  RayQuery ShootRayIgnoreID(const PhysVector3& origin, const PhysVector3& direction, std::int32_t ignoredId) const;

  // With the broadphase off, every pair and every body is handed to the exact tests; the results
  // are the same bit for bit either way, only slower. On by default.
  void SetBroadphaseEnabled(bool enabled) { mBroadphaseEnabled = enabled; }
  // With warm starting off, each step's contact solve starts from zero instead of from the forces
  // the same contacts had in the last step. On by default.
  void SetWarmStarting(bool enabled) { mSolver.SetWarmStarting(enabled); }

  // With sleeping on, islands of bodies at rest are stopped until something wakes them (see
  // SleepingIslands); turning it off wakes everything. On by default.
  void SetSleeping(bool enabled);
  bool IsSleepingEnabled() const { return mSleepingEnabled; }
  bool IsAsleep(std::int32_t id) const { return mSleeping.IsAsleep(id); }
  bool AnyAsleep() const { return mSleeping.AnyAsleep(); }
  // Static geometry: a body whose type has no handler against itself.
  bool IsFixed(const PhysicsObject& body) const;

  ForceSet& GetGlobalForces() { return mGlobalForces; }
  BaseIntegrator& GetIntegrator() { return *mIntegrator; }
  World& GetWorld() { return *mWorld; }
  float GetAccumulator() const { return mAccumulator; }

 private:
  void SolveConstraints(float dt);
  void TestPairs();
  void TestPair(PhysicsObject& a, PhysicsObject& b);
  // The broadphase view of every body, from the boxes the exact tests read; markPassive lets
  // the pair search skip pairs of static geometry.
  void CollectProxies(bool markPassive) const;
  RayQuery Shoot(const PhysVector3& origin, const PhysVector3& direction, const std::int32_t* ignoredId) const;

  ContactDispatch mDispatch;
  std::map<std::int32_t, PhysicsObject*> mBodies;
  // The same bodies by id, null once destroyed: ids are handed out densely from 0 and never
  // reused, so the solver and the rows find a body without a search.
  std::vector<PhysicsObject*> mBodyById;
  std::int32_t mNextInstanceId = 0;
  std::vector<std::unique_ptr<Constraint>> mConstraints;
  ForceSet mGlobalForces;
  std::unique_ptr<BaseIntegrator> mIntegrator;
  std::unique_ptr<World> mWorld;
  ConstraintSolver mSolver;
  float mAccumulator = 0.0f;
  // Pair loop scratch, kept to avoid an allocation per step.
  std::vector<PhysicsObject*> mStepBodies;
  bool mBroadphaseEnabled = true;
  mutable Broadphase mBroadphase;
  mutable std::vector<BroadphaseProxy> mProxies;
  mutable std::vector<std::pair<int, bool>> mPassiveTypes;
  // Per type: whether it is static geometry, for IsFixed.
  mutable std::vector<std::pair<int, bool>> mFixedTypes;
  SleepingIslands mSleeping;
  bool mSleepingEnabled = true;
  // The broadphase's segment tree holds every body's current box for rays: stale after a step or
  // a body coming or going.
  mutable bool mRayProxiesFresh = false;
  bool mStepping = false;
};

}  // namespace Nimbic
