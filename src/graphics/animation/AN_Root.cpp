/*
 * Forwards the update to its one child and always returns itself, so the controller never replaces
 * it. SetChild passes null as Adopt's other node.
 */
#include "graphics/animation/AN_Root.h"

namespace Nimbic {

AnimationNode* AN_Root::Update(float timeStep, AnimationController& controller, Pose& pose) {
  UpdateChild(mChild, timeStep, controller, pose);
  return this;
}

bool AN_Root::SetChild(AnimationNode* child) {
  return Adopt(mChild, child, nullptr, "animation");
}

}  // namespace Nimbic
