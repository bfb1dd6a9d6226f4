/*
 * Builds an oriented box hull from validated dimensions and placement, or an empty hull when they
 * are refused. PostStep then derives the rotation, places the hull and recomputes the box and
 * bounding radius.
 */
#include "physics/StaticObject.h"

#include <cmath>

#include "engine/Log.h"
#include "physics/BodyMath.h"
#include "physics/PhysicsTypeId.h"

namespace Nimbic {

namespace {

// A zero dimension fails the strict comparisons, so flat boxes are refused.
bool IsValidBox(const PhysVector3& dimensions) {
  return IsFinite(dimensions) && dimensions.x > 0.0f && dimensions.y > 0.0f && dimensions.z > 0.0f;
}

}  // namespace

StaticObject::StaticObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& orientation,
                           const PhysVector3& dimensions)
    : HullBody(system, PhysicsTypeId<StaticObject>()) {
  const bool refused = !IsValidBox(dimensions) || !IsFinite(position) || !IsFinite(orientation);
  if (refused) {
    Log(LogAlways, "StaticObject refused: dimensions (%g, %g, %g) must be finite and positive, placement finite.\n",
        dimensions.x, dimensions.y, dimensions.z);
    // A refused box keeps its default state, but PostStep still runs to fill the box fields.
    AdoptHull(ConvexHull(), true);
  } else {
    AdoptHull(ConvexHull::Box(dimensions), false);
    mState.position = position;
    mState.orientation = OrientationFromAnglesXYZ(orientation);
  }
  // Running PostStep here gives the body its placed hull and box before any step.
  PostStep();
}

void StaticObject::PostStep() {
  mRotation = BodyRotation(mState.orientation);
  GetHullInstance().Place(RigidTransform(mRotation, mState.position));
  GetHullInstance().ComputeBox(mBoxCentre, mBoxHalfExtents);
  mBoundingCentre = mState.position;
  // The radius is measured from the box centre, not from the position.
  mBoundingRadius = GetHullInstance().RadiusAround(mBoxCentre);
  mTransformApplied = true;
}

PhysMatrix4 StaticObject::GetWorldMatrix() const { return RigidTransform(mRotation, mState.position); }

}  // namespace Nimbic
