/*
 * Blends the poses of two subtrees, each updated into its own scratch pose. Rotations are slerped
 * and translations lerped by elapsed time over blend time. Once the blend is done it kills the
 * source and returns the target to take its place.
 */
#include "graphics/animation/AN_BlendAuto.h"

namespace Nimbic {

AnimationNode* AN_BlendAuto::Update(float timeStep, AnimationController& controller, Pose& pose) {
  Pose from(pose.size());
  Pose to(pose.size());
  UpdateChild(mFrom, timeStep, controller, from);
  UpdateChild(mTo, timeStep, controller, to);
  const bool immediate = !(mBlendTime > 0.0f);
  // s uses mTime from before the step. With a 1 s blend and 0.25 s steps, s runs 0, 0.25, 0.5,
  // 0.75, 1, and that fifth update returns the target.
  const float s = immediate ? 1.0f : mTime / mBlendTime;
  for (std::size_t i = 0; i < pose.size(); ++i) {
    pose[i].translation = from[i].translation + (to[i].translation - from[i].translation) * s;
    pose[i].rotation = QuaternionSlerp(from[i].rotation, to[i].rotation, s);
  }
  mTime += timeStep;
  if (!immediate && !(mTime > mBlendTime)) return this;
  if (AnimationNode* old = mFrom.Get()) old->Kill();
  return mTo.Get();
}

bool AN_BlendAuto::FromNode(AnimationNode* node) {
  return Adopt(mFrom, node, mTo.Get(), "blend source");
}

bool AN_BlendAuto::ToNode(AnimationNode* node) {
  return Adopt(mTo, node, mFrom.Get(), "blend target");
}

}  // namespace Nimbic
