#pragma once
// The base of every body of a PhysicsSystem. A body enters the system when constructed (taking
// the next instance id) and leaves it when destroyed. The system never owns a body's memory: that
// belongs to whoever made it (a component's object, a script's userdata, a test). A system that
// goes first detaches the bodies still in it, which are then inert and may be destroyed any time.
//
// Besides the stepping operations, a body answers what the contact handlers ask of it; every
// answer has a do-nothing default, so each body class overrides only what its role needs:
//  - every colliding body: GetCollisionShape, and keeps mBoxCentre/mBoxHalfExtents and
//    mBoundingCentre/mBoundingRadius up to date;
//  - static meshes: QueryTriangles instead of GetCollisionShape;
//  - dynamic bodies: IsLocked, GetMass, Displace (current position), ChangeVelocity (current state);
//  - avatars: GetMass, GetLastVelocity, Displace, CancelVelocityAlong.
#include <cstdint>
#include <vector>

#include "physics/BodyDerivative.h"
#include "physics/BodyState.h"
#include "physics/CollisionEntry.h"
#include "physics/ContactTriangle.h"
#include "physics/ConvexShape.h"

namespace Nimbic {

class PhysicsSystem;

class PhysicsObject {
 public:
  PhysicsObject(PhysicsSystem& system, int typeId, bool constrainable = false);
  virtual ~PhysicsObject();
  PhysicsObject(const PhysicsObject&) = delete;
  PhysicsObject& operator=(const PhysicsObject&) = delete;

  // Stepping, in the order the system calls them.
  virtual void Derive(const BodyState& state, float t, BodyDerivative& out);
  virtual void GetState(BodyState& out) const = 0;
  virtual void GetDefaultState(BodyState& out) const;
  virtual void Update(float dt) = 0;
  // Distance along the ray to the entry point (written to hitPoint), or Collision::kRayMiss.
  virtual float RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint);
  virtual void PostStep() {}
  virtual void Interpolate(float alpha) { (void)alpha; }
  virtual void EndFrame() {}

  // What the contact handlers ask (see above).
  virtual bool GetCollisionShape(Collision::ConvexShape& out) const;
  virtual void QueryTriangles(const PhysVector3& boxCentre, const PhysVector3& boxHalfExtents,
                              std::vector<ContactTriangle>& out) const;
  virtual bool IsLocked() const { return false; }
  virtual float GetMass() const { return 0.0f; }
  virtual PhysVector3 GetLastVelocity() const { return {}; }
  virtual void Displace(const PhysVector3& offset) { (void)offset; }
  virtual void ChangeVelocity(const PhysVector3& linear, const PhysVector3& angular) {
    (void)linear;
    (void)angular;
  }
  virtual void CancelVelocityAlong(const PhysVector3& normal) { (void)normal; }

  int GetTypeId() const { return mTypeId; }
  std::int32_t GetInstanceId() const { return mInstanceId; }
  bool IsConstrainable() const { return mConstrainable; }
  // Only while the body is in a system: a detached body is never stepped or tested.
  PhysicsSystem& GetSystem() const { return *mSystem; }
  // Called by the system as it is destroyed.
  void DetachFromSystem() { mSystem = nullptr; }

  const std::vector<CollisionEntry>& GetCollisions() const { return mCollisions; }
  void AddCollision(const CollisionEntry& entry) { mCollisions.push_back(entry); }
  void ClearCollisions() { mCollisions.clear(); }

  const PhysVector3& GetBoxCentre() const { return mBoxCentre; }
  const PhysVector3& GetBoxHalfExtents() const { return mBoxHalfExtents; }
  const PhysVector3& GetBoundingCentre() const { return mBoundingCentre; }
  float GetBoundingRadius() const { return mBoundingRadius; }

 protected:
  bool mActive = true;
  PhysVector3 mBoxCentre;
  PhysVector3 mBoxHalfExtents;
  float mBoundingRadius = 0.0f;
  PhysVector3 mBoundingCentre;

 private:
  int mTypeId;
  std::int32_t mInstanceId;
  bool mConstrainable;
  std::vector<CollisionEntry> mCollisions;
  PhysicsSystem* mSystem;
};

}  // namespace Nimbic
