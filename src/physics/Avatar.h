#pragma once
// The walking character: an upright prism that never turns physically. It moves by a per-frame
// move velocity plus its own velocity under the global forces, stands on whatever a downward ray
// finds, and is pushed out of other bodies by the contact handlers (never by the solver).
#include "physics/ConvexHull.h"
#include "physics/HullBody.h"
#include "physics/PhysMatrix4.h"
#include "physics/PhysicsObject.h"

namespace Nimbic {

class Avatar : public HullBody<PhysicsObject> {
 public:
  // An avatar whose mass is not a finite positive number, or whose other arguments are not
  // finite, is refused with a logged message: it stays where it is, collides with nothing and
  // rays pass through it.
  Avatar(PhysicsSystem& system, const PhysVector3& position, float height, float stepHeight, float radius,
         float mass);

  void GetState(BodyState& out) const override;
  void Update(float dt) override;
  void EndFrame() override;

  float GetMass() const override { return mMass; }
  PhysVector3 GetLastVelocity() const override { return mLastVelocity; }
  void Displace(const PhysVector3& offset) override;
  void CancelVelocityAlong(const PhysVector3& normal) override { SetVelocityInDirection(PhysVector3(), normal); }

  // A negative limit counts as 0; NaN is ignored.
  void SetMaxMoveSpeed(float speed);
  // Adds to this frame's move velocity, then limits its length. Non-finite input is ignored.
  void Move(const PhysVector3& velocity);
  // Replaces the velocity's component along direction by velocity (when that is parallel to
  // direction). A zero or non-finite direction is refused.
  void SetVelocityInDirection(const PhysVector3& velocity, const PhysVector3& direction);
  // Heading in degrees; non-finite values are refused.
  void SetRotation(float degrees);
  float GetRotation() const { return mRotation; }
  void SetPosition(const PhysVector3& position);
  const PhysVector3& GetPosition() const { return mPosition; }
  void SetVelocity(const PhysVector3& velocity);
  const PhysVector3& GetVelocity() const { return mVelocity; }
  const PhysVector3& GetMoveVelocity() const { return mMoveVelocity; }
  bool IsOnGround() const { return mOnGround; }
  // Turned by the heading about the down axis, then moved to the position.
  PhysMatrix4 GetWorldMatrix() const;

 private:
  static ConvexHull MakeHull(float height, float stepHeight, float radius);
  void ProbeGround();
  void PlaceHull();

  const PhysVector3 mDown{0.0f, -1.0f, 0.0f};
  PhysVector3 mPosition;
  PhysVector3 mVelocity;
  PhysVector3 mLastVelocity;
  PhysVector3 mMoveVelocity;
  float mMaxMoveSpeed = 3.4028235e38f;
  bool mOnGround = false;
  float mHalfHeight;
  float mMass;
  float mRotation = 0.0f;
};

}  // namespace Nimbic
