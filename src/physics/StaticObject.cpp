#include "physics/StaticObject.h"

#include <cmath>

#include "engine/Log.h"
#include "physics/BodyMath.h"
#include "physics/PhysicsTypeId.h"
#include "physics/RayTest.h"

namespace Nimbic {

namespace {

bool IsValidBox(const PhysVector3& dimensions) {
  return IsFinite(dimensions) && dimensions.x > 0.0f && dimensions.y > 0.0f && dimensions.z > 0.0f;
}

}  // namespace

StaticObject::StaticObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& orientation,
                           const PhysVector3& dimensions)
    : PhysicsObject(system, PhysicsTypeId<StaticObject>()) {
  mRefused = !IsValidBox(dimensions) || !IsFinite(position) || !IsFinite(orientation);
  if (mRefused) {
    Log(LogAlways, "StaticObject refused: dimensions (%g, %g, %g) must be finite and positive, placement finite.\n",
        dimensions.x, dimensions.y, dimensions.z);
    mHull = std::make_unique<ConvexHull>();
  } else {
    mHull = std::make_unique<ConvexHull>(ConvexHull::Box(dimensions));
    mState.position = position;
    mState.orientation = OrientationFromAnglesXYZ(orientation);
  }
  mHullInstance = std::make_unique<HullInstance>(*mHull);
  PostStep();
}

void StaticObject::PostStep() {
  mRotation = BodyRotation(mState.orientation);
  mHullInstance->Place(RigidTransform(mRotation, mState.position));
  mHullInstance->ComputeBox(mBoxCentre, mBoxHalfExtents);
  mBoundingCentre = mState.position;
  mBoundingRadius = mHullInstance->RadiusAround(mBoxCentre);
  mTransformApplied = true;
}

float StaticObject::RayIntersect(const PhysVector3& origin, const PhysVector3& direction, PhysVector3& hitPoint) {
  if (mRefused) return Collision::kRayMiss;
  return Collision::RayIntersectHull(mHullInstance->GetShape(), origin, direction, hitPoint);
}

bool StaticObject::GetCollisionShape(Collision::ConvexShape& out) const {
  if (mRefused) return false;
  out = mHullInstance->GetShape();
  return true;
}

PhysMatrix4 StaticObject::GetWorldMatrix() const { return RigidTransform(mRotation, mState.position); }

}  // namespace Nimbic
