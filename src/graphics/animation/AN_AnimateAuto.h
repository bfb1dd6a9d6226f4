#pragma once
// Plays a named animation of the controller a number of times (endless below 1) at a speed, then
// hands its place to its next node.
#include <string>

#include "graphics/animation/Animation.h"
#include "graphics/animation/AnimationNode.h"

namespace Nimbic {

class AN_AnimateAuto : public AnimationNode {
 public:
  AnimationNode* Update(float timeStep, AnimationController& controller, Pose& pose) override;
  std::vector<AnimationNode*> GetChildren() const override { return {GetNext()}; }

  void SetAnimationName(const std::string& name) { mAnimationName = name; }
  const std::string& GetAnimationName() const { return mAnimationName; }
  void SetLoopCount(int loops) { mLoopCount = loops; }
  int GetLoopCount() const { return mLoopCount; }
  void SetPlaySpeed(float speed) { mPlaySpeed = speed; }
  void SetTime(float time) { mTime = time; }
  float GetTime() const { return mTime; }

 private:
  AnimationNode* UpdateNext(float timeStep, AnimationController& controller, Pose& pose);

  std::string mAnimationName;
  float mTime = 0.0f;
  int mLoopCount = -1;
  float mPlaySpeed = 1.0f;
};

// Writes a track's value at time t into entry; a track without keys leaves it as it is.
void SampleTrack(const std::vector<AnimationKey>& track, float t, PoseEntry& entry);

}  // namespace Nimbic
