#pragma once
// An immovable oriented box.
#include <memory>

#include "physics/ConvexHull.h"
#include "physics/HullInstance.h"
#include "physics/PhysicsObject.h"

namespace Nimbic {

class StaticObject : public PhysicsObject {
 public:
  // orientation: angles in radians about x, then y, then z. A box whose dimensions are not
  // finite and positive, or whose placement is not finite, is refused with a logged message: it
  // keeps no shape, so nothing collides with it and rays pass through.
  StaticObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& orientation,
               const PhysVector3& dimensions);

  void GetState(BodyState& out) const override { out = mState; }
  void Update(float dt) override { (void)dt; }
  float RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) override;
  void PostStep() override;
  bool GetCollisionShape(Collision::ConvexShape& out) const override;

  const PhysVector3& GetPosition() const { return mState.position; }
  PhysMatrix4 GetWorldMatrix() const;
  bool IsRefused() const { return mRefused; }

 private:
  BodyState mState;
  PhysMatrix4 mRotation;
  std::unique_ptr<ConvexHull> mHull;
  std::unique_ptr<HullInstance> mHullInstance;
  bool mTransformApplied = false;
  bool mRefused = false;
};

}  // namespace Nimbic
