#pragma once
// The bind pose in local form. Shared as the default child of every node of one component, so it
// never dies.
#include "graphics/animation/AnimationNode.h"
#include "graphics/animation/Skeleton.h"

namespace Nimbic {

class AN_Identity : public AnimationNode {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
  void Kill() override {}
  bool IsDead() const override { return true; }

 private:
  void FillCache(const Skeleton& skeleton);

  Pose mCache;
  const Skeleton* mCachedSkeleton = nullptr;
};

}  // namespace Nimbic
