#include "graphics/animation/AN_BoneReplaceRecurse.h"

#include "graphics/animation/AnimationController.h"

namespace Nimbic {

AnimationNode* AN_BoneReplaceRecurse::Update(float timeStep, AnimationController& controller, Pose& pose) {
  const Pose overlay = UpdateBoth(timeStep, controller, pose);
  const Skeleton& skeleton = controller.GetSkeleton();
  std::vector<bool> selected(pose.size(), false);
  for (const std::string& name : mBoneNames) {
    const int index = skeleton.FindBone(name);
    if (index >= 0 && static_cast<std::size_t>(index) < selected.size()) selected[index] = true;
  }
  // Parents precede their children, so one pass in index order carries a mark down the tree.
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const uint32_t parent = skeleton.GetBone(i).parent;
    if (!selected[i] && parent != Skeleton::kNoParent && selected[parent]) selected[i] = true;
    if (selected[i]) pose[i] = overlay[i];
  }
  return this;
}

}  // namespace Nimbic
