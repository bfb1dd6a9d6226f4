/*
 * Fills both slots through AnimationNode::Adopt, passing the other slot so one node cannot fill
 * both. It updates the base into the caller's pose and the overlay into a fresh pose of equal
 * size.
 */
#include "graphics/animation/BoneReplacement.h"

namespace Nimbic {

bool BoneReplacement::SetBaseNode(AnimationNode* node) {
  return Adopt(mBase, node, mOverlay.Get(), "base");
}

bool BoneReplacement::SetOverlayNode(AnimationNode* node) {
  return Adopt(mOverlay, node, mBase.Get(), "overlay");
}

Pose BoneReplacement::UpdateBoth(float timeStep, AnimationController& controller, Pose& pose) {
  Pose overlay(pose.size());
  UpdateChild(mBase, timeStep, controller, pose);
  UpdateChild(mOverlay, timeStep, controller, overlay);
  return overlay;
}

}  // namespace Nimbic
