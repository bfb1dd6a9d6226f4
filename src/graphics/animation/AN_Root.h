#pragma once
// The fixed top of a component's tree: updates its child and stays in place.
#include "graphics/animation/AnimationNode.h"

namespace Nimbic {

class AN_Root : public AnimationNode {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
  std::vector<AnimationNode*> GetChildren() const override { return {mChild.Get()}; }

  AnimationNode* GetChild() const { return mChild.Get(); }
  bool SetChild(AnimationNode* child);

 protected:
  bool IsHolder() const override { return false; }

 private:
  AnimationNodeLink mChild;
};

}  // namespace Nimbic
