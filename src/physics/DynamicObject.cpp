/*
 * Builds a box hull, and either takes its mass and diagonal inverse inertia or refuses the body,
 * locks it and zeroes both inverses. Each step, Update saves the current state as previous and
 * integrates. The solver then adjusts the current state through ChangeVelocity, CorrectPosition
 * and Displace. PostStep damps, clears the force accumulators and re-places the hull. Interpolate
 * blends the previous and current states for drawing. Setters write through every state copy they
 * touch and raise the wake flag that TakeWakeRequest consumes.
 */
#include "physics/DynamicObject.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "physics/BaseIntegrator.h"
#include "physics/BodyMath.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsTypeId.h"
#include "physics/StepDamping.h"

namespace Nimbic {

namespace {

bool IsValidDimension(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

DynamicObject::DynamicObject(PhysicsSystem& system, const PhysVector3& position, const PhysVector3& dimensions)
    : HullBody(system, PhysicsTypeId<DynamicObject>()) {
  ConvexHull hull = ConvexHull::Box(dimensions);
  const PhysMatrix4& inertia = hull.GetInertia();
  // Only the diagonal is inverted: a centred, axis-aligned box has no products of inertia. For
  // dimensions (1, 1, 1): mass 1, inertia 1/6, inverse 6.
  const PhysMatrix4 inverseInertia =
      PhysMatrix4::Diagonal(1.0f / inertia.m[0][0], 1.0f / inertia.m[1][1], 1.0f / inertia.m[2][2], 1.0f);
  // Tiny or huge boxes can pass the dimension check yet have no usable mass: check what the
  // solver will divide by.
  const bool refused = !IsValidDimension(dimensions.x) || !IsValidDimension(dimensions.y) ||
                       !IsValidDimension(dimensions.z) || !IsFinite(position) || !(hull.GetMass() > 0.0f) ||
                       !std::isfinite(1.0f / hull.GetMass()) ||
                       !IsFinite(PhysVector3(inverseInertia.m[0][0], inverseInertia.m[1][1], inverseInertia.m[2][2]));
  if (refused) {
    Log(LogAlways,
        "DynamicObject refused: dimensions (%g, %g, %g) at (%g, %g, %g) give no finite positive mass.\n",
        dimensions.x, dimensions.y, dimensions.z, position.x, position.y, position.z);
    mLocked = true;
    // Nothing the solver could divide by, and (see AdoptHull) no shape to test.
    mInverseMass = 0.0f;
    mInverseInertia = PhysMatrix4::Diagonal(0.0f, 0.0f, 0.0f, 1.0f);
  } else {
    mMass = hull.GetMass();
    mInverseMass = 1.0f / mMass;
    mInertia = hull.GetInertia();
    mInverseInertia = inverseInertia;
  }
  AdoptHull(std::move(hull), refused);
  // A non-finite position leaves the default position in all three states.
  if (IsFinite(position)) mPrevious.position = mCurrent.position = mInterpolated.position = position;
  PlaceHull();
  mBoundingRadius = GetHullInstance().RadiusAround(mBoxCentre);
}

void DynamicObject::Derive(const BodyState& state, float t, BodyDerivative& out) {
  PhysVector3 force, torque;
  ComputeForces(state, t, force, torque);
  out.velocity = mCurrent.velocity;
  out.angularVelocity = mCurrent.angularVelocity;
  out.linearAcceleration = force * mInverseMass;
  // The diagonal inverse inertia scales each torque component on its own.
  out.angularAcceleration = {mInverseInertia.m[0][0] * torque.x, mInverseInertia.m[1][1] * torque.y,
                             mInverseInertia.m[2][2] * torque.z};
}

void DynamicObject::ComputeForces(const BodyState& state, float t, PhysVector3& force, PhysVector3& torque) {
  ForceContext context;
  // Update has already advanced mElapsed, so after three steps of 0.01 a trial at t = 0.005 sees
  // time 0.035.
  context.time = mElapsed + t;
  context.mass = mMass;
  context.state = &state;
  ForceSet& global = GetSystem().GetGlobalForces();
  // The body's own accumulators and generators are added to those shared by the whole system.
  force = mOwnForces.EvaluateForce(context) + global.EvaluateForce(context);
  torque = mOwnForces.EvaluateTorque(context) + global.EvaluateTorque(context);
}

void DynamicObject::Update(float dt) {
  // The state is saved before integrating so that Interpolate can blend this step's start and end.
  mPrevious = mCurrent;
  mElapsed += dt;
  BodyState next;
  GetSystem().GetIntegrator().Integrate(*this, dt, next);
  mCurrent = next;
  // A locked body is still integrated; its velocities are zeroed afterwards in every copy, so the
  // next step starts from rest.
  if (mLocked) {
    for (BodyState* state : {&mCurrent, &mPrevious, &mInterpolated}) {
      state->velocity = PhysVector3();
      state->angularVelocity = PhysVector3();
    }
  }
}

void DynamicObject::PostStep() {
  // The forces are cleared after the step that used them; the hull is placed last so it follows
  // the damped final state.
  ApplyStepDamping(mCurrent);
  mOwnForces.ClearAccumulators();
  PlaceHull();
}

void DynamicObject::PlaceHull() {
  GetHullInstance().Place(RigidTransform(BodyRotation(mCurrent.orientation), mCurrent.position));
  GetHullInstance().ComputeBox(mBoxCentre, mBoxHalfExtents);
  mBoundingCentre = mCurrent.position;
}

void DynamicObject::Interpolate(float alpha) {
  // alpha 0 gives the previous state and 1 the current; at 0.25 each value is 0.75·previous +
  // 0.25·current.
  const float keep = 1.0f - alpha;
  mInterpolated.position = mPrevious.position * keep + mCurrent.position * alpha;
  mInterpolated.velocity = mPrevious.velocity * keep + mCurrent.velocity * alpha;
  mInterpolated.angularVelocity = mPrevious.angularVelocity * keep + mCurrent.angularVelocity * alpha;
  // Slerp keeps the blended orientation a unit rotation, which a linear blend would not.
  mInterpolated.orientation = Slerp(mPrevious.orientation, mCurrent.orientation, alpha);
  mInterpolatedRotation = BodyRotation(mInterpolated.orientation);
}

void DynamicObject::ChangeVelocity(const PhysVector3& linear, const PhysVector3& angular) {
  mCurrent.velocity += linear;
  mCurrent.angularVelocity += angular;
}

void DynamicObject::CorrectPosition(const PhysVector3& offset, const PhysVector3& turn) {
  mCurrent.position += offset;
  // The result is renormalised so that repeated corrections cannot drift the quaternion off unit
  // length.
  mCurrent.orientation = Normalised(AdvanceOrientation(mCurrent.orientation, turn, mCurrent.orientation));
}

void DynamicObject::SetVelocity(const PhysVector3& velocity) {
  if (!IsFinite(velocity)) {
    Log(LogOnce, "DynamicObject.SetVelocity ignored a non-finite velocity.\n");
    return;
  }
  mCurrent.velocity = mInterpolated.velocity = velocity;
  mWakeRequested = true;
}

void DynamicObject::SetPosition(const PhysVector3& position) {
  if (!IsFinite(position)) {
    Log(LogOnce, "DynamicObject.SetPosition ignored a non-finite position.\n");
    return;
  }
  // All three copies move so that interpolation does not sweep the body from its old place.
  mPrevious.position = mCurrent.position = mInterpolated.position = position;
  mWakeRequested = true;
}

void DynamicObject::SetOrientation(const PhysVector3& angles) {
  if (!IsFinite(angles)) {
    Log(LogOnce, "DynamicObject.SetOrientation ignored non-finite angles.\n");
    return;
  }
  const PhysQuaternion orientation = OrientationFromAnglesXYZ(angles);
  mPrevious.orientation = mCurrent.orientation = mInterpolated.orientation = orientation;
  mInterpolatedRotation = BodyRotation(orientation);
  mWakeRequested = true;
}

void DynamicObject::SetLockedMode(bool locked) {
  // A refused body stays locked whatever is asked.
  mLocked = locked || IsRefused();
  mWakeRequested = true;
}

void DynamicObject::FallAsleep() {
  for (BodyState* state : {&mCurrent, &mPrevious, &mInterpolated}) {
    state->velocity = PhysVector3();
    state->angularVelocity = PhysVector3();
  }
  // Previous equals current, so interpolation holds the body still; clearing the flag stops this
  // call from waking it.
  mPrevious = mCurrent;
  mOwnForces.ClearAccumulators();
  mWakeRequested = false;
}

PhysMatrix4 DynamicObject::GetWorldMatrix() const {
  // Interpolated values, not current ones, so drawing follows the blend between steps.
  return RigidTransform(mInterpolatedRotation, mInterpolated.position);
}

}  // namespace Nimbic
