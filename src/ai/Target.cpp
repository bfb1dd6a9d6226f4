/*
 * Scores a target by its priority, scaled by a distance factor when distance is considered, and
 * keeps the target registered with its manager for as long as it exists.
 */
#include "ai/Target.h"

#include <cmath>

#include "ai/AIComponentId.h"
#include "ai/AIManager.h"
#include "ai/ParentPosition.h"
#include "engine/Log.h"

namespace Nimbic {

Target::Target(Object* parent) : Target(parent, AI::Find()) {}

Target::Target(Object* parent, AI& manager) : Component(parent), mManager(&manager), mID(NextAIComponentId()) {
  manager.AddTarget(this);
}

Target::~Target() {
  if (mManager) mManager->RemoveTarget(this);
}

void Target::calculate_distance(const Vector3& point) {
  if (!mConsiderDistance) return;
  // The distance is divided by mMaximumDistance: at 10 units with the default of 40, d = 0.25 and
  // the factor becomes 0.75.
  const float d = Vec3Length(GetPosition() - point) / mMaximumDistance;
  // A d of 1 or more gives 0; a NaN d passes neither test and leaves the factor as it was.
  if (d >= 1.0f) {
    mDistanceFactor = 0.0f;
  } else if (d >= 0.0f) {
    mDistanceFactor = 1.0f - d;
  }
}

void Target::set_maximum_distance(float distance) {
  if (!(distance > 0.0f)) {
    Log(LogOnce, "Target: a maximum distance of %g is not above 0 and is ignored.\n", distance);
    return;
  }
  mMaximumDistance = distance;
}

void Target::consider_distance(bool consider) { mConsiderDistance = consider; }
void Target::set_priority(float priority) { mPriority = priority; }

float Target::Score() const { return mConsiderDistance ? mPriority * mDistanceFactor : mPriority; }

Vector3 Target::GetPosition() const { return ParentPosition(*this); }

}  // namespace Nimbic
