/*
 * Writes the skeleton's bind pose into the pose, converted to parent-relative form and cached per
 * skeleton. The cache is rebuilt when the skeleton object or its bone count changes, or when the
 * cache is empty. For a skeleton with no bones, that means a rebuild on every update.
 */
#include "graphics/animation/AN_Identity.h"

#include <algorithm>

#include "graphics/animation/AnimationController.h"

namespace Nimbic {

AnimationNode* AN_Identity::Update(float, AnimationController& controller, Pose& pose) {
  const Skeleton& skeleton = controller.GetSkeleton();
  if (mCache.empty() || mCachedSkeleton != &skeleton || mCache.size() != skeleton.GetBoneCount()) {
    FillCache(skeleton);
  }
  // Only the shorter of the two lengths is copied, so extra pose entries keep what they held.
  std::copy_n(mCache.begin(), std::min(mCache.size(), pose.size()), pose.begin());
  return this;
}

void AN_Identity::FillCache(const Skeleton& skeleton) {
  mCachedSkeleton = &skeleton;
  mCache.resize(skeleton.GetBoneCount());
  for (std::size_t i = 0; i < mCache.size(); ++i) {
    const Bone& bone = skeleton.GetBone(i);
    PoseEntry& entry = mCache[i];
    entry = {bone.bindTranslation, bone.bindRotation};
    if (bone.parent == Skeleton::kNoParent) continue;
    const Bone& parent = skeleton.GetBone(bone.parent);
    // Bind values are in model space, and root bones keep them unchanged. Undoing the parent's
    // rotation on the offset and on the rotation gives the child relative to its parent, the
    // inverse of ComposePose's step.
    const Quaternion toParent = QuaternionInverse(parent.bindRotation);
    entry.translation = RotateVector(toParent, bone.bindTranslation - parent.bindTranslation);
    entry.rotation = QuaternionFollowedBy(bone.bindRotation, toParent);
  }
}

}  // namespace Nimbic
