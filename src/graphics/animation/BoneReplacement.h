#pragma once
// What the two bone-replacing nodes share: a set of bone names, a base subtree and an overlay
// subtree whose entries are copied over the base's for the chosen bones.
#include <set>
#include <string>

#include "graphics/animation/AnimationNode.h"

namespace Nimbic {

class BoneReplacement : public AnimationNode {
 public:
  std::vector<AnimationNode*> GetChildren() const override { return {mBase.Get(), mOverlay.Get()}; }

  void AddBone(const std::string& name) { mBoneNames.insert(name); }
  void RemoveBone(const std::string& name) { mBoneNames.erase(name); }
  bool SetBaseNode(AnimationNode* node);
  bool SetOverlayNode(AnimationNode* node);

 protected:
  // Updates the base into pose and returns the overlay's pose.
  Pose UpdateBoth(float timeStep, AnimationController& controller, Pose& pose);

  std::set<std::string> mBoneNames;

 private:
  AnimationNodeLink mBase;
  AnimationNodeLink mOverlay;
};

}  // namespace Nimbic
