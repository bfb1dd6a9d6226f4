/*
 * Overrides selected bones. After UpdateBoth, each named bone that the skeleton finds and that
 * lies inside the pose takes the overlay's entry. It always returns itself, so it never hands its
 * place on.
 */
#include "graphics/animation/AN_BoneReplace.h"

#include "graphics/animation/AnimationController.h"

namespace Nimbic {

AnimationNode* AN_BoneReplace::Update(float timeStep, AnimationController& controller, Pose& pose) {
  const Pose overlay = UpdateBoth(timeStep, controller, pose);
  for (const std::string& name : mBoneNames) {
    const int index = controller.GetSkeleton().FindBone(name);
    if (index >= 0 && static_cast<std::size_t>(index) < pose.size()) pose[index] = overlay[index];
  }
  return this;
}

}  // namespace Nimbic
