#pragma once
// Takes the named bones from the overlay subtree and the rest from the base. Names the skeleton
// lacks are skipped.
#include "graphics/animation/BoneReplacement.h"

namespace Nimbic {

class AN_BoneReplace : public BoneReplacement {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
};

}  // namespace Nimbic
