/*
 * Holds a base and an overlay animation node, each accepted only after CanAdopt checks it against
 * the other one. UpdateBoth steps the base into the caller's pose and the overlay into a fresh
 * pose of the same size, then returns the overlay's pose.
 */
#include "graphics/BoneReplacement.h"

namespace Nimbic {

bool BoneReplacement::SetBaseNode(AnimationNode* node) {
  if (!CanAdopt(node, mOverlay.Get(), "base")) return false;
  mBase.Set(node);
  return true;
}

bool BoneReplacement::SetOverlayNode(AnimationNode* node) {
  if (!CanAdopt(node, mBase.Get(), "overlay")) return false;
  mOverlay.Set(node);
  return true;
}

Pose BoneReplacement::UpdateBoth(float timeStep, AnimationController& controller, Pose& pose) {
  Pose overlay(pose.size());
  UpdateChild(mBase, timeStep, controller, pose);
  UpdateChild(mOverlay, timeStep, controller, overlay);
  return overlay;
}

}  // namespace Nimbic
