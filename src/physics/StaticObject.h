#pragma once
// An immovable oriented box.
#include "physics/HullBody.h"
#include "physics/PhysicsObject.h"

namespace Nimbic {

class StaticObject : public HullBody<PhysicsObject> {
 public:
  // orientation: angles in radians about x, then y, then z. A box whose dimensions are not
  // finite and positive, or whose placement is not finite, is refused with a logged message: it
  // keeps no shape, so nothing collides with it and rays pass through.
  StaticObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& orientation,
               const PhysVector3& dimensions);

  void GetState(BodyState& out) const override { out = mState; }
  void Update(float dt) override { (void)dt; }
  void PostStep() override;

  const PhysVector3& GetPosition() const { return mState.position; }
  PhysMatrix4 GetWorldMatrix() const;

 private:
  BodyState mState;
  PhysMatrix4 mRotation;
  bool mTransformApplied = false;
};

}  // namespace Nimbic
