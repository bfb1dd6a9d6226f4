#pragma once
// Takes the named bones and all their descendants from the overlay subtree, the rest from the
// base. Names the skeleton lacks are skipped.
#include "graphics/animation/BoneReplacement.h"

namespace Nimbic {

class AN_BoneReplaceRecurse : public BoneReplacement {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
};

}  // namespace Nimbic
