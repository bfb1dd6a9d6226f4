#pragma once
// Blends from one subtree to another over a time, then hands its place to the target.
#include "graphics/animation/AnimationNode.h"

namespace Nimbic {

class AN_BlendAuto : public AnimationNode {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
  std::vector<AnimationNode*> GetChildren() const override { return {mFrom.Get(), mTo.Get()}; }

  // Seconds; 0 or less hands over to the target on the next update.
  void SetBlendTime(float seconds) { mBlendTime = seconds; }
  bool FromNode(AnimationNode* node);
  bool ToNode(AnimationNode* node);

 private:
  float mTime = 0.0f;
  float mBlendTime = 1.0f;
  AnimationNodeLink mFrom;
  AnimationNodeLink mTo;
};

}  // namespace Nimbic
