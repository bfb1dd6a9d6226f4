#pragma once
// A box-shaped rigid body moved by the integrator and the contact constraints.
#include "physics/ConstrainablePhysicsObject.h"
#include "physics/ForceSet.h"
#include "physics/HullBody.h"

namespace Nimbic {

class DynamicObject : public HullBody<ConstrainablePhysicsObject> {
 public:
  // dimensions are the full edge lengths. A dimension that is not a finite positive number would
  // give the box no mass (an infinite inverse mass): such a body is refused with a logged message
  // and stays locked, out of every test.
  DynamicObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& dimensions);

  void Derive(const BodyState& state, float t, BodyDerivative& out) override;
  void GetState(BodyState& out) const override { out = mCurrent; }
  void Update(float dt) override;
  void PostStep() override;
  void Interpolate(float alpha) override;

  float GetInverseMass() const override { return mInverseMass; }
  void GetInverseInertia(PhysMatrix4& out) const override { out = mInverseInertia; }
  void ComputeForces(const BodyState& state, float t, PhysVector3& force, PhysVector3& torque) override;
  void AddForce(const PhysVector3& force) override {
    mOwnForces.AddForce(force);
    mWakeRequested = true;
  }
  void AddTorque(const PhysVector3& torque) override {
    mOwnForces.AddTorque(torque);
    mWakeRequested = true;
  }

  bool IsLocked() const override { return mLocked; }
  float GetMass() const override { return mMass; }
  void Displace(const PhysVector3& offset) override { mCurrent.position += offset; }
  void ChangeVelocity(const PhysVector3& linear, const PhysVector3& angular) override;
  void CorrectPosition(const PhysVector3& offset, const PhysVector3& turn) override;

  // Non-finite input is refused with a logged message.
  void SetVelocity(const PhysVector3& velocity);
  void SetPosition(const PhysVector3& position);
  // Angles in radians about x, then y, then z.
  void SetOrientation(const PhysVector3& angles);
  // A locked body stands still and is invisible to rays and contact handlers. A refused body
  // stays locked.
  void SetLockedMode(bool locked);

  // Sleeping (see SleepingIslands): a resting body is stopped where it is, its velocities zero
  // and its forces cleared.
  void FallAsleep();
  // Whether anything set the velocity, position, orientation, lock or a force of this body since
  // the last call: a sleeping body's island wakes on it.
  bool TakeWakeRequest() {
    const bool requested = mWakeRequested;
    mWakeRequested = false;
    return requested;
  }
  bool IsStill(float speed, float angularSpeed) const {
    return Dot(mCurrent.velocity, mCurrent.velocity) < speed * speed &&
           Dot(mCurrent.angularVelocity, mCurrent.angularVelocity) < angularSpeed * angularSpeed;
  }

  const PhysVector3& GetInterpolatedPosition() const { return mInterpolated.position; }
  const PhysVector3& GetCurrentVelocity() const { return mCurrent.velocity; }
  // The interpolated rotation with the interpolated position as translation.
  PhysMatrix4 GetWorldMatrix() const;
  const BodyState& GetPreviousState() const { return mPrevious; }
  const PhysMatrix4& GetInertia() const { return mInertia; }

 private:
  void PlaceHull();

  BodyState mPrevious;
  BodyState mCurrent;
  BodyState mInterpolated;
  float mMass = 1.0f;
  float mInverseMass = 1.0f;
  PhysMatrix4 mInertia;
  PhysMatrix4 mInverseInertia;
  PhysMatrix4 mInterpolatedRotation;
  float mElapsed = 0.0f;
  bool mLocked = false;
  bool mWakeRequested = false;
  ForceSet mOwnForces;
};

}  // namespace Nimbic
