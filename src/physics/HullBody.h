#pragma once
// The base of the bodies whose shape is a convex hull placed in the world: rays and the contact
// handlers' question for the shape are answered from the placed hull. A refused body holds an
// empty hull: nothing collides with it and rays pass through. Base is the body's own base class.
#include <memory>
#include <utility>

#include "physics/ConvexHull.h"
#include "physics/HullInstance.h"
#include "physics/RayTest.h"

namespace Nimbic {

template <class Base>
class HullBody : public Base {
 public:
  // Locked bodies are passed through as well.
  float RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) override {
    if (mRefused || this->IsLocked()) return Collision::kRayMiss;
    return Collision::RayIntersectHull(mHullInstance->GetShape(), origin, direction, hitPoint);
  }
  bool GetCollisionShape(Collision::ConvexShape& out) const override {
    if (mRefused) return false;
    out = mHullInstance->GetShape();
    return true;
  }
  bool IsRefused() const { return mRefused; }

 protected:
  using Base::Base;

  // Keeps hull (an empty one instead when refused) with an instance of it for the body to place.
  void AdoptHull(ConvexHull hull, bool refused) {
    mRefused = refused;
    mHull = std::make_unique<ConvexHull>(refused ? ConvexHull() : std::move(hull));
    mHullInstance = std::make_unique<HullInstance>(*mHull);
  }
  HullInstance& GetHullInstance() { return *mHullInstance; }
  const HullInstance& GetHullInstance() const { return *mHullInstance; }

 private:
  bool mRefused = false;
  std::unique_ptr<ConvexHull> mHull;
  std::unique_ptr<HullInstance> mHullInstance;
};

}  // namespace Nimbic
